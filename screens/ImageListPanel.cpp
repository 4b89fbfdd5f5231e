/*
 * Restarts the shared paging for a chosen category and, once the first page is shown, picks a
 * banner picture from it. ImagePanel passes the category and the init action to its first grid.
 */
#include "screens/ImageListPanel.h"

#include "foundation/Log.h"
#include "services/BannerBean.h"
#include "services/ImageItemBean.h"
#include "services/PlayerDataManager.h"

#include <random>

namespace Logic::Scripts::UI::Classify::Panel {

namespace {

const BaseFramework::LogTag::Named kTag { "ImageListPanel" };

}

void ImageListPanel::Init(const std::string& categoryId, const std::string&)
{
    Restart(categoryId);
    ClearLoaded();
    // The grid is redrawn from the emptied list before loading starts, so the old category's
    // pictures are gone while the new page is on its way.
    if (_mListViewInited && mainImageListView)
        mainImageListView->RefreshGridView(_mainListItemBeans, true);
    LoadImage();
}

void ImageListPanel::OnEndDrag(bool isBottom)
{
    BaseFramework::Log::D(kTag, "OnEndDrag {0}............totalSize:{1}", isBottom, LoadedCount());
    PagedImageContent::OnEndDrag(isBottom);
}

void ImageListPanel::OnFirstPageShown()
{
    PickDailyPicture();
    // Runs even when no picture was picked, since the banner waits for this call.
    if (_initFinishAction)
        _initFinishAction();
}

void ImageListPanel::PickDailyPicture()
{
    auto& userData = PlayerDataManager::userdata();
    const int count = LoadedCount();
    if (userData.BannerPaintBean() || count == 0)
        return;
    // Never the last picture of the page; with one picture, that one.
    thread_local std::mt19937 generator { std::random_device {}() };
    // Both ends are inclusive: 20 pictures give 0 to 18, and one gives max(0, -1) = 0. The return
    // on a zero count keeps the index valid.
    const int index = std::uniform_int_distribution<int>(0, std::max(0, count - 2))(generator);
    auto picture = std::dynamic_pointer_cast<Home::Base::ImageItemBean>((*_mainListItemBeans)[index]);
    if (!picture)
        return;
    userData.SetBannerPaintBean(std::make_shared<V2::Banner::BannerBean>(
        picture->id.value_or(""), picture->special, picture->png.value_or("")));
}

void ImageListPanel::OnReturnClick()
{
    ClearLoaded();
    if (mainImageListView)
        mainImageListView->ResetGridView();
}

void ImagePanel::SetInitAction(std::function<void()> action)
{
    if (!contents.empty() && contents[0])
        contents[0]->SetInitAction(std::move(action));
}

void ImagePanel::SwitchToClassify(const std::string& cId, const std::string& classifyName)
{
    if (!contents.empty() && contents[0])
        contents[0]->Init(cId, classifyName);
}

}
