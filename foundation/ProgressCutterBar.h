#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// An image cut along a slanted line, for progress shown as a rising cut: its material (a
// cutter, given to the image on first use when it has none) reads "_HeightRate", "_Angle" and
// "_CutPos" and draws only the part of the image left of the line.
class ProgressCutterImage : public engine::Component {
public:
    float startProgress = 0;

    void SetProgress(float progress);
    float GetProgress() const { return GetFloat("_CutPos"); }
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);

private:
    void InitOnce();
    engine::ui::Material& GetMaterial() const;

    mutable std::shared_ptr<engine::ui::Material> _moveImgMat;
    float _heightRate = 1;
    float _originAngle = 0;
    bool _isInitFinish = false;
};

// A progress bar drawn by a ProgressCutterImage (child "ProgressImg") with a label ("ProgressText").
class ProgressCutterBar : public engine::Component {
public:
    bool canReduce = false;
    bool resetProgress = false;
    float startProgress = 0;

    void UpdateProgressWithText(float progress, float time, const std::optional<std::string>& text = std::nullopt,
        std::function<void()> onProgressComplete = nullptr);
    void UpdateProgress(
        float progress, float time, bool autoText = false, std::function<void()> onProgressComplete = nullptr);
    void SetText(const std::string& text);

protected:
    void Awake() override;

private:
    void Progress(float progress, float time, bool autoText, std::function<void()> onProgressComplete);

    engine::Handle<engine::ui::Text> _progressText;
    engine::Handle<ProgressCutterImage> _progressImg;
    std::shared_ptr<engine::Tween> _tween;
};

// A bar that shows progress as the width of a sliced fill image; below contentMinWidth the fill hides.
class ProgressSlicedBar : public engine::Component {
public:
    bool canReduce = false;
    int contentMinWidth = 0;
    int dtWidth = 0;

    void UpdateProgress(float progress, float time, const std::optional<std::string>& text = std::nullopt,
        std::function<void()> onProgressComplete = nullptr);
    void Init();

private:
    void Progress(float progress, float time, std::function<void()> onProgressComplete);

    engine::Handle<engine::ui::Text> _progressText;
    engine::Handle<engine::ui::Image> _progressImg;
    bool _initFinished = false;
    float _maxWidth = -1;
    engine::Handle<engine::RectTransform> _cacheImageRectTransform;
    float _cacheY = 0;
    std::shared_ptr<engine::Tween> _tween;
};
