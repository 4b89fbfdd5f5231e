/*
 * Makes a row from its own template and binds one picture, the row's first: at two per row, row 3
 * gets picture 6.
 */
#include "screens/RecommendImageListView.h"

#include "engine/ui/RecyclingListView.h"
#include "screens/FirstCellRow.h"

namespace Logic::Scripts::V2::Recommend {

engine::ui::ListItem* RecommendImageListView::GetLastItemView(engine::ui::RecyclingListView& list, int rowIndex)
{
    return BindFirstCell(*this, list.NewListViewItem(lastItemPrefabName), rowIndex * mItemCountPerRow);
}

}
