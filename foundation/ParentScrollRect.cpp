#include "foundation/ParentScrollRect.h"

void ParentScrollRect::OnEndDrag(engine::ui::PointerEventData& data)
{
    ScrollRect::OnEndDrag(data);
    if (mOnEndDragAction)
        mOnEndDragAction();
}
