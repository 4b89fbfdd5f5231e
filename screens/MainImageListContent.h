#pragma once
#include "screens/PagedImageContent.h"

#include <string>

class MoveView;
namespace engine::ui {
class Text;
}

namespace Logic::Scripts::Home::MainImageList {

// A sliding page of one category's pictures, paged like the category grid.
class MainImageListContent : public PagedImageContent {
public:
    // Loads page 1 of `categoryId` under the title `categoryName`; the pictures of an earlier
    // category were cleared when the page slid out.
    void Init(const std::string& categoryId, const std::string& categoryName);
    // Slides the page out, then empties its grid.
    void OnReturnClick();

    engine::Handle<::MoveView> moveView;
    engine::Handle<engine::ui::Text> titleText;
};

}
