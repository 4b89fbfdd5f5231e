#pragma once
#include "engine/core/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

// The outer scroll view of a nested pair; it takes the drags its child hands on.
class ParentScrollRect : public engine::ui::ScrollRect {
public:
    std::function<void()> mOnEndDragAction; // after the drag end's own handling

    void OnEndDrag(engine::ui::PointerEventData& data) override;
};
