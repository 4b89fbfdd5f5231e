#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "foundation/ProgressFillBar.h"

#include <memory>

// The loading overlay: a spinner, or a progress bar (child "ProgressBar") fed from any thread.
class Loading : public engine::Component {
public:
    engine::Handle<engine::Transform> loadingTransform;

    // Any thread; percent 0..100. Applied on the main thread while the overlay still exists.
    void Progress(float progress);
    // True shows the bar and hides the spinner; false the reverse.
    void SetIsProgressStyle(bool progress);
    void StartLoading();
    void StopTweener();
    ProgressFillBar* GetProgressBar() const { return _progress.Get(); }
    void SetProgressBar(ProgressFillBar* bar) { _progress = engine::Handle<ProgressFillBar>(bar); }

protected:
    void Awake() override;
    void OnDisable() override { StopTweener(); }

private:
    std::shared_ptr<engine::Tween> _tweener;
    engine::Handle<ProgressFillBar> _progress;
};

// A spinner that turns once every `duration` seconds while it is shown.
class ImageLoading : public engine::Component {
public:
    engine::Handle<engine::Transform> loadingTransform;
    float duration = 3;
    int loops = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::Tween> _tweener;
};
