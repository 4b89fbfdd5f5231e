#pragma once
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

// The scroll view of the home lists. It blocks list taps while the player drags and for a
// moment after the content moved, so that a cell under the finger at the end of a fling does
// not open: a drag sets the run's dragging flag, and a move of more than kClickBlockDistance
// units blocks taps for kClickBlockSeconds. It watches the scroll bar of each axis it
// scrolls, so such a view needs a bar on each of them, set before the view is enabled (a
// template sets them while it builds).
class BaseScrollRect : public engine::ui::ScrollRect {
public:
    static constexpr float kClickBlockDistance = 2; // units of content height
    static constexpr float kClickBlockSeconds = 0.3f; // real time

    // Where the flag and the block are kept: the run's status flags, which live with the
    // player data above this library and set these once. Unset, nothing is recorded.
    struct TapBlockHooks {
        std::function<void(bool dragging)> setDragging;
        std::function<void(float realtimeSinceStartup)> blockTapsUntil;
    };
    static void SetTapBlockHooks(TapBlockHooks hooks);

    void OnScrollValueChanged(float value);
    virtual void OnValueChanged(float, float) { }

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    float _freeingDuration = 0; // kept for the scenes; nothing reads it

private:
    static TapBlockHooks& Hooks();
    void Unsubscribe();

    bool _mDragging = false;
    float _currentScrollBarValue = 0;
    engine::Handle<engine::ui::Scrollbar> _horizontalBar, _verticalBar;
    int _horizontalListener = 0, _verticalListener = 0;
};
