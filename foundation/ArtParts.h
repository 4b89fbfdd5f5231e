#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

// The game's look, shared by every screen template: its palette, its icons (glyphs of the
// Material icon font, drawn through FreeType like text, so crisp at any size) and its shapes
// (discs, rounded rectangles and rings drawn with smooth edges into small textures; rounded
// rectangles are nine-sliced so their corners keep their radius at any size).
namespace ArtParts {

// The palette: a warm coral accent on light paper, dark ink for text. White captions stand only on
// the accent, the secondary blue and the green (contrast of at least 3 to 1 for large text); on gold
// and on the light shades captions are in ink.
namespace Palette {
inline constexpr engine::Color Accent { 0.96f, 0.39f, 0.45f, 1 }; // chosen tabs, main buttons
inline constexpr engine::Color AccentSoft { 1.0f, 0.90f, 0.91f, 1 }; // behind a chosen tab's icon
inline constexpr engine::Color Secondary { 0.26f, 0.52f, 0.91f, 1 }; // second buttons
inline constexpr engine::Color Gold { 1.0f, 0.76f, 0.16f, 1 }; // stars, rewards, levels reached
inline constexpr engine::Color Green { 0.18f, 0.62f, 0.36f, 1 }; // finished, progress
inline constexpr engine::Color Danger { 0.93f, 0.30f, 0.30f, 1 }; // delete, red dots
inline constexpr engine::Color Ink { 0.18f, 0.19f, 0.23f, 1 }; // titles and texts
inline constexpr engine::Color InkSoft { 0.52f, 0.54f, 0.60f, 1 }; // unchosen tabs, hints
inline constexpr engine::Color Paper { 0.97f, 0.96f, 0.95f, 1 }; // page backgrounds
inline constexpr engine::Color Card { 1, 1, 1, 1 }; // cells and dialogs
inline constexpr engine::Color Track { 0.89f, 0.89f, 0.91f, 1 }; // empty bars, unlit stars
inline constexpr engine::Color Shade { 0.94f, 0.94f, 0.95f, 1 }; // quiet buttons
inline constexpr engine::Color White { 1, 1, 1, 1 };
}

// Code points of the icon font's glyphs the screens draw.
namespace Icon {
inline constexpr char32_t Back = 0xE2EA; // arrow_back_ios_new
inline constexpr char32_t Hint = 0xE0F0; // lightbulb
inline constexpr char32_t Restart = 0xE042; // replay
inline constexpr char32_t Continue = 0xE037; // play_arrow
inline constexpr char32_t Share = 0xE80D;
inline constexpr char32_t Save = 0xE171; // save_alt
inline constexpr char32_t Close = 0xE5CD;
inline constexpr char32_t Delete = 0xE872;
inline constexpr char32_t Privacy = 0xF0DC; // privacy_tip
inline constexpr char32_t Achievements = 0xEA23; // emoji_events
inline constexpr char32_t Star = 0xE838;
inline constexpr char32_t StarEmpty = 0xE83A; // star_border
inline constexpr char32_t New = 0xE05E; // fiber_new
inline constexpr char32_t Rewarded = 0xF06A; // smart_display: a video unlocks it
inline constexpr char32_t Locked = 0xE897; // lock
inline constexpr char32_t Wallpaper = 0xE1BC;
inline constexpr char32_t Finished = 0xE86C; // check_circle
inline constexpr char32_t Special = 0xE65F; // auto_awesome
inline constexpr char32_t ForYou = 0xE87D; // favorite
inline constexpr char32_t Broken = 0xE3AD; // broken_image
inline constexpr char32_t Library = 0xE9B0; // grid_view
inline constexpr char32_t Discover = 0xE87A; // explore
inline constexpr char32_t Daily = 0xE8DF; // today
inline constexpr char32_t MyWorks = 0xE40A; // palette
inline constexpr char32_t More = 0xE5CC; // chevron_right
inline constexpr char32_t FitZoom = 0xE56B; // zoom_out_map
inline constexpr char32_t Check = 0xE5CA;
inline constexpr char32_t NoWatermark = 0xE06B; // branding_watermark
inline constexpr char32_t Gift = 0xE8F6; // card_giftcard
}

// UTF-8 of one code point.
std::string Utf8(char32_t codepoint);

// A glyph of the icon font centred in `object`'s rectangle, `size` units high; lets taps through.
engine::ui::Text* AddIcon(engine::GameObject* object, char32_t glyph, int size, engine::Color color);

// One icon glyph as a sprite of `color`, square, the glyph's ink centred in it, drawn at `pixels`
// texels across (about twice the size it is shown at keeps it crisp): for components that show
// states by swapping sprites (tabs, stars, level dots). Made once per glyph, size and colour.
std::shared_ptr<engine::Sprite> IconSprite(char32_t glyph, engine::Color color, int pixels = 128);

// White shapes, to be tinted by the image's colour; made once and shared.
// A disc filling its rectangle.
std::shared_ptr<engine::Sprite> Disc();
// A rounded rectangle whose corners have `radius` units at any size (nine-sliced: set the image's
// type to Sliced, as AddRounded does).
std::shared_ptr<engine::Sprite> Rounded(int radius);
// A ring three quarters round, `thickness` a tenth of its size: the loading spinner.
std::shared_ptr<engine::Sprite> Spinner();
// The same shapes of one colour, for components that swap sprites per state.
std::shared_ptr<engine::Sprite> Disc(engine::Color color);
std::shared_ptr<engine::Sprite> Rounded(int radius, engine::Color color);

// An image of `color` on `object`: a rounded rectangle, or a disc.
engine::ui::Image* AddRounded(engine::GameObject* object, engine::Color color, int radius);
engine::ui::Image* AddDisc(engine::GameObject* object, engine::Color color);

}
