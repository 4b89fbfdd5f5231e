/*
 * Picks the row template by whether the honor has level dots, and passes valid taps to the panel's
 * callback.
 */
#include "screens/HonorListView.h"

#include "services/HonorBean.h"

namespace Logic::Scripts::V2::Honor {

std::string HonorListView::GetItemPrefabName(int rowIndex)
{
    // The row's first bean decides; with one honor per row the index equals the row.
    const int index = rowIndex * mItemCountPerRow;
    if (CheckSafePosition(index) && !itemPrefabName2.empty()) {
        auto honor
            = std::dynamic_pointer_cast<::Logic::Scripts::V2::Honor::Logic::HonorBean>((*ListItemDataBeans)[index]);
        if (honor && honor->hasDot != 1)
            return itemPrefabName2;
    }
    return ImageGridView::GetItemPrefabName(rowIndex);
}

void HonorListView::Clicked(int position)
{
    if (CheckSafePosition(position) && _onItemClick)
        _onItemClick(position);
}

}
