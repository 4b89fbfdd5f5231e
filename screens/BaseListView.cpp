/*
 * Shows one record per row on a recycling list view and keeps a single record selected. The list
 * view asks OnGetItemByIndex for each row, which binds the row's cell with an action leading back
 * to OnItemClick. That method moves the selection, tells the owner and lets Clicked send the home
 * event for a picture. Records and selection are linked by index, so positions are checked against
 * the current list before use.
 */
#include "screens/BaseListView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ListItem.h"
#include "foundation/EventManager.h"
#include "screens/BaseItemView.h"
#include "services/HomeEvents.h"
#include "services/ImageItemBean.h"

using Logic::Scripts::ListView::BaseItemView;

void BaseListView::InitBaseListView(
    ItemBeanListPtr data, ImageClickAction onImageClick, const engine::ui::ListViewParams* initParam)
{
    ListItemDataBeans = std::move(data);
    _onImageClick = std::move(onImageClick);
    // Records, action and this flag are stored even when there is no list view to start.
    _mListViewInited = true;
    if (!loopList)
        return;
    const engine::ui::ListViewParams params
        = initParam ? *initParam : engine::ui::RecyclingListView::GetDefaultParams();
    loopList->InitListView(
        TotalCount(),
        [self = engine::Handle(this)](engine::ui::RecyclingListView& list, int position) {
            // Returning null tells the list view that there is no row once this component is gone.
            return self ? self->OnGetItemByIndex(list, position) : nullptr;
        },
        &params);
}

void BaseListView::OnEnable()
{
    if (_mListViewInited && loopList)
        loopList->RefreshAllShownItems();
}

engine::ui::ListItem* BaseListView::OnGetItemByIndex(engine::ui::RecyclingListView& list, int position)
{
    if (!CheckSafePosition(position))
        return nullptr;
    auto* item = NewListViewItem(list, position);
    if (!item)
        return nullptr;
    auto* cell = item->GetComponent<BaseItemView>();
    // The cell may sit below the item's root; the search includes inactive children.
    if (!cell)
        cell = item->GetGameObject()->GetComponentInChildren<BaseItemView>(true);
    if (cell) {
        // The background action is null, so background taps on these cells have no effect.
        cell->Init(
            position, (*ListItemDataBeans)[position],
            [self = engine::Handle(this)](int index, engine::GameObject* itemTransform) {
                if (self)
                    self->OnItemClick(index, itemTransform);
            },
            nullptr);
    }
    return item;
}

engine::ui::ListItem* BaseListView::NewListViewItem(engine::ui::RecyclingListView& list, int)
{
    return list.NewListViewItem(itemPrefabName);
}

// With row 2 selected, a tap on row 5 unmarks record 2, marks record 5 and calls the owner with
// (5, 2). The first tap passes -1 as the previous position.
void BaseListView::OnItemClick(int position, engine::GameObject* itemTransform)
{
    if (!CheckSafePosition(position) || !(*ListItemDataBeans)[position] || position == SelectedPosition)
        return;
    if (CheckSafePosition(SelectedPosition) && (*ListItemDataBeans)[SelectedPosition])
        (*ListItemDataBeans)[SelectedPosition]->Selected = false;
    (*ListItemDataBeans)[position]->Selected = true;
    PreClicked(position, SelectedPosition);
    if (_onImageClick)
        _onImageClick(position, SelectedPosition);
    // Changed only after PreClicked and the owner's action, which need the previous position;
    // Clicked then runs with the new one.
    SelectedPosition = position;
    Clicked(position, itemTransform);
}

// An override that needs the tapped object replaces this overload; the default drops it and goes
// on by position.
void BaseListView::Clicked(int position, engine::GameObject*) { Clicked(position); }

void BaseListView::Clicked(int position)
{
    if (!CheckSafePosition(position))
        return;
    const auto& bean = (*ListItemDataBeans)[position];
    // Other kinds of record stay selected but send no event.
    if (std::dynamic_pointer_cast<Logic::Scripts::Home::Base::ImageItemBean>(bean))
        BaseFramework::EventManager::Instance()->DispatchEvent(Logic::Scripts::Home::Event::ImageItemClickEvent(bean));
}
