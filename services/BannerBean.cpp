/*
 * Fills the banner records of the carousel; the constructor chosen decides the type and which
 * fields keep their empty defaults.
 */
#include "services/BannerBean.h"

namespace Logic::Scripts::V2::Banner {

// Sets no picture: the subtitle, image id and image stay empty and special stays 0.
BannerBean::BannerBean(std::string text, std::string bgName, BannerType type)
    : type(type)
    , text(std::move(text))
    , bgName(std::move(bgName))
{ }

BannerBean::BannerBean(
    std::string text, std::string bgName, std::string subText, std::string id, int special, std::string imagePng)
    : type(BannerType::PlayPaint)
    , text(std::move(text))
    , bgName(std::move(bgName))
    , subText(std::move(subText))
    , imageId(std::move(id))
    , imagePng(std::move(imagePng))
    , special(special)
{ }

// Delegates with a fixed title, background and subtitle, so the caller supplies only the picture's
// data.
BannerBean::BannerBean(std::string id, int special, std::string imagePng)
    : BannerBean("Daily Color", "item_paint_bg_01", "Brightwell", std::move(id), special, std::move(imagePng))
{ }

}
