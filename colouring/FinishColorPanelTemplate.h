#pragma once
#include "engine/core/Forward.h"

// The finish panel's two templates, "FinishColorPanel" (square pictures) and
// "FinishColorPanelWallpaper" (portrait wallpapers): a dimmed page that takes every tap, the
// picture on its background, the celebration and the fireworks above it, the two texts and the
// share, save and remove-watermark buttons. The picture, its background, the celebration, the
// fireworks and the texts start hidden; the panel shows what it has.
namespace FinishColorPanelTemplate {

inline constexpr const char* kName = "FinishColorPanel";
inline constexpr const char* kWallpaperName = "FinishColorPanelWallpaper";

// Registers both templates with the current engine once.
void Register();
engine::GameObject* Build(engine::GameObject* parent, bool wallpaper);

}
