/*
 * Adds the banner's own "AD" events to the shared show path: "tryToShow" for an attempt that
 * passes the ads-removed check, "show" once the SDK reports the banner shown.
 */
#include "ads/placements/BannerPlacement.h"

#include "services/ADInfo.h"
#include "services/Analyze.h"

using Logic::Base::Analyze;

BannerPlacement::BannerPlacement(std::string placementId)
    : AdPlacement(std::move(placementId))
{
    _adType = "banner";
}

bool BannerPlacement::ShowAD()
{
    if (ADInfo::Instance().isRemoveAds())
        return true;
    Analyze::TrackEvent("AD", "tryToShow", placementID);
    return AdPlacement::ShowAD();
}

void BannerPlacement::OnAdShow(ADSDK::ADTask& task)
{
    AdPlacement::OnAdShow(task);
    Analyze::TrackEvent("AD", "show", placementID);
}
