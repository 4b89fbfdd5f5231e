#pragma once
#include "engine/core/Handle.h"
#include "foundation/ParentScrollRect.h"

// A scroll view inside another that keeps drags along its own axis and hands the others, for
// their whole length, to `parentScroll`. The direction is that of the pointer's first movement.
class ChildScrollRect : public BaseScrollRect {
public:
    engine::Handle<ParentScrollRect> parentScroll;
    bool isSelf = true; // the drag under way is this view's own

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
};
