#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/BannerBean.h"

#include <memory>
#include <vector>

namespace Logic::Scripts::UI::Banner {
class BannerListView;
class Indicator;
}

namespace Logic::Scripts::V2::Banner {

// The carousel above the category grid: three banners, the daily picture in the middle, built
// once when the carousel is created; it slides every `duration` seconds while it is shown.
class BannerManager : public engine::Component {
public:
    // "Paint together!", the daily picture (or an empty daily banner), "Have fun！".
    static std::vector<std::shared_ptr<BannerBean>> GetBannerBean();

    int duration = 5; // seconds between slides
    engine::Handle<UI::Banner::Indicator> indicator;
    engine::Handle<UI::Banner::BannerListView> bannerListView;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<BannerBean>> _bannerBeans;
};

}
