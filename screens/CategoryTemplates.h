#pragma once
#include "engine/core/Forward.h"

// Templates of the older home layout: the two row panels, their rows and the rows' picture cells.
namespace CategoryTemplates {

inline constexpr const char* kPanel = "CategoryContent"; // rows from the home sections
inline constexpr const char* kPanel2 = "CategoryContent2"; // rows from the category list
inline constexpr const char* kFirstRow = "Category";
inline constexpr const char* kRow = "Category2";
inline constexpr const char* kItem = "CategoryRowItem";
inline constexpr float kTitleHeight = 100;
inline constexpr float kFirstListHeight = 520; // the first row shows larger pictures
inline constexpr float kListHeight = 420;

void Register(engine::Engine& engine);

}
