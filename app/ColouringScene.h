#pragma once
#include "colouring/ColorPaintTemplate.h"
#include "engine/core/Forward.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine::ui {
class Canvas;
class RecyclingListView;
}
namespace Logic::ColorLib {
class PinchZoom;
}
namespace Logic::ColorLib::Machine {
class FillColorMachine;
}
namespace Logic::ColorLib::View {
class NumbersListView;
}

namespace app {

// The colouring page's interactive parts, as the colouring screen template builds them
// (Logic::Scripts::Color::BuildColorPaintPage), without the screen's controller around them.
//
// The colour view starts inactive, as on the screen: call Show once the picture is loaded.
class ColouringScene {
public:
    using Page = Logic::Scripts::Color::ColorPaintPage;
    static constexpr engine::Vector2 kReferenceSize = Page::kReferenceSize;
    static constexpr float kStripHeight = Page::kStripHeight;
    static constexpr engine::Vector2 kCellSize = Page::kCellSize;

    // Registers the "NumberItem" cell template (once per engine) and builds the tree, under
    // `parent` when one is given.
    explicit ColouringScene(engine::Engine& engine, engine::GameObject* parent = nullptr);

    // Binds the open picture: textures on the views, the strip filled, the colour view shown.
    void Show();

    // Where the label of one open region of `number` stands on the screen now (the middle of
    // its region-map pixel), or nothing when the number has no open region left.
    std::optional<engine::Vector2> LabelScreenPoint(int number) const;

    engine::GameObject* root = nullptr;
    engine::GameObject* colorView = nullptr;
    Logic::ColorLib::Machine::FillColorMachine* machine = nullptr;
    Logic::ColorLib::PinchZoom* pinch = nullptr;
    Logic::ColorLib::View::NumbersListView* numbers = nullptr;
    engine::ui::RecyclingListView* list = nullptr;
    engine::GameObject* restoreButton = nullptr;
};

}
