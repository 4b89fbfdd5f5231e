/*
 * Chooses a template and a binding for each row: the two leading rows use their own templates and
 * bind a single record, and later rows are left to the base grid.
 */
#include "screens/ThemeDetailsListView.h"

#include "engine/ui/RecyclingListView.h"
#include "screens/FirstCellRow.h"

namespace Logic::Scripts::V2::Discovery::ThemeDetails {

std::string ThemeDetailsListView::GetItemPrefabName(int rowIndex)
{
    if (rowIndex == 0)
        return topItemPrefabName;
    if (rowIndex == 1)
        return editChoiceItemPrefabName;
    return ImageGridView::GetItemPrefabName(rowIndex);
}

engine::ui::ListItem* ThemeDetailsListView::GetItemView(engine::ui::RecyclingListView& list, int rowIndex)
{
    // With startIndex at 2, row 2 is the first the base grid builds.
    if (rowIndex >= startIndex)
        return ImageGridView::GetItemView(list, rowIndex);
    return BindFirstCell(*this, list.NewListViewItem(GetItemPrefabName(rowIndex)), rowIndex);
}

}
