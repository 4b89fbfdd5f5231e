/*
 * Wraps AdPlacement for a splash ad: a show is skipped when ads are removed, and a close asks for
 * the next ad once the base class has handled it.
 */
#include "ads/placements/SplashPlacement.h"

#include "ads/placements/GameAdManager.h"
#include "foundation/Log.h"
#include "services/ADInfo.h"

using BaseFramework::Log;

SplashPlacement::SplashPlacement(std::string placementId)
    : AdPlacement(std::move(placementId))
{
    _adType = "splash";
}

bool SplashPlacement::ShowAD()
{
    // Returns before the base class is reached, so no ad is started.
    if (ADInfo::Instance().isRemoveAds())
        return true;
    return AdPlacement::ShowAD();
}

void SplashPlacement::OnAdShow(ADSDK::ADTask& task)
{
    Log::I("[adui] placement = " + placementID + " OnAdShow!");
    AdPlacement::OnAdShow(task);
}

void SplashPlacement::OnAdClosed(ADSDK::ADTask& task)
{
    AdPlacement::OnAdClosed(task);
    Log::I("[adui] placement = " + placementID + " OnAdClosed finished!");
    GameAdManager::StartRequest(placementID);
}
