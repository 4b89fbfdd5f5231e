/*
 * Lays a flat record list out as rows of cells on a recycling list view and turns taps on the
 * cells into home events. The list view asks for a row by index, and GetItemView binds that row's
 * cells to their records. A cell's tap comes back through OnItemClick to DoClicked, which moves
 * the selection, and on to DoClick, which sends the event. The row count, the binding and the
 * selection all read ListItemDataBeans, so it is replaced before the list view is given a new
 * count.
 */
#include "screens/BaseGridView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EventManager.h"
#include "screens/BaseRowItemView.h"
#include "screens/ThemeItemBean.h"
#include "services/HomeEvents.h"
#include "services/ImageItemBean.h"

using Logic::Scripts::ListView::BaseItemView;
using Logic::Scripts::ListView::BaseRowItemView;

// The leading rows plus the remaining records divided by the cells per row, rounded up. With 8
// records, startIndex 1 and 2 cells per row, 7 / 2 gives 3 and the remainder adds one: 1 + 3 + 1 =
// 5 rows.
int BaseGridView::RowCount() const
{
    const int n = TotalCount(), s = startIndex, p = mItemCountPerRow;
    if (p <= 0)
        return s;
    // C++ division truncates towards zero, as the row arithmetic expects for n < s.
    return s + (n - s) / p + ((n - s) % p > 0 ? 1 : 0);
}

void BaseGridView::InitBaseListView(ItemBeanListPtr data, std::function<void(int)> onItemClick,
    std::function<void(int)> onItemBgClick, std::function<void(bool)> onEndDrag)
{
    ListItemDataBeans = std::move(data);
    _onItemClick = std::move(onItemClick);
    _onItemBgClick = std::move(onItemBgClick);
    _onEndDrag = std::move(onEndDrag);
    if (loopList) {
        auto self = engine::Handle(this);
        // Both callbacks hold a handle and test it, so a call that comes after the grid is gone
        // does nothing.
        loopList->onEndDrag = [self] {
            if (self)
                self->OnEndDrag();
        };
        loopList->InitListView(RowCount(), [self](engine::ui::RecyclingListView& list, int rowIndex) {
            return self ? self->OnGetItemByIndex(list, rowIndex) : nullptr;
        });
    }
    // Set even without a list view, which is why OnEnable tests loopList as well.
    MListViewInited = true;
}

void BaseGridView::RefreshGridView(ItemBeanListPtr data, bool resetPos)
{
    ListItemDataBeans = std::move(data);
    if (!loopList)
        return;
    loopList->SetListItemCount(RowCount(), resetPos);
    loopList->RefreshAllShownItems();
}

void BaseGridView::ResetGridView()
{
    if (!loopList)
        return;
    // Only the list view is emptied; the records and SelectedPosition stay as they were.
    loopList->SetListItemCount(0, false);
    loopList->RefreshAllShownItems();
}

void BaseGridView::OnEnable()
{
    // Badges and thumbnails follow what changed while the page was hidden.
    if (MListViewInited && loopList && NeedFreshOnEnable())
        loopList->RefreshAllShownItems();
}

void BaseGridView::OnEndDrag()
{
    if (!_onEndDrag)
        return;
    auto* scroll = loopList ? loopList->GetScrollRect() : nullptr;
    // Position 0 is the bottom, so the lowest tenth of the scroll range counts as reaching it.
    // Without a scroll view the action gets false.
    _onEndDrag(scroll && scroll->GetVerticalNormalizedPosition() <= 0.1f);
}

engine::ui::ListItem* BaseGridView::OnGetItemByIndex(engine::ui::RecyclingListView& list, int rowIndex)
{
    if (rowIndex < 0)
        return nullptr;
    // The raw record count, not the count after the leading rows: with startIndex 0 this picks
    // the last, partly filled row.
    if (TotalCount() < mItemCountPerRow * (rowIndex + 1))
        return GetLastSupplementItemView(list, rowIndex);
    return GetItemView(list, rowIndex);
}

