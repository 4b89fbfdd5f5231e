#pragma once
#include "screens/MainImageListView.h"

#include <string>

namespace Logic::Scripts::V2::Recommend {

// The recommend grid: with an odd number of pictures the last one is drawn on a row of its own
// template.
class RecommendImageListView : public MainImageListView {
public:
    engine::ui::ListItem* GetLastSupplementItemView(engine::ui::RecyclingListView& list, int rowIndex) override
    {
        return GetLastItemView(list, rowIndex);
    }
    engine::ui::ListItem* GetLastItemView(engine::ui::RecyclingListView& list, int rowIndex);

    std::string lastItemPrefabName;
};

}
