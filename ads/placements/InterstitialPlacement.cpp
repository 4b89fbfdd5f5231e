/*
 * Puts an ads-removed check in front of the shared show path and keeps the cycle going after it: a
 * close is passed to the game, counted, and followed by a new request.
 */
#include "ads/placements/InterstitialPlacement.h"

#include "ads/placements/GameAdManager.h"
#include "foundation/Log.h"
#include "services/ADInfo.h"

using BaseFramework::Log;

InterstitialPlacement::InterstitialPlacement(std::string placementId)
    : AdPlacement(std::move(placementId))
{
    _adType = "interstitial";
}

bool InterstitialPlacement::ShowAD()
{
    if (ADInfo::Instance().isRemoveAds())
        return true;
    return AdPlacement::ShowAD();
}

void InterstitialPlacement::OnAdShow(ADSDK::ADTask& task)
{
    Log::I("[adui] placement = " + placementID + " OnAdShow!");
    AdPlacement::OnAdShow(task);
}

void InterstitialPlacement::OnAdClosed(ADSDK::ADTask& task)
{
    // The game's callback runs in here, before the count goes up: with 4 closes so far, onAdClosed
    // still reads 4 and the count becomes 5 afterwards.
    AdPlacement::OnAdClosed(task);
    auto& info = ADInfo::Instance();
    info.SetInterstitialCount(info.interstitialCount() + 1);
    Log::I("[adui] placement = " + placementID + " OnAdClosed finished!");
    GameAdManager::StartRequest(placementID);
}

bool InterstitialPlacement::IsCanShowAD(const std::string& placementId, const std::string&, bool bRequestIfFail, bool)
{
    return IsReadyOrRequest(placementId, bRequestIfFail);
}
