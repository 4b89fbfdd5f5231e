/*
 * Decides at the start of a drag who owns it, this view or the parent, and sends the later drag
 * and end events to that same owner. Without a parent, drags across this view's axis are dropped.
 */
#include "foundation/ChildScrollRect.h"

#include "engine/core/Math.h"
#include "foundation/DebugBaseLog.h"
#include "foundation/StringExtension.h"

#include <cmath>

void ChildScrollRect::OnBeginDrag(engine::ui::PointerEventData& data)
{
    // The movement that crossed the drag threshold stands for the first touch's direction.
    float dx = std::fabs(data.delta.x);
    float dy = std::fabs(data.delta.y);
    // A horizontal view keeps a move of (8, 3) and passes on (3, 8); a tie goes to the parent.
    isSelf = IsHorizontal() ? dx > dy : dx < dy;
    if (isSelf)
        BaseScrollRect::OnBeginDrag(data);
    else if (auto* parent = parentScroll.Get())
        parent->OnBeginDrag(data);
}

void ChildScrollRect::OnDrag(engine::ui::PointerEventData& data)
{
    Base::Log::DebugBaseLog::Log("ChildScrollRect onDrag......" + engine::ToString(data.delta));
    if (isSelf)
        BaseScrollRect::OnDrag(data);
    else if (auto* parent = parentScroll.Get())
        parent->OnDrag(data);
}

void ChildScrollRect::OnEndDrag(engine::ui::PointerEventData& data)
{
    if (isSelf)
        BaseScrollRect::OnEndDrag(data);
    else if (auto* parent = parentScroll.Get())
        parent->OnEndDrag(data);
}
