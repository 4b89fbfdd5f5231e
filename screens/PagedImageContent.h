#pragma once
#include "engine/core/Handle.h"
#include "screens/BaseContent.h"
#include "screens/ItemBeanList.h"
#include "screens/MainImageListView.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
}

// A panel that shows one category's pictures in a grid, loaded a page at a time as the player
// drags the grid to its bottom. One page request is in flight at a time; a page shorter than
// the page size, or one that fails, ends the paging until the panel is given a category again.
class PagedImageContent : public BaseContent {
public:
    // Asks for the next page unless one is in flight or the paging has ended.
    void LoadImage();
    // The grid's end-of-drag action.
    virtual void OnEndDrag(bool isBottom);
    // Shows the loaded pictures: builds the grid on the first page, refreshes it after.
    virtual void InitBaseListView();

    const std::string& CategoryId() const { return _categoryId; }
    int LoadedCount() const { return _mainListItemBeans ? static_cast<int>(_mainListItemBeans->size()) : 0; }

    engine::Handle<MainImageListView> mainImageListView;
    engine::Handle<engine::GameObject> loading; // the spinner, shown while a page loads

protected:
    // Paging starts again at page 1 of `categoryId`; the loaded pictures stay until ClearLoaded.
    void Restart(const std::string& categoryId);
    void ClearLoaded();
    // Runs once, right after the grid was built for the first page.
    virtual void OnFirstPageShown() { }

    Logic::Scripts::ListView::ItemBeanListPtr _mainListItemBeans;
    std::string _categoryId;
    int _pageNumber = 1;
    bool _hasMore = true;
    bool _mListViewInited = false;

private:
    void ShowLoading(bool shown);
    void OnPage(int serial, const std::optional<std::string>& result);

    // Tells the answer to the latest request from the late answer of an earlier one, also for
    // the same category (a tab tapped again while its page was loading).
    int _requestSerial = 0;
};
