#pragma once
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

// The colouring page's interactive parts, built by hand as the screen template will place them:
//
//   <root>                      overlay canvas over the whole screen, kReferenceSize wide in units
//     ColorView                 FillColorMachine; the area above the strip
//       RawImage                PinchZoom: the picture, scaled (zoom, -zoom)
//         EditImage, LineImage  colour layer under the line art
//         Origin                marker at region-map pixel (0, 0)
//     NumberPanel               the bottom bar, kStripHeight high
//       NumbersList             NumbersListView on a horizontal recycling list of "NumberItem"
//       Bar0 .. Bar3            corner markers; Bar3 stands on the bar's top edge
//     AniItem                   the flying copy of a finishing cell
//     RestoreButton             back to the start zoom
//
// The colour view starts inactive, as on the screen: call Show once the picture is loaded.
class ColouringScene {
public:
    static constexpr engine::Vector2 kReferenceSize { 1080, 1920 };
    static constexpr float kStripHeight = 200;
    static constexpr engine::Vector2 kCellSize { 120, 160 };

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
