/*
 * Keeps the player's counters, flags and texts in memory, with the preferences as their lasting
 * copy. The constructor loads them once; afterwards getters answer from memory, and setters update
 * the member and its preference together, apart from SetBannerPaintBean. Two members are objects
 * rebuilt from stored text: the last picture from its JSON and the banner from its record id.
 */
#include "services/UserData.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Const.h"

namespace PlayerPrefs = engine::PlayerPrefs;

namespace {
constexpr const char* kHintFreeCount = Const::PrefsKey::HINT_FREE_COUNT;
constexpr const char* kRateUs = Const::PrefsKey::RateUs;
constexpr const char* kRateStar = Const::PrefsKey::RateStar;
constexpr const char* kRateUsDay = Const::PrefsKey::RateDay;
constexpr const char* kLastColorImage = Const::PrefsKey::LastColorImage;
constexpr const char* kHonorProgress = Const::PrefsKey::HonorProgress;
constexpr const char* kPicCount = Const::PrefsKey::PicCount;
constexpr const char* kBannerRecId = Const::PrefsKey::BannerRecId;
constexpr const char* kPaintBackCount = Const::PrefsKey::PaintBackCount;
}

// A player with no stored hint count starts with HINT_FREE_COUNT hints; the other numbers start at
// 0.
UserData::UserData(engine::Engine&)
    : _hintCount(PlayerPrefs::GetInt(kHintFreeCount, Const::Value::HINT_FREE_COUNT))
    , _rateStar(PlayerPrefs::GetInt(kRateStar, 0))
    , _rateUsDay(PlayerPrefs::GetInt(kRateUsDay, 0))
    , _picCount(PlayerPrefs::GetInt(kPicCount, 0))
    , _paintBackCount(PlayerPrefs::GetInt(kPaintBackCount, 0))
{
    _rateUs = PlayerPrefs::GetInt(kRateUs, 0) == 1;
    _honorProgress = PlayerPrefs::GetString(kHonorProgress, "");
    _bannerRecId = PlayerPrefs::GetString(kBannerRecId, "");
    LoadLastColorImage();
    // Splits _bannerRecId, so it has to come after that preference has been read.
    BuildBannerBean();
}

UserData& UserData::Instance() { return engine::Engine::Current().GetService<UserData>(); }

void UserData::LoadLastColorImage()
{
    auto text = PlayerPrefs::GetString(kLastColorImage, "");
    if (!text.empty())
        _lastColorImage = Logic::Scripts::Home::Base::ImageItemBean::FromJson(text);
}

void UserData::BuildBannerBean()
{
    if (_bannerRecId.empty())
        return;
    // Split at the first comma only: the thumbnail URL may hold commas of its own.
    auto comma = _bannerRecId.find(',');
    // Without a comma there is no URL part, and no bean is built.
    if (comma == std::string::npos)
        return;
    // A record "17,a,b" gives the id "17" and the URL "a,b".
    _bannerPaintBean = std::make_shared<Logic::Scripts::V2::Banner::BannerBean>(
        _bannerRecId.substr(0, comma), 0, _bannerRecId.substr(comma + 1));
}

void UserData::SetHintCount(int value)
{
    _hintCount = value;
    PlayerPrefs::SetInt(kHintFreeCount, value);
}

void UserData::SetRateUs(bool value)
{
    _rateUs = value;
    PlayerPrefs::SetInt(kRateUs, value ? 1 : 0);
}

void UserData::SetRateStar(int value)
{
    _rateStar = value;
    PlayerPrefs::SetInt(kRateStar, value);
}

void UserData::SetRateUsDay(int value)
{
    _rateUsDay = value;
    PlayerPrefs::SetInt(kRateUsDay, value);
}

void UserData::SetLastColorImagBean(Logic::Scripts::Home::Base::ImageItemBeanPtr bean)
{
    _lastColorImage = std::move(bean);
    // Tests the member because the move has emptied the parameter. A null picture is stored as an
    // empty text, which LoadLastColorImage skips at the next start.
    PlayerPrefs::SetString(kLastColorImage, _lastColorImage ? _lastColorImage->ToJson() : "");
}

void UserData::SetHonorProgress(const std::string& value)
{
    if (value == _honorProgress)
        return;
    _honorProgress = value;
    PlayerPrefs::SetString(kHonorProgress, value);
}

void UserData::SetPicCount(int value)
{
    _picCount = value;
    PlayerPrefs::SetInt(kPicCount, value);
}

// Replaces the banner in memory only; the next start builds it again from the stored record id.
void UserData::SetBannerPaintBean(std::shared_ptr<Logic::Scripts::V2::Banner::BannerBean> bean)
{
    _bannerPaintBean = std::move(bean);
}

void UserData::SetBannerRecId(const std::string& value)
{
    // An unchanged text returns before BuildBannerBean, so a bean given through SetBannerPaintBean
    // stays in place.
    if (value == _bannerRecId)
        return;
    _bannerRecId = value;
    PlayerPrefs::SetString(kBannerRecId, value);
    BuildBannerBean();
}

void UserData::SetPaintBackCount(int value)
{
    _paintBackCount = value;
    PlayerPrefs::SetInt(kPaintBackCount, value);
}
