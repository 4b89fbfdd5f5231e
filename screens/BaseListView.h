#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RecyclingListView.h"
#include "screens/ItemBeanList.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

// A list on a recycling list view with one cell per row. A tap selects the record, tells the
// owner (with the previous selection) and, for a picture, ends as a home event; a second tap on
// the selected row does nothing.
class BaseListView : public engine::Component {
public:
    using ItemBeanListPtr = Logic::Scripts::ListView::ItemBeanListPtr;
    using ImageClickAction = std::function<void(int position, int previousPosition)>;

    int TotalCount() const { return ListItemDataBeans ? static_cast<int>(ListItemDataBeans->size()) : 0; }
    bool CheckSafePosition(int position) const { return position >= 0 && position < TotalCount(); }

    // Without `initParam` the list view's default parameters are used.
    virtual void InitBaseListView(
        ItemBeanListPtr data, ImageClickAction onImageClick, const engine::ui::ListViewParams* initParam = nullptr);
    void OnItemClick(int position, engine::GameObject* itemTransform);

    virtual engine::ui::ListItem* NewListViewItem(engine::ui::RecyclingListView& list, int position);
    virtual void PreClicked(int, int) { }
    virtual void Clicked(int position);
    virtual void Clicked(int position, engine::GameObject* itemTransform);

    engine::Handle<engine::ui::RecyclingListView> loopList;
    std::string itemPrefabName;
    int SelectedPosition = -1;
    ItemBeanListPtr ListItemDataBeans;

protected:
    void OnEnable() override;

    engine::ui::ListItem* OnGetItemByIndex(engine::ui::RecyclingListView& list, int position);

    ImageClickAction _onImageClick;
    bool _mListViewInited = false;
};
