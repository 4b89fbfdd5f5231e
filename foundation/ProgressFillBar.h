#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// A bar whose image fill shows a progress of 0..1, with an optional "N%" label.
// Children: "ProgressImg" (the filled image) and "ProgressText" (the label, may be absent).
class ProgressFillBar : public engine::Component {
public:
    using Complete = std::function<void(bool reachedEnd)>;

    // Without canReduce the bar never goes back: a lower target is ignored.
    bool canReduce = false;

    void SetProgress(float progress, const std::optional<std::string>& text = std::nullopt);
    // Shows `text`, then animates to `progress` over `time` seconds.
    void UpdateProgressWithText(float progress, float time, float delay = 0,
        const std::optional<std::string>& text = std::nullopt, Complete onProgressComplete = nullptr);
    // Animates to `progress`; with `autoText` the label follows as a whole percentage.
    void UpdateProgress(
        float progress, float time, float delay = 0, bool autoText = false, Complete onProgressComplete = nullptr);
    // The animation itself. A target the bar may not go to calls no callback.
    void Progress(float progress, float time, float delay, bool autoText, Complete onProgressComplete);
    void SetText(const std::optional<std::string>& text);

    float GetFill() const;
    void SetProgressImage(engine::ui::Image* image) { _progressImg = engine::Handle<engine::ui::Image>(image); }
    void SetLabel(engine::ui::Text* text) { _text = engine::Handle<engine::ui::Text>(text); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ui::Image> _progressImg;
    engine::Handle<engine::ui::Text> _text;
    std::shared_ptr<engine::Tween> _tween;
};
