#pragma once
#include "screens/BaseListView.h"

namespace Logic::Scripts::Home::Base {

// A list of pictures, one per row.
class ImageListView : public BaseListView {
public:
    using BaseListView::Clicked;
    void Clicked(int position) override { BaseListView::Clicked(position); }
};

}
