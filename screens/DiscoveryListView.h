#pragma once
#include "screens/MainImageListView.h"

namespace Logic::Scripts::V2::Discovery {

// The grid of themes: a tap on a theme opens its page through the home event, then runs the
// grid's item action when one is set.
class DiscoveryListView : public MainImageListView {
public:
    void Clicked(int position) override
    {
        MainImageListView::Clicked(position);
        if (_onItemClick)
            _onItemClick(position);
    }
};

}
