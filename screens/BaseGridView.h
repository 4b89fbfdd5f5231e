#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "screens/ItemBeanList.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class ListItem;
class RecyclingListView;
}

// A grid on a recycling list view: each row of the list shows `mItemCountPerRow` cells, and the
// first `startIndex` records fill a whole row each (rows a subclass builds itself). A tap on a
// cell selects its record and ends as a home event on the event bus.
class BaseGridView : public engine::Component {
public:
    using ItemBeanList = Logic::Scripts::ListView::ItemBeanList;
    using ItemBeanListPtr = Logic::Scripts::ListView::ItemBeanListPtr;
    using BaseItemBean = Logic::Scripts::ListView::BaseItemBean;

    int TotalCount() const { return ListItemDataBeans ? static_cast<int>(ListItemDataBeans->size()) : 0; }
    bool CheckSafePosition(int position) const { return position >= 0 && position < TotalCount(); }
    // Rows for `TotalCount()` records.
    int RowCount() const;

    void InitBaseListView(ItemBeanListPtr data, std::function<void(int)> onItemClick,
        std::function<void(int)> onItemBgClick, std::function<void(bool)> onEndDrag);
    void RefreshGridView(ItemBeanListPtr data, bool resetPos);
    void ResetGridView();

    // Actions handed to every cell.
    void OnItemClick(int position, engine::GameObject* itemTransform);
    void OnItemBgClick(int position);
    // The list view's end-of-drag action: true when the list was left at its bottom.
    void OnEndDrag();
    void DoClicked(int position, bool compare);

    virtual bool NeedFreshOnEnable() { return true; }
    virtual engine::ui::ListItem* GetLastSupplementItemView(engine::ui::RecyclingListView& list, int rowIndex);
    virtual std::string GetItemPrefabName(int rowIndex);
    virtual engine::ui::ListItem* GetItemView(engine::ui::RecyclingListView& list, int rowIndex);
    virtual void OnItemBgClicked(int position);
    virtual void PreClicked(int, int) { }
    virtual void Clicked(int position);
    virtual void DoClick(const std::shared_ptr<BaseItemBean>& bean);

    int mItemCountPerRow = 2;
    int startIndex = 0;
    engine::Handle<engine::ui::RecyclingListView> loopList;
    std::string itemPrefabName;
    int SelectedPosition = -1;
    ItemBeanListPtr ListItemDataBeans;

protected:
    void OnEnable() override;

    engine::ui::ListItem* OnGetItemByIndex(engine::ui::RecyclingListView& list, int rowIndex);

    std::function<void(int)> _onItemClick; // for subclasses; the base never calls it
    std::function<void(int)> _onItemBgClick;
    std::function<void(bool)> _onEndDrag;
    bool MListViewInited = false;
};
