#pragma once
#include "engine/core/RectTransform.h"
#include "foundation/BaseScrollRect.h"

#include <functional>

// The outer scroll view of a nested pair; it takes the drags its child hands on.
class ParentScrollRect : public BaseScrollRect {
public:
    std::function<void()> mOnEndDragAction; // after the drag end's own handling

    void OnEndDrag(engine::ui::PointerEventData& data) override;
};
