#pragma once

namespace engine {
class Engine;
}

// The recommend tab's templates: "RecommendListPanel" (the grid with its spinner), its rows
// "RecommendItem" (two pictures) and "RecommendLastItem" (the odd last picture); the older
// one-column page "RecommendContent" with its row "RecommendListItem". Registering again
// replaces nothing.
namespace RecommendTemplates {

inline constexpr const char* kPanel = "RecommendListPanel";
inline constexpr const char* kRow = "RecommendItem";
inline constexpr const char* kLastRow = "RecommendLastItem";
inline constexpr const char* kOldPage = "RecommendContent";
inline constexpr const char* kOldRow = "RecommendListItem";
inline constexpr float kRowHeight = 540;
inline constexpr float kOldRowHeight = 600;

void Register(engine::Engine& engine);

}
