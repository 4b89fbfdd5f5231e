#pragma once
#include "screens/ImageGridView.h"

// The grid of the category, discovery and recommend pages.
class MainImageListView : public Logic::Scripts::Home::Base::ImageGridView { };
