#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RectTransform.h"
#include "screens/BaseItemView.h"

#include <vector>

namespace Logic::Scripts::ListView {

// A row of a grid: its cells in column order, wired by the row template.
class BaseRowItemView : public engine::Component {
public:
    engine::RectTransform* GetCachedRectTransform()
    {
        if (!_rectTransform)
            _rectTransform = GetRectTransform();
        return _rectTransform.Get();
    }

    std::vector<engine::Handle<BaseItemView>> mItemList;

private:
    engine::Handle<engine::RectTransform> _rectTransform;
};

}
