#pragma once
#include "screens/ImageGridView.h"

#include <string>

namespace Logic::Scripts::V2::Honor {

// The honors grid, one honor per row. Rows of honors without level dots may use a second row
// template; a tap on a row claims through the panel instead of raising a home event.
class HonorListView : public ::Logic::Scripts::Home::Base::ImageGridView {
public:
    std::string itemPrefabName2; // the row template of honors without dots; empty: one template

    std::string GetItemPrefabName(int rowIndex) override;
    void Clicked(int position) override;
};

}
