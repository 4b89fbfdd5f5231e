/*
 * Binds one record to the first cell of a row. The index and the row are checked first, and if
 * either is unusable the item comes back without changes.
 */
#include "screens/FirstCellRow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ListItem.h"
#include "screens/BaseGridView.h"
#include "screens/BaseRowItemView.h"

engine::ui::ListItem* BindFirstCell(BaseGridView& grid, engine::ui::ListItem* item, int beanIndex)
{
    // Guards the unchecked access to the record list below.
    if (!item || !grid.CheckSafePosition(beanIndex))
        return item;
    auto* row = item->GetComponent<Logic::Scripts::ListView::BaseRowItemView>();
    if (!row || row->mItemList.empty() || !row->mItemList[0])
        return item;
    auto* cell = row->mItemList[0].Get();
    cell->GetGameObject()->SetActive(true);
    cell->Init(
        beanIndex, (*grid.ListItemDataBeans)[static_cast<size_t>(beanIndex)],
        [self = engine::Handle(&grid)](int position, engine::GameObject* itemTransform) {
            // The cell may outlive the grid, so its tap action tests the handle first.
            if (self)
                self->OnItemClick(position, itemTransform);
        },
        nullptr);
    return item;
}
