#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine::ui {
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

namespace Logic::Scripts::Color {

// The colouring page's interactive parts, laid out for a phone screen of kReferenceSize and
// scaled to fit the width:
//
//   <root>                      overlay canvas over the whole screen
//     ColorView                 FillColorMachine; the area above the strip (starts inactive)
//       RawImage                PinchZoom: the picture, scaled (zoom, -zoom)
//         EditImage, LineImage  colour layer under the line art
//         Origin                marker at region-map pixel (0, 0)
//     NumberArea                where the strip rests: Bar0 .. Bar3 at its corners, Bar3 on
//                               its top edge (taps at or below it are not the picture's)
//     NumberPanel               the bottom bar, kStripHeight high
//       NumbersList             NumbersListView on a horizontal recycling list of "NumberItem"
//     AniItem                   the flying copy of a finishing cell
//     RestoreButton             back to the start zoom
struct ColorPaintPage {
    static constexpr engine::Vector2 kReferenceSize { 1080, 1920 };
    static constexpr engine::Vector2 kPadReferenceSize { 1536, 2048 };
    static constexpr float kStripHeight = 200;
    static constexpr engine::Vector2 kCellSize { 120, 160 };

    engine::GameObject* root = nullptr;
    engine::GameObject* colorView = nullptr;
    engine::GameObject* numberPanel = nullptr;
    Logic::ColorLib::Machine::FillColorMachine* machine = nullptr;
    Logic::ColorLib::PinchZoom* pinch = nullptr;
    Logic::ColorLib::View::NumbersListView* numbers = nullptr;
    engine::ui::RecyclingListView* list = nullptr;
    engine::GameObject* restoreButton = nullptr;
    engine::Vector2 screen {}; // the root's size in layout units
};

// Registers the "NumberItem" cell template (once per engine) and builds the page's parts under
// a new root named `name`.
ColorPaintPage BuildColorPaintPage(engine::Engine& engine, engine::GameObject* parent,
    engine::Vector2 referenceSize = ColorPaintPage::kReferenceSize, const char* name = "ColouringScreen");

// Gives the picture views the size of the open picture's line art.
void FitPictureViews(Logic::ColorLib::Machine::FillColorMachine& machine, Logic::ColorLib::PinchZoom& pinch);

// Where the label of one open region of `number` stands on the screen now (the middle of its
// region-map pixel), or nothing when the number has no open region left.
std::optional<engine::Vector2> LabelScreenPoint(Logic::ColorLib::PinchZoom& pinch, int number);

// The colouring screen templates, each with its ColorPaintInit on the root: "ColorPaint" for
// phones and "ColorPaintPad" for tablets. The whole page above, plus
//
//   TopPanel (MoveView)         BackButton, HintButton (HintCount, its Text "Count")
//   AdPanel (MoveView)          where the banner stands
//   Loading                     the overlay: ProgressBar, Spinner, CancelButton
//   FinishColorPanel, FinishColorPanelWallpaper   the finish panels, each with RestartButton and
//                               ContinueButton at its top
void RegisterColorPaintTemplates(engine::Engine& engine);

}