// The partly filled row is built like a full one, since GetItemView hides the cells that have no
// record. With 5 records and 2 per row, row 2 comes here because 5 < 6.
engine::ui::ListItem* BaseGridView::GetLastSupplementItemView(engine::ui::RecyclingListView& list, int rowIndex)
{
    return GetItemView(list, rowIndex);
}

std::string BaseGridView::GetItemPrefabName(int) { return itemPrefabName; }

engine::ui::ListItem* BaseGridView::GetItemView(engine::ui::RecyclingListView& list, int rowIndex)
{
    auto* item = list.NewListViewItem(GetItemPrefabName(rowIndex));
    if (!item)
        return nullptr;
    auto* row = item->GetComponent<BaseRowItemView>();
    // An item without a row component is shown as its template made it, with no cells bound.
    if (!row)
        return item;
    auto self = engine::Handle(this);
    auto onClick = [self](int position, engine::GameObject* cell) {
        if (self)
            self->OnItemClick(position, cell);
    };
    auto onBgClick = [self](int position) {
        if (self)
            self->OnItemBgClick(position);
    };
    const int count = TotalCount();
    for (int c = 0; c < mItemCountPerRow && c < static_cast<int>(row->mItemList.size()); ++c) {
        BaseItemView* cell = row->mItemList[c].Get();
        if (!cell)
            continue;
        // With 2 cells per row and startIndex 1, row 1 gives 0 + 2 - 1 = 1 and then 2, following
        // record 0 in the leading row. An index outside the list hides its cell.
        const int i = c + rowIndex * mItemCountPerRow - startIndex;
        if (i >= 0 && i < count) {
            // A recycled row may hold a cell hidden for an earlier position, so it is shown again
            // before it is bound.
            cell->GetGameObject()->SetActive(true);
            cell->Init(i, (*ListItemDataBeans)[i], onClick, onBgClick);
        } else {
            cell->GetGameObject()->SetActive(false);
        }
    }
    return item;
}

void BaseGridView::OnItemClick(int position, engine::GameObject*) { DoClicked(position, false); }

void BaseGridView::OnItemBgClick(int position) { OnItemBgClicked(position); }

void BaseGridView::OnItemBgClicked(int position)
{
    if (_onItemBgClick)
        _onItemBgClick(position);
}

// With `compare` false, as OnItemClick passes it, a second tap on the selected cell runs through
// and sends its event again.
void BaseGridView::DoClicked(int position, bool compare)
{
    if (!CheckSafePosition(position) || !(*ListItemDataBeans)[position])
        return;
    if (compare && position == SelectedPosition)
        return;
    // The old mark is cleared before the new one is set; the other way round, a repeated tap would
    // leave its own record unselected.
    if (CheckSafePosition(SelectedPosition) && (*ListItemDataBeans)[SelectedPosition])
        (*ListItemDataBeans)[SelectedPosition]->Selected = false;
    (*ListItemDataBeans)[position]->Selected = true;
    PreClicked(position, SelectedPosition);
    // PreClicked still sees the previous selection in SelectedPosition, while Clicked sees the new
    // one.
    SelectedPosition = position;
    Clicked(position);
}

void BaseGridView::Clicked(int position)
{
    if (CheckSafePosition(position))
        DoClick((*ListItemDataBeans)[position]);
}

void BaseGridView::DoClick(const std::shared_ptr<BaseItemBean>& bean)
{
    using namespace Logic::Scripts::Home::Event;
    if (!bean)
        return;
    auto* events = BaseFramework::EventManager::Instance();
    // The record's type picks the event; a record of neither type is selected without sending one.
    if (std::dynamic_pointer_cast<Logic::Scripts::Home::Base::ImageItemBean>(bean))
        events->DispatchEvent(ImageItemClickEvent(bean));
    else if (std::dynamic_pointer_cast<Logic::Scripts::V2::Discovery::ThemeItemBean>(bean))
        events->DispatchEvent(ThemeItemClickEvent(bean));
}
