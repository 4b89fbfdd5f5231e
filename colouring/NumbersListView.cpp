/*
 * Keeps the strip of open numbers in step with the fills. A fill event is counted by the number's
 * cell when one is shown, otherwise directly in the bean. Both ways end in OnFilled, which removes
 * the completed number, picks the next selection, refreshes the list and asks the filler whether
 * the picture is finished. The selection is held twice, as an index here and as a flag on the
 * bean, and changes to the list shift the meaning of the index.
 */
#include "colouring/NumbersListView.h"

#include "colouring/AFillColorFiller.h"
#include "colouring/ColorManager.h"
#include "colouring/ColouringEvents.h"
#include "colouring/NumberItemView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/EventManager.h"

#include <algorithm>

namespace Logic::ColorLib::View {

using Event::ColorFillEvent;
using Event::ColorNumberClickEvent;

void NumbersListView::OnEnable()
{
    BaseFramework::EventManager::Instance()->RegisterEvent<ColorFillEvent>(this, &NumbersListView::ColorFill);
}

void NumbersListView::OnDisable()
{
    BaseFramework::EventManager::Instance()->UnRegisterEvent<ColorFillEvent>(this, &NumbersListView::ColorFill);
}

void NumbersListView::InitNumberList(std::shared_ptr<NumberBeanList> data, bool restart)
{
    _selectedPosition = 0;
    // A null list becomes an empty one, so later code can use `_data` after this call.
    _data = data ? std::move(data) : std::make_shared<NumberBeanList>();
    if (loopList) {
        // A restart keeps the list view's existing setup and only refreshes it; the other branch
        // sets the view up with its cell callback.
        if (restart) {
            Refresh();
            loopList->MovePanelToItemIndex(0);
        } else {
            loopList->InitListView(static_cast<int>(_data->size()),
                [this](engine::ui::RecyclingListView& list, int index) { return OnGetItemByIndex(list, index); });
        }
    }
    BaseFramework::CoroutineTaskExtension::Delay(this, 0, [self = engine::Handle(this), data = _data] {
        // If another list was set before the delay ended, this selection belongs to the old one
        // and is dropped.
        if (!self || self->_data != data || data->empty())
            return;
        auto& first = data->front();
        first->Selected = true;
        // The index is already 0, so DoSelected is not needed. The previous number is sent as -2
        // here, whereas DoSelected sends -1 when nothing was selected.
        BaseFramework::EventManager::Instance()->DispatchEvent(ColorNumberClickEvent(first->Number, first->Color, -2));
    });
}

engine::ui::ListItem* NumbersListView::OnGetItemByIndex(engine::ui::RecyclingListView& list, int index)
{
    if (!InRange(index))
        return nullptr;
    auto* item = list.NewListViewItem(itemPrefabName);
    if (!item)
        return nullptr;
    if (auto* cell = item->GetComponent<NumberItemView>()) {
        // The cells' callbacks hold a handle, so a report arriving after the strip is gone is
        // ignored.
        auto self = engine::Handle(this);
        cell->Init(
            index, (*_data)[index],
            [self](int position) {
                if (self)
                    self->OnItemClick(position);
            },
            [self](const std::shared_ptr<Bean::NumberBean>& bean, int position, bool finished) {
                if (self)
                    self->OnFilled(bean, position, finished);
            },
            aniTransform);
    }
    return item;
}

// --- Selection ---

void NumbersListView::DoSelected(int position, bool compare, bool dispatch)
{
    if (!InRange(position) || (compare && position == _selectedPosition))
        return;
    // After a removal the old index can lie past the end of the list, so it is checked before use.
    const bool hadSelection = InRange(_selectedPosition);
    const int lastNumber = hadSelection ? (*_data)[_selectedPosition]->Number : -1;
    // Cleared before the new flag is set. When the first number is removed, old and new index can
    // both be 0, and that bean must end up selected.
    if (hadSelection)
        (*_data)[_selectedPosition]->Selected = false;
    const auto& bean = (*_data)[position];
    bean->Selected = true;
    if (dispatch)
        Announce(bean->Number, bean->Color, lastNumber);
    _selectedPosition = position;
}

void NumbersListView::Announce(int number, engine::Color color, int lastNumber)
{
    // The values are copied, so the announcement does not depend on the bean still being in the
    // list. The flags are already set when the cells receive it.
    BaseFramework::CoroutineTaskExtension::Delay(this, 0, [number, color, lastNumber] {
        BaseFramework::EventManager::Instance()->DispatchEvent(ColorNumberClickEvent(number, color, lastNumber));
    });
}

int NumbersListView::FindNextSelectItem(int position) const
{
    if (!_data)
        return -1;
    const int count = static_cast<int>(_data->size());
    for (int i = std::max(position, 0); i < count; ++i)
        if (!(*_data)[i]->Selected)
            return i;
    // The clamp matters when the last number has gone: with index 3 and three numbers left, the
    // first loop does nothing and this one starts at 2.
    for (int i = std::min(position, count) - 1; i >= 0; --i)
        if (!(*_data)[i]->Selected)
            return i;
    return -1;
}

// --- Fills ---

int NumbersListView::FindFirstSelectedNumber(int number) const
{
    if (!_data)
        return -1;
    // Matches the palette number alone; the Selected flag plays no part.
    auto it = std::find_if(_data->begin(), _data->end(), [number](const auto& bean) { return bean->Number == number; });
    return it == _data->end() ? -1 : static_cast<int>(it - _data->begin());
}

int NumbersListView::IndexOf(const Bean::NumberBean* bean) const
{
    if (!_data)
        return -1;
    auto it = std::find_if(_data->begin(), _data->end(), [bean](const auto& item) { return item.get() == bean; });
    return it == _data->end() ? -1 : static_cast<int>(it - _data->begin());
}

void NumbersListView::ColorFill(const ColorFillEvent& evt)
{
    const int index = FindFirstSelectedNumber(evt.Number);
    if (index < 0)
        return;
    // A shared copy, not a reference into the list, because OnFilled may erase the list's entry
    // while the bean is still in use.
    auto bean = (*_data)[index];
    // A complete number is collapsing: a hint or a "nothing left" event now must neither count
    // again nor start a second removal.
    if (bean->Filled())
        return;
    auto* item = loopList ? loopList->GetShownItemByIndex(index) : nullptr;
    // The cell shown at this index may still be bound to another bean, so identity is checked
    // before it counts. Returning afterwards keeps one event from being counted twice.
    if (auto* cell = item ? item->GetComponent<NumberItemView>() : nullptr; cell && cell->GetNumberBean() == bean) {
        cell->ColorFill();
        return;
    }
    ++bean->CurrentAreaCount;
    // With no cell to animate, removal follows at once.
    if (bean->Filled())
        OnFilled(bean, index, true);
    if (loopList)
        loopList->MovePanelToItemIndex(0);
}

void NumbersListView::OnFilled(const std::shared_ptr<Bean::NumberBean>& bean, int, bool aniFinish)
{
    // By identity: other numbers may have left the list since the animation began, so the
    // index the cell started with can name another, unfinished number by now.
    const int index = IndexOf(bean.get());
    // The bean has already been removed, so a repeated report ends here.
    if (index < 0)
        return;
    // Runs on every animation step, so the list follows the cell's shrinking size.
    if (loopList)
        loopList->OnItemSizeChanged(index);
    if (!aniFinish)
        return;
    bean->SetFilled(true);
    _data->erase(_data->begin() + index);
    if (loopList)
        loopList->DropShownItem(index);
    // After the erase, `index` names the number that followed. Removing index 1 from 1, 2, 3, 4
    // leaves 1, 3, 4, and the search starts at 3. Comparison is off because the new choice may
    // have the same index as the old one.
    if (const int next = FindNextSelectItem(index); next >= 0)
        DoSelected(next, false, true);
    Refresh();
    if (_selectedPosition == 0 && loopList)
        loopList->MovePanelToItemIndex(0);
    // Asked last, when the shared list no longer holds the completed number.
    if (auto filler = ColorManager::Instance()->ColorFiller)
        filler->CheckFinished();
}

void NumbersListView::Refresh()
{
    // A hidden or disabled strip skips the refresh. So does an empty list, which means the item
    // count is not updated here after the last number goes.
    if (!GetGameObject()->IsActiveInHierarchy() || !IsEnabled() || !loopList || !_data || _data->empty())
        return;
    loopList->SetListItemCount(static_cast<int>(_data->size()), false);
    loopList->RefreshAllShownItems();
}

}
