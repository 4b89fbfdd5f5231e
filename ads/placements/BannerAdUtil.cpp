/*
 * Switches the banner on and off through its group set, and does nothing when the ad manager has
 * no banner placement. Turning it off does not depend on whether ads were removed.
 */
#include "ads/placements/BannerAdUtil.h"

#include "ads/core/IADGroupSet.h"
#include "ads/placements/BannerPlacement.h"
#include "ads/placements/GameAdID.h"
#include "ads/placements/GameAdManager.h"
#include "engine/core/Debug.h"
#include "services/ADInfo.h"

void BannerAdUtil::ShowBannerAd()
{
    if (ADInfo::Instance().isRemoveAds())
        return;
    auto* groupSet = GameAdManager::GetGroupSet(GameAdID::BannerGame);
    if (!groupSet)
        return;
    // The banner shows itself whenever a unit loads, and a shown banner is not asked for again.
    groupSet->SetAutoDisplay(true);
    groupSet->SetAutoRequestWhenConsume(false);
    engine::Debug::Log("Vireo Ads ShowBannerAd ....");
    std::make_shared<BannerPlacement>(GameAdID::BannerGame)->ShowAD();
}

void BannerAdUtil::DestroyAd()
{
    engine::Debug::Log("Vireo Ads DestroyAd ....");
    auto* groupSet = GameAdManager::GetGroupSet(GameAdID::BannerGame);
    if (!groupSet)
        return;
    // Automatic display goes off first so that a late load does not bring the banner back. The
    // notify is removed before the close, so the placement does not hear it.
    groupSet->SetAutoDisplay(false);
    groupSet->SetAutoRequestWhenConsume(false);
    GameAdManager::RemoveNotify(GameAdID::BannerGame);
    GameAdManager::CloseAD(GameAdID::BannerGame);
}
