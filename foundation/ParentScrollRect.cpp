/*
 * Ends a drag with the base handling first, then the optional action.
 */
#include "foundation/ParentScrollRect.h"

void ParentScrollRect::OnEndDrag(engine::ui::PointerEventData& data)
{
    BaseScrollRect::OnEndDrag(data);
    if (mOnEndDragAction)
        mOnEndDragAction();
}
