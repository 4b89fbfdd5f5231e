#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Tween;
class Sprite;
}

// The wait dialog the home screen opens when a locked picture is tapped and no rewarded video
// is ready: it asks for one and counts down 10 seconds. A video that becomes ready turns the
// button into "Watch"; at the end of the countdown the button becomes "Continue", which opens
// the picture without unlocking it.
class LoadAD : public engine::Component {
public:
    // Bound by the dialog template.
    void OnButtonClick();
    void OnCloseClick();

    // (go, rewarded): the picture may open, and whether a video rewarded.
    std::function<void(bool go, bool rewarded)> OnRewardAction;

    engine::Handle<engine::ui::Text> countDownText;
    engine::Handle<engine::ui::Text> descText;
    engine::Handle<engine::ui::Text> buttonText;
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Image> loadStatusBg;
    std::shared_ptr<engine::Sprite> loadSuccessSprite;
    engine::Handle<engine::Transform> loadAniTransform;
    std::vector<engine::Handle<engine::Component>> watchUiEffects;

    static constexpr const char* Key = "LoadAD";
    static constexpr const char* kWatchText = "Watch";
    static constexpr const char* kReadyText = "Reward video is ready";
    static constexpr const char* kLoadingText = "Reward video is loading...";
    static constexpr const char* kFailedText = "Load AD failed. please try alter!";
    static constexpr const char* kContinueDefault = "Continue";

    int intervalSeconds = 1; // countdown ticks between steps; a tick is a second

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int kCountdownSeconds = 10;

    // Ready: the watch state, true. Not ready: greyed out; `needRequest` starts the countdown.
    bool CheckReward(bool needRequest);
    void StartCountDown();
    void OnTick();
    void StopSpinner();
    void SetEffectsEnabled(bool enabled);
    void Close();

    int _intervals = kCountdownSeconds;
    std::shared_ptr<engine::Tween> _tweener;
};
