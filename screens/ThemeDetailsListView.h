#pragma once
#include "screens/ImageGridView.h"

#include <string>

namespace Logic::Scripts::V2::Discovery::ThemeDetails {

// The theme page's grid: row 0 the header, row 1 the marker, each from its own template, then
// the theme's pictures two by two. The two leading records fill a row each, so `startIndex`
// is 2.
class ThemeDetailsListView : public Home::Base::ImageGridView {
public:
    std::string GetItemPrefabName(int rowIndex) override;
    engine::ui::ListItem* GetItemView(engine::ui::RecyclingListView& list, int rowIndex) override;

    std::string topItemPrefabName;
    std::string editChoiceItemPrefabName;
};

}
