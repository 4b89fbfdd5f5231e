#pragma once
#include "engine/core/Handle.h"
#include "screens/BaseListView.h"

namespace engine {
class RectTransform;
}
namespace Logic::Scripts::ListView {
class BaseItemView;
}

namespace Logic::Scripts::UI::Classify {

// A category tab strip on a list view, with a highlight that slides under the tapped tab.
class ClassifyListView : public BaseListView {
public:
    using BaseListView::Clicked;

    void InitBaseListView(ItemBeanListPtr data, ImageClickAction onImageClick,
        const engine::ui::ListViewParams* initParam = nullptr) override;
    void Clicked(int position, engine::GameObject* itemTransform) override;
    // Taps the shown tab of `index`; false when it is not shown or is no tab.
    bool SelectedIndex(int index);
    void OnSnapItemFinished() { }

    ListView::BaseItemView* selectedItemView() const { return _selectedItemView.Get(); }
    // The previous view shows itself unselected, the new one selected.
    void SetSelectedItemView(ListView::BaseItemView* view);

    engine::Handle<engine::RectTransform> itemBgTransform;

private:
    int _position = -1;
    engine::Handle<engine::GameObject> _cacheTransform;
    bool _moving = false; // nothing reads it
    engine::Handle<ListView::BaseItemView> _selectedItemView;
};

}
