#pragma once
#include "services/BaseItemBean.h"

#include <string>

namespace Logic::Scripts::V2::Banner {

// One banner of the home carousel; the daily picture is a PlayPaint banner.
class BannerBean : public ListView::BaseItemBean {
public:
    enum class BannerType { Base = 0, RemoveAd = 1, PlayPaint = 2 };

    BannerBean() = default;
    BannerBean(std::string text, std::string bgName, BannerType type);
    BannerBean(
        std::string text, std::string bgName, std::string subText, std::string id, int special, std::string imagePng);
    // The daily picture banner.
    BannerBean(std::string id, int special, std::string imagePng);

    BannerType type = BannerType::Base;
    std::string text;
    std::string bgName;
    std::string subText;
    std::string imageId;
    std::string imagePng; // a thumbnail URL, or a packaged texture when it begins with "banner"
    int special = 0;
};

}
