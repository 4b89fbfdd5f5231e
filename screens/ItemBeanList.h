#pragma once
#include "services/BaseItemBean.h"

#include <memory>
#include <vector>

namespace Logic::Scripts::ListView {

// The records a list or grid shows. The owning panel and the view share one list, so records
// the panel appends are seen by the view's next refresh.
using ItemBeanList = std::vector<std::shared_ptr<BaseItemBean>>;
using ItemBeanListPtr = std::shared_ptr<ItemBeanList>;

// A new shared list holding `records` (any record type derived from BaseItemBean).
template <typename T> ItemBeanListPtr MakeItemBeanList(const std::vector<std::shared_ptr<T>>& records)
{
    return std::make_shared<ItemBeanList>(records.begin(), records.end());
}

}
