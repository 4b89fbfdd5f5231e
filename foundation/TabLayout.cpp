/*
 * Switches a row of tabs between selected and unselected looks and tells the owner about each
 * change. InitTab comes first: it marks the starting tab and hands every item its index and
 * red-dot query. Clicks then go through OnItemClick, which restyles both tabs before calling the
 * owner.
 */
#include "foundation/TabLayout.h"

#include "foundation/EventSystemManager.h"

void TabItem::Selected(int state)
{
    // The state must exist in both lists: with two sprites but one colour, state 1 changes
    // neither.
    if (state < 0 || state >= static_cast<int>(sprites.size()) || state >= static_cast<int>(textColor.size()))
        return;
    if (image)
        image->SetSprite(sprites[static_cast<size_t>(state)]);
    if (text)
        text->SetColor(textColor[static_cast<size_t>(state)]);
}

void TabItem::SetUpdateAction(int index, std::function<bool(int)> func)
{
    _index = index;
    itemStatusUpdateFunc = std::move(func);
}

void TabItem::OnEnable() { RefreshRedNotice(); }

void TabItem::RefreshRedNotice()
{
    // Until SetUpdateAction has supplied a query, the dot stays as it is.
    if (itemStatusUpdateFunc && redNoticeImg)
        redNoticeImg->GetGameObject()->SetActive(itemStatusUpdateFunc(_index));
}

void TabLayout::InitTab(std::function<void(int, int)> itemClickAction, std::function<bool(int)> itemStatusUpdateFunc)
{
    if (tabItems.empty())
        return;
    _itemClickAction = std::move(itemClickAction);
    // Only restyles the tab; the click action is not called for the starting tab.
    ItemSelected(_currentIndex, true);
    for (size_t i = 0; i < tabItems.size(); ++i)
        if (auto* item = tabItems[i].Get())
            item->SetUpdateAction(static_cast<int>(i), itemStatusUpdateFunc);
}

void TabLayout::OnItemClick(int index)
{
    // Comes before the same-tab test, so a click on the current tab also reaches it.
    if (auto* manager = EventSystemManager::Instance())
        manager->EventEnable();
    if (index == _currentIndex)
        return;
    int old = _currentIndex;
    ItemSelected(index, true);
    ItemSelected(old, false);
    if (_itemClickAction)
        _itemClickAction(old, index);
    // Updated last, so GetCurrentIndex still returns the old tab inside the callback.
    _currentIndex = index;
}

void TabLayout::ItemSelected(int index, bool selected)
{
    if (index < 0 || index >= static_cast<int>(tabItems.size()))
        return;
    if (auto* item = tabItems[static_cast<size_t>(index)].Get())
        item->Selected(selected ? 1 : 0);
}
