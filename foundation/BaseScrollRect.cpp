/*
 * Reports list movement to the installed hooks as two signals: a dragging flag and a time until
 * which taps are blocked. Enabling subscribes to the bar of each scrolled axis, and each bar
 * change is measured against the last value seen. Disabling unsubscribes through the bar handles
 * and listener ids saved when subscribing.
 */
#include "foundation/BaseScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>

BaseScrollRect::TapBlockHooks& BaseScrollRect::Hooks()
{
    // One set shared by all scroll views, built on first use.
    static TapBlockHooks hooks;
    return hooks;
}

void BaseScrollRect::SetTapBlockHooks(TapBlockHooks hooks) { Hooks() = std::move(hooks); }

void BaseScrollRect::OnEnable()
{
    ScrollRect::OnEnable();
    auto listen = [this](engine::ui::Scrollbar* bar, engine::Handle<engine::ui::Scrollbar>& slot, int& id) {
        if (!bar)
            return;
        slot = bar;
        // The listener holds a handle, not a bare pointer, so a change reported after this view is
        // gone does nothing.
        id = bar->onValueChanged.AddListener([self = engine::Handle(this)](float value) {
            if (self)
                self->OnScrollValueChanged(value);
        });
    };
    if (IsHorizontal())
        listen(GetHorizontalScrollbar(), _horizontalBar, _horizontalListener);
    if (IsVertical())
        listen(GetVerticalScrollbar(), _verticalBar, _verticalListener);
}

void BaseScrollRect::OnDisable()
{
    ScrollRect::OnDisable();
    Unsubscribe();
}

void BaseScrollRect::Unsubscribe()
{
    // Id 0 stands for no subscription; resetting both afterwards makes a second call harmless.
    if (_horizontalBar && _horizontalListener)
        _horizontalBar->onValueChanged.RemoveListener(_horizontalListener);
    if (_verticalBar && _verticalListener)
        _verticalBar->onValueChanged.RemoveListener(_verticalListener);
    _horizontalBar = nullptr;
    _verticalBar = nullptr;
    _horizontalListener = _verticalListener = 0;
}

void BaseScrollRect::OnScrollValueChanged(float value)
{
    // Measured in content height for either bar, as the lists have always done.
    const float height = GetContent() ? GetContent()->GetRect().height : 0;
    // With content 1000 high, a step from 0.500 to 0.510 is 10 units and blocks taps; one to 0.501
    // is 1 unit and does not.
    const float distance = std::abs(value - _currentScrollBarValue) * height;
    _currentScrollBarValue = value;
    if (distance > kClickBlockDistance && Hooks().blockTapsUntil)
        Hooks().blockTapsUntil(engine::Engine::Current().GetRealtimeSinceStartup() + kClickBlockSeconds);
}

void BaseScrollRect::OnBeginDrag(engine::ui::PointerEventData& data)
{
    ScrollRect::OnBeginDrag(data);
    _mDragging = data.button == engine::PointerButton::Left && IsActiveAndEnabled();
    if (Hooks().setDragging)
        Hooks().setDragging(_mDragging);
}

void BaseScrollRect::OnEndDrag(engine::ui::PointerEventData& data)
{
    ScrollRect::OnEndDrag(data);
    _mDragging = false;
    if (Hooks().setDragging)
        Hooks().setDragging(false);
}
