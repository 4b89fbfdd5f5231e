#pragma once
#include "colouring/NumberBean.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>

namespace engine {
class Transform;
}
namespace engine::ui {
class ListItem;
class RecyclingListView;
}
namespace Logic::ColorLib::Event {
struct ColorFillEvent;
}

namespace Logic::ColorLib::View {

// The palette strip: one cell per number with open regions, on a recycling list. Selecting a
// cell announces the number one frame later; every fill is counted, and a completed number
// collapses, leaves the list and hands the selection on.
//
// The strip holds the open picture's own list of open numbers and removes completed ones from
// it, so the model shrinks with the strip.
class NumbersListView : public engine::Component {
public:
    using NumberBeanList = Bean::NumberBeanList;

    void InitNumberList(std::shared_ptr<NumberBeanList> data, bool restart);
    void ColorFill(const Event::ColorFillEvent& evt);
    void OnItemClick(int position) { DoSelected(position, true, true); }
    // Makes `position` the selected number; with `compare`, re-selecting it does nothing; with
    // `dispatch`, the choice is announced one frame later.
    void DoSelected(int position, bool compare, bool dispatch);
    // The removal step after a completed number's animation (every step, then once finished).
    void OnFilled(const std::shared_ptr<Bean::NumberBean>& bean, int position, bool aniFinish);
    void Refresh();

    int GetSelectedPosition() const { return _selectedPosition; }
    const std::shared_ptr<NumberBeanList>& GetData() const { return _data; }

    engine::Handle<engine::ui::RecyclingListView> loopList;
    std::string itemPrefabName = "NumberItem";
    engine::Handle<engine::Transform> aniTransform;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ui::ListItem* OnGetItemByIndex(engine::ui::RecyclingListView& list, int index);
    int IndexOf(const Bean::NumberBean* bean) const;
    int FindFirstSelectedNumber(int number) const;
    // The first unselected index from `position` on, else the last one before it; -1 for none.
    int FindNextSelectItem(int position) const;
    void Announce(int number, engine::Color color, int lastNumber);
    bool InRange(int position) const { return _data && position >= 0 && position < static_cast<int>(_data->size()); }

    int _selectedPosition = 0;
    std::shared_ptr<NumberBeanList> _data;
};

}
