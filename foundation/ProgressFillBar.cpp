/*
 * Shows progress as an image's fill amount, set at once by SetProgress or animated by Progress,
 * which both update methods call. Unless canReduce is set, a target below the fill currently shown
 * is ignored. One tween exists at a time: an accepted animation kills the previous one, and
 * OnDestroy kills the last.
 */
#include "foundation/ProgressFillBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

void ProgressFillBar::Awake()
{
    // An image or label assigned through the setters before this point is kept; only an empty
    // handle is looked up by child name.
    if (!_progressImg)
        if (auto* child = GetGameObject()->Find("ProgressImg"))
            _progressImg = engine::Handle<engine::ui::Image>(child->GetComponent<engine::ui::Image>());
    if (!_text)
        if (auto* child = GetGameObject()->Find("ProgressText"))
            _text = engine::Handle<engine::ui::Text>(child->GetComponent<engine::ui::Text>());
}

void ProgressFillBar::OnDestroy()
{
    if (_tween)
        _tween->Kill();
}

float ProgressFillBar::GetFill() const { return _progressImg ? _progressImg->GetFillAmount() : 0; }

void ProgressFillBar::SetText(const std::optional<std::string>& text)
{
    if (text && _text)
        _text->SetText(*text);
}

void ProgressFillBar::SetProgress(float progress, const std::optional<std::string>& text)
{
    // The label changes even when the progress below is refused.
    SetText(text);
    if (!_progressImg)
        return;
    progress = engine::Mathf::Clamp01(progress);
    if (!canReduce && progress < _progressImg->GetFillAmount())
        return;
    _progressImg->SetFillAmount(progress);
}

void ProgressFillBar::UpdateProgressWithText(
    float progress, float time, float delay, const std::optional<std::string>& text, Complete onProgressComplete)
{
    SetText(text);
    Progress(progress, time, delay, false, std::move(onProgressComplete));
}

void ProgressFillBar::UpdateProgress(
    float progress, float time, float delay, bool autoText, Complete onProgressComplete)
{
    Progress(progress, time, delay, autoText, std::move(onProgressComplete));
}

void ProgressFillBar::Progress(float progress, float time, float delay, bool autoText, Complete onProgressComplete)
{
    float target = engine::Mathf::Clamp01(progress);
    auto* image = _progressImg.Get();
    if (!image)
        return;
    // An equal target passes, so repeating the current value still runs the tween and its
    // callback.
    if (!canReduce && target < image->GetFillAmount())
        return;
    if (_tween)
        _tween->Kill();
    auto self = engine::Handle<ProgressFillBar>(this);
    _tween = engine::Tweens::FillAmount(image, target, time)->SetDelay(delay)->SetEase(engine::Ease::Linear);
    if (autoText)
        _tween->OnUpdate([self] {
            // The percentage comes from the fill at this moment, not from the target, and is
            // truncated: 0.456 shows "45%".
            if (self && self->_text && self->_progressImg)
                self->_text->SetText(std::to_string(static_cast<int>(self->_progressImg->GetFillAmount() * 100)) + "%");
        });
    _tween->OnComplete([onProgressComplete, target] {
        // Every finished animation reports here, with false for a target of 0.8 and true for 1 or
        // anything clamped to it.
        if (onProgressComplete)
            onProgressComplete(target == 1);
    });
}
