#pragma once
#include "screens/BaseListView.h"

namespace Logic::Scripts::Home::Category::Item {

// The horizontal list of pictures of an older home row.
class CategoryItemListView : public BaseListView { };

}
