#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <memory>
#include <vector>

// One tab of a tab bar: a background and title per state (0 not selected, 1 selected) and a red dot.
class TabItem : public engine::Component {
public:
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Image> redNoticeImg;
    engine::Handle<engine::ui::Text> text;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<engine::Color> textColor;
    engine::ui::UiEvent<int> doClickedEvent;

    void Selected(int state);
    void SetUpdateAction(int index, std::function<bool(int)> func);
    void OnClick(int index) { doClickedEvent.Invoke(index); }
    int GetIndex() const { return _index; }
    // Shows the dot as the tab's rule says now (also when the tab wakes).
    void RefreshRedNotice();

protected:
    void OnEnable() override;

private:

    std::function<bool(int)> itemStatusUpdateFunc;
    int _index = 0;
};

// A row of tabs of which one is current; a click on another tab changes it.
class TabLayout : public engine::Component {
public:
    std::vector<engine::Handle<TabItem>> tabItems;

    void InitTab(
        std::function<void(int oldIndex, int newIndex)> itemClickAction, std::function<bool(int)> itemStatusUpdateFunc);
    void OnItemClick(int index);
    void ItemSelected(int index, bool selected);
    int GetCurrentIndex() const { return _currentIndex; }
    void SetCurrentIndex(int index) { _currentIndex = index; } // the scene's starting tab

private:
    int _currentIndex = 0;
    std::function<void(int, int)> _itemClickAction;
};
