#pragma once
#include "engine/core/Forward.h"

// The templates of home tab 0: the tab strip over the banner carousel (hidden until the first
// page of pictures is shown) and the category grid, which covers the rest of the page.
// A tab's button calls its OnItemClick; a grid cell's frame its OnItemClick and its margin
// OnItemBgClick.
namespace ClassifyTemplates {

inline constexpr const char* kClassifyContent = "ClassifyContent";
inline constexpr const char* kClassifyItem = "ClassifyItem";
inline constexpr const char* kCategoryRow = "CategoryItemRow";
inline constexpr const char* kMainImageListContent = "MainImageListContent";
inline constexpr float kStripHeight = 150;
inline constexpr float kBannerHeight = 400;

// Registers the pages, the tab and the grid row (and the carousel's templates) unless present.
void Register();
engine::GameObject* BuildClassifyContent(engine::GameObject* parent);
// The sliding more-pictures page: a title with a return button over a category grid.
engine::GameObject* BuildMainImageListContent(engine::GameObject* parent);

}
