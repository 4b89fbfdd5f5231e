/*
 * Builds the three banners once in Awake, gives their count to the dots and the beans to the list
 * view. OnEnable starts the sliding and OnDisable stops it, so the timer is registered only
 * between the two. Awake must come first, because StartAutoScroll ignores a list that is still
 * empty.
 */
#include "screens/BannerManager.h"

#include "screens/BannerListView.h"
#include "screens/Indicator.h"
#include "screens/ItemBeanList.h"
#include "services/PlayerDataManager.h"

namespace Logic::Scripts::V2::Banner {

std::vector<std::shared_ptr<BannerBean>> BannerManager::GetBannerBean()
{
    using Type = BannerBean::BannerType;
    std::vector<std::shared_ptr<BannerBean>> beans;
    beans.push_back(std::make_shared<BannerBean>("Paint together!", "item_base_bg_02", Type::Base));
    // Without a daily bean a placeholder takes its place, so the count stays at three and the
    // daily page in the middle.
    if (auto daily = PlayerDataManager::userdata().BannerPaintBean())
        beans.push_back(daily);
    else
        beans.push_back(std::make_shared<BannerBean>("Daily Color", "item_paint_bg_01", "Brightwell", "", 0, ""));
    beans.push_back(std::make_shared<BannerBean>("Have fun\xEF\xBC\x81", "item_base_bg_01", Type::Base));
    return beans;
}

void BannerManager::Awake()
{
    _bannerBeans = GetBannerBean();
    // Snapping starts as soon as the finger lifts.
    auto params = engine::ui::RecyclingListView::GetDefaultParams();
    params.snapSpeedThreshold = 99999;
    params.smoothingRate = 0.15f;
    if (indicator)
        indicator->InitIndicator(static_cast<int>(_bannerBeans.size()), 0);
    if (bannerListView)
        bannerListView->InitBaseListView(ListView::MakeItemBeanList(_bannerBeans), nullptr, &params);
}

void BannerManager::OnEnable()
{
    if (!bannerListView)
        return;
    // The callback copies the indicator handle, so it does not need this manager and skips a dot
    // row that is gone.
    bannerListView->StartAutoScroll(duration, [indicator = indicator](int page) {
        if (indicator)
            indicator->OnSelected(page);
    });
}

void BannerManager::OnDisable()
{
    // A negative duration takes the stop branch, which does not store the null action.
    if (bannerListView)
        bannerListView->StartAutoScroll(-1, nullptr);
}

}
