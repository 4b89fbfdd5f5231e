/*
 * An ImageListView under its own type, with no behaviour added.
 */
#pragma once
#include "screens/ImageListView.h"

namespace Logic::Scripts::Home::Category {

class CategoryListView : public Base::ImageListView { };

}
