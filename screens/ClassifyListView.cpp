/*
 * Adds a sliding highlight and a record of the selected view to the base list view. A tap reaches
 * Clicked, which lets the base class act first and then animates the highlight to the tapped cell.
 * SelectedIndex starts the same kind of tap from code.
 */
#include "screens/ClassifyListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ListItem.h"
#include "screens/BaseItemView.h"

namespace Logic::Scripts::UI::Classify {

namespace {

constexpr float kMoveSeconds = 0.3f;

}

void ClassifyListView::InitBaseListView(
    ItemBeanListPtr data, ImageClickAction onImageClick, const engine::ui::ListViewParams* initParam)
{
    BaseListView::InitBaseListView(std::move(data), std::move(onImageClick), initParam);
    if (loopList) {
        // Set after the base set-up on each call, replacing the previous handler; the handle
        // covers a list view that is already destroyed.
        loopList->onSnapFinished = [self = engine::Handle(this)] {
            if (self)
                self->OnSnapItemFinished();
        };
    }
}

void ClassifyListView::Clicked(int position, engine::GameObject* itemTransform)
{
    BaseListView::Clicked(position, itemTransform);
    auto* cell = itemTransform ? itemTransform->GetRectTransform() : nullptr;
    if (cell && itemBgTransform) {
        // Width and position are animated together over the same 0.3 s, while the highlight keeps
        // its own height.
        engine::Tweens::SizeDelta(
            itemBgTransform.Get(), { cell->GetRect().width, itemBgTransform->GetSizeDelta().y }, kMoveSeconds);
        _moving = false;
        engine::Tweens::Move(itemBgTransform.Get(), cell->GetPosition(), kMoveSeconds)
            ->OnComplete([self = engine::Handle(this)] {
                if (self)
                    self->_moving = true;
            });
    }
    _position = position;
    _cacheTransform = engine::Handle(itemTransform);
}

bool ClassifyListView::SelectedIndex(int index)
{
    auto* item = loopList ? loopList->GetShownItemByIndex(index) : nullptr;
    auto* view = item ? item->GetComponent<ListView::BaseItemView>() : nullptr;
    if (!view)
        return false;
    // A shown tab without a bean is not tapped, yet the result is still true.
    if (view->ItemBean)
        view->DoItemClick();
    return true;
}

void ClassifyListView::SetSelectedItemView(ListView::BaseItemView* view)
{
    // Clearing the old view first means that passing the same view again leaves it selected;
    // passing null just clears the selection.
    if (_selectedItemView)
        _selectedItemView->OnSelected(false);
    _selectedItemView = engine::Handle(view);
    if (view)
        view->OnSelected(true);
}

}
