#pragma once

namespace engine {
class Engine;
}

// The discovery tab's and the theme page's templates: "DiscoveryListPanel" (the tab: the theme
// grid and its spinner) with its row "DiscoveryItem"; "ThemeDetailsContent" (the page, slid out
// to the right, with its "Back" button, its grid and its loading indicator) with its rows
// "ThemeTopItem" (header), "EditChoiceItem" (marker) and "ThemeImageItem" (two pictures).
// Registering again replaces nothing.
namespace DiscoveryTemplates {

inline constexpr const char* kPanel = "DiscoveryListPanel";
inline constexpr const char* kRow = "DiscoveryItem";
inline constexpr const char* kThemePage = "ThemeDetailsContent";
inline constexpr const char* kTopRow = "ThemeTopItem";
inline constexpr const char* kEditChoiceRow = "EditChoiceItem";
inline constexpr const char* kPictureRow = "ThemeImageItem";
inline constexpr float kRowHeight = 560;
inline constexpr float kTopRowHeight = 720;
inline constexpr float kEditChoiceRowHeight = 120;
inline constexpr float kPictureRowHeight = 540;
inline constexpr float kTitleHeight = 160; // the theme page's bar with its back button

void Register(engine::Engine& engine);

}
