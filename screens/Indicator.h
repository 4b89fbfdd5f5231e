#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Forward.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
}

namespace Logic::Scripts::UI::Banner {

// One page dot: the normal or the selected sprite.
class IndicatorItem : public engine::Component {
public:
    void OnSelected(bool select);

    engine::Handle<engine::ui::Image> image;
    std::array<std::shared_ptr<engine::Sprite>, 2> sprites; // 0 normal, 1 selected
};

// The carousel's page dots, one selected.
class Indicator : public engine::Component {
public:
    // Makes `count` dots from `indicatorPrefab` under this object.
    void InitIndicator(int count, int selected);
    // Ignores indexes out of range and the page already selected.
    void OnSelected(int index);

    int SelectedIndex() const { return _lastSelected; }
    int Count() const { return static_cast<int>(_indicatorItems.size()); }

    std::string indicatorPrefab; // the dot template

private:
    std::vector<engine::Handle<IndicatorItem>> _indicatorItems;
    int _lastSelected = 0;
};

}
