#pragma once
#include "screens/BaseGridView.h"

namespace Logic::Scripts::Home::Base {

// The picture grid of the home pages.
class ImageGridView : public BaseGridView {
public:
    void Clicked(int position) override { BaseGridView::Clicked(position); }
};

}
