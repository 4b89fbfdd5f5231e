/*
 * Runs one cell of the numbers strip from a bean it shares with the list. Init draws the bean's
 * state, and each ColorFill adds one region to it and moves the bar. The fill that completes the
 * number starts the hiding animation, which reports its steps and its end to the list through the
 * filled callback. Because cells are reused, Init also undoes what an earlier number's animation
 * left behind. Selection arrives separately, as an event heard while the cell is enabled.
 */
#include "colouring/NumberItemView.h"

#include "colouring/ColouringEvents.h"
#include "picturefiles/PluginHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/EventManager.h"
#include "foundation/ProgressFillBar.h"
#include "foundation/SoundManager.h"

#include <string>

namespace Logic::ColorLib::View {

using Event::ColorNumberClickEvent;

void NumberItemView::OnEnable()
{
    BaseFramework::EventManager::Instance()->RegisterEvent<ColorNumberClickEvent>(this, &NumberItemView::NumberClick);
}

// Must name the same event and method as OnEnable, so that a disabled cell stops reacting to
// selection changes.
void NumberItemView::OnDisable()
{
    BaseFramework::EventManager::Instance()->UnRegisterEvent<ColorNumberClickEvent>(this, &NumberItemView::NumberClick);
}

void NumberItemView::Init(int position, std::shared_ptr<Bean::NumberBean> bean, ClickAction onClickAction,
    FilledAction onFilledAction, engine::Handle<engine::Transform> aniTransform)
{
    _position = position;
    _bean = std::move(bean);
    _onClickAction = std::move(onClickAction);
    _onFilledAction = std::move(onFilledAction);
    _aniTransform = aniTransform;
    // The transform is the object that pops up when a number completes. If it carries a cell
    // component of its own, that gives access to its swatch and canvas group; without one, it
    // still moves but is neither tinted nor faded.
    _aniNumberItemView = _aniTransform ? engine::Handle<NumberItemView>(_aniTransform->GetComponent<NumberItemView>())
                                       : engine::Handle<NumberItemView>();
    InitUi();
}

void NumberItemView::InitUi()
{
    if (!_bean)
        return;
    auto* rect = GetRectTransform();
    // Gives a completed number the state DoAniHide ends in: zero size and fully transparent. A
    // number with no regions counts as complete too, since 0 >= 0.
    if (_bean->Filled()) {
        if (rect)
            rect->SetSizeDelta({ 0, 0 });
        if (canvasGroup)
            canvasGroup->SetAlpha(0);
        return;
    }
    ResetStatus();
    if (numberText) {
        numberText->SetText(std::to_string(_bean->Number));
        numberText->SetColor(GetTextColor(_bean->Color));
    }
    if (colorImg)
        colorImg->SetColor(_bean->Color);
    UpdateProgress();
}

void NumberItemView::ResetStatus()
{
    // Set only after DoAniHide has saved a size, so a cell that never collapsed keeps the size it
    // has.
    if (_needRest) {
        if (auto* rect = GetRectTransform())
            rect->SetSizeDelta(_originSize);
        _needRest = false;
    }
    if (canvasGroup)
        canvasGroup->SetAlpha(1);
    if (contentTransform) {
        // Killed before the scale is set, otherwise a running selection tween would overwrite it
        // on its next step.
        engine::Tweens::Kill(contentTransform.Get());
        contentTransform->SetLocalScale({ 1, 1, 1 });
    }
}

engine::Color NumberItemView::GetTextColor(engine::Color color)
{
    // Pure red gives 0.3 and pure green 0.6, so both get a white label; yellow gives 0.9 and gets
    // the dark one. A value exactly at the limit is dark as well.
    const double grey = 0.3 * color.r + 0.6 * color.g + 0.1 * color.b;
    return grey < static_cast<double>(0.63f) ? engine::Color::White() : kDarkLabel;
}

void NumberItemView::UpdateProgress()
{
    if (!_bean)
        return;
    const bool filled = _bean->Filled();
    if (progressFillBar) {
        progressFillBar->GetGameObject()->SetActive(_bean->CurrentAreaCount > 0);
        // With 3 of 12 regions filled the bar moves to 0.25. The check on the total keeps the
        // division away from zero.
        if (_bean->CurrentAreaCount > 0 && _bean->TotalAreaCount > 0)
            progressFillBar->UpdateProgress(
                static_cast<float>(_bean->CurrentAreaCount) / static_cast<float>(_bean->TotalAreaCount), kAniDuration);
    }
    if (finishImg)
        finishImg->GetGameObject()->SetActive(filled);
    if (numberText)
        numberText->GetGameObject()->SetActive(!filled);
}

void NumberItemView::OnClick()
{
    if (!_bean || _bean->Filled() || !_onClickAction)
        return;
    // Only reports the position; the cell's look changes later, when the selection event reaches
    // NumberClick.
    _onClickAction(_position);
}

void NumberItemView::ColorFill()
{
    // A number already complete is collapsing or gone: a late event must not count again or
    // start a second finishing animation.
    if (!_bean || _bean->Filled())
        return;
    // With 4 of 5 regions filled, this makes 5, Filled() turns true and the hiding starts; a
    // further call stops at the check above. The list sees the new count because it holds the same
    // bean.
    ++_bean->CurrentAreaCount;
    UpdateProgress();
    if (_bean->Filled())
        DoAniHide();
}

void NumberItemView::DoAniHide()
{
    if (auto* sound = Scripts::Manger::SoundManager::Instance())
        sound->Play("sound_filled_pop", 0);
    Plugins::PluginHelper::Instance().Vibration();
    if (finishImg) {
        finishImg->GetGameObject()->SetActive(true);
        engine::Tweens::FillAmount(finishImg.Get(), 1, kAniDuration);
    }
    if (numberText)
        numberText->GetGameObject()->SetActive(false);

    // Everything is joined, so the pop-up's rise and fade and the cell's collapse run side by side
    // and end together after kAniDuration.
    auto sequence = engine::Tweens::NewSequence();
    if (_aniTransform) {
        // Colour and position are set before the object is activated, so it does not appear with
        // the previous number's look or place.
        if (_aniNumberItemView && _aniNumberItemView->colorImg && colorImg)
            _aniNumberItemView->colorImg->SetColor(colorImg->GetColor());
        _aniTransform->SetPosition(GetTransform()->GetPosition());
        _aniTransform->GetGameObject()->SetActive(true);
        auto target = _aniTransform->GetPosition();
        target.y += 1;
        sequence->Join(engine::Tweens::Move(_aniTransform.Get(), target, kAniDuration));
        if (_aniNumberItemView && _aniNumberItemView->canvasGroup) {
            // The previous run faded this to 0, so it has to be made opaque again before the next
            // fade.
            _aniNumberItemView->canvasGroup->SetAlpha(1);
            sequence->Join(engine::Tweens::Fade(_aniNumberItemView->canvasGroup.Get(), 0, kAniDuration));
        }
    }
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    auto* rect = GetRectTransform();
    if (rect) {
        // Saved before the tween shrinks it, for ResetStatus to restore when the cell gets another
        // open number.
        _originSize = rect->GetSizeDelta();
        _needRest = true;
    }
    auto self = engine::Handle(this);
    // The callbacks hold copies, so they still report the number that finished if Init gives this
    // cell another bean during the animation.
    auto bean = _bean;
    const int position = _position;
    auto onFilled = _onFilledAction;
    if (rect) {
        // Passes false on each step of the collapse; the single call with true comes from
        // OnComplete.
        sequence->Join(engine::Tweens::SizeDelta(rect, { 0, 0 }, kAniDuration)->OnUpdate([onFilled, bean, position] {
            if (onFilled)
                onFilled(bean, position, false);
        }));
    }
    sequence->SetTarget(this);
    sequence->OnComplete([onFilled, bean, position] {
        if (onFilled)
            onFilled(bean, position, true);
    });
}

// Reads the bean's flag and ignores the event's contents, so Selected must be up to date before
// the event is sent. Every enabled cell with a bean responds: the selected one grows to 1.3 and
// the others return to 1.
void NumberItemView::NumberClick(const ColorNumberClickEvent&)
{
    if (!_bean || !contentTransform)
        return;
    engine::Tweens::Kill(contentTransform.Get());
    engine::Tweens::Scale(contentTransform.Get(), _bean->Selected ? kSelectedScale : 1.0f, kAniDuration);
}

// Overwrites the palette number in the label with the given index; the bean and the stored
// position stay unchanged.
void NumberItemView::ScrollCellIndex(int position)
{
    if (numberText)
        numberText->SetText(std::to_string(position));
}

}
