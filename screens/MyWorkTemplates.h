#pragma once

namespace engine {
class Engine;
}

// The my-works tab's templates: "MyWorkContent" (the page; the object it is built under becomes
// the parent of its continue dialogs), its row "MyWorkItem" and the dialogs "ContinuePanel" and
// "ContinuePanelWallpaper". Registering again replaces nothing.
namespace MyWorkTemplates {

inline constexpr const char* kPage = "MyWorkContent";
inline constexpr const char* kRow = "MyWorkItem";
inline constexpr float kTabHeight = 160;
inline constexpr float kRowHeight = 540;

void Register(engine::Engine& engine);

}
