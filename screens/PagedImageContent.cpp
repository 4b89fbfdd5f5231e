/*
 * Fetches one category's pictures a page at a time and feeds them to the grid. LoadImage sends a
 * request, OnPage appends the answer to the shared list and InitBaseListView shows it; a drag to
 * the bottom starts the round again. _hasMore doubles as the in-flight guard: it drops when a
 * request leaves and rises after a full page or a Restart. Restart has to come before LoadImage,
 * which reads the category and page number from the members.
 */
#include "screens/PagedImageContent.h"

#include "engine/core/GameObject.h"
#include "foundation/Const.h"
#include "screens/HomeApi.h"
#include "services/APIManager.h"
#include "services/ImageItemBean.h"

void PagedImageContent::Restart(const std::string& categoryId)
{
    _hasMore = true;
    _pageNumber = 1;
    _categoryId = categoryId;
}

void PagedImageContent::ClearLoaded()
{
    if (_mainListItemBeans)
        _mainListItemBeans->clear();
}

void PagedImageContent::ShowLoading(bool shown)
{
    if (loading)
        loading->SetActive(shown);
}

void PagedImageContent::LoadImage()
{
    if (!_hasMore)
        return;
    ShowLoading(true);
    _hasMore = false;
    const int serial = ++_requestSerial;
    HomeApi::Get().QueryCategoryItems(
        _categoryId, _pageNumber, [self = engine::Handle(this), serial](std::optional<std::string> result) {
            if (self)
                self->OnPage(serial, result);
        });
}

void PagedImageContent::OnPage(int serial, const std::optional<std::string>& result)
{
    if (serial != _requestSerial)
        return; // the player moved on to another category, or to page 1 again
    auto page
        = result && !result->empty() ? Logic::Scripts::Home::Base::ImageItemBean::ListFromJson(*result) : std::nullopt;
    if (!page || page->empty()) {
        ShowLoading(false);
        return;
    }
    // An emptied list is replaced by a new object, so the refresh has to pass the list to the grid
    // again.
    if (!_mainListItemBeans || _mainListItemBeans->empty())
        _mainListItemBeans = std::make_shared<Logic::Scripts::ListView::ItemBeanList>();
    _mainListItemBeans->insert(_mainListItemBeans->end(), page->begin(), page->end());
    InitBaseListView();
    // At a page size of 20, for example, 20 pictures make page 2 the next request, while 19 leave
    // _hasMore false.
    if (static_cast<int>(page->size()) >= Const::Value::PageSize()) {
        _hasMore = true;
        ++_pageNumber;
    }
}

void PagedImageContent::OnEndDrag(bool isBottom)
{
    if (isBottom)
        LoadImage();
}

void PagedImageContent::InitBaseListView()
{
    ShowLoading(false);
    if (!mainImageListView)
        return;
    if (_mListViewInited) {
        mainImageListView->RefreshGridView(_mainListItemBeans, false);
        return;
    }
    _mListViewInited = true;
    mainImageListView->InitBaseListView(
        _mainListItemBeans, nullptr, nullptr, [self = engine::Handle(this)](bool bottom) {
            if (self)
                self->OnEndDrag(bottom);
        });
    OnFirstPageShown();
}
