/*
 * Shows a category's name on its tab and colours it by selection, leaving the label alone when the
 * bean is of another type.
 */
#include "screens/ClassifyItem.h"

#include "engine/ui/Text.h"
#include "services/CategoryBean.h"

namespace Logic::Scripts::UI::Classify {

void ClassifyItem::InitUi()
{
    auto bean = std::dynamic_pointer_cast<Home::Category::CategoryBean>(ItemBean);
    if (bean && text)
        text->SetText(bean->Name());
}

void ClassifyItem::DoItemClick()
{
    // The tap's action runs first, so the tab ends up selected whatever that did to its colour.
    BaseItemView::DoItemClick();
    OnSelected(true);
}

void ClassifyItem::OnSelected(bool selected)
{
    if (text)
        text->SetColor(selected ? selectedTextColor : normalTextColor);
}

}
