#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Math.h"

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

namespace testing_support {

// The colouring page's interactive parts, built by hand as the screen template will place them:
//
//   <root>                      overlay canvas over the whole screen, one pixel per unit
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
class ColouringTestScene {
public:
    static constexpr float kStripHeight = 200;
    static constexpr engine::Vector2 kCellSize { 120, 160 };

    // Registers the "NumberItem" cell template (once per engine) and builds the tree.
    explicit ColouringTestScene(engine::Engine& engine);

    // Binds the open picture: textures on the views, the strip filled, the colour view shown.
    void Show();

    engine::GameObject* root = nullptr;
    engine::GameObject* colorView = nullptr;
    Logic::ColorLib::Machine::FillColorMachine* machine = nullptr;
    Logic::ColorLib::PinchZoom* pinch = nullptr;
    Logic::ColorLib::View::NumbersListView* numbers = nullptr;
    engine::ui::RecyclingListView* list = nullptr;
    engine::GameObject* restoreButton = nullptr;
};

}
