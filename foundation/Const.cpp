/*
 * Supplies the values that can't be fixed at compile time. The debug flag is read again at each
 * call, so a change to it shows in the next result, and the strings are returned by value, so
 * callers own their copies.
 */
#include "foundation/Const.h"

#include "engine/core/Application.h"
#include "foundation/AppSetting.h"

namespace Const {

using Base::AppSetting::AppSetting;

int Value::PageSize() { return AppSetting::instance().debug ? 10 : 20; }

std::string Value::PersistentDataPath() { return engine::Application::GetPersistentDataPath().string(); }

std::string AD::AD_REWARD_UNIT_ID()
{
    const auto& setting = AppSetting::instance();
    return setting.debug ? setting.adRewardUnitIdDebug : setting.adRewardUnitId;
}

std::string AD::AD_INTER_UNIT_ID()
{
    const auto& setting = AppSetting::instance();
    return setting.debug ? setting.adInterUnitIdDebug : setting.adInterUnitId;
}

std::string AD::AD_BANNER_UNIT_ID()
{
    const auto& setting = AppSetting::instance();
    return setting.debug ? setting.adBannerUnitIdDebug : setting.adBannerUnitId;
}

}
