/*
 * Shows an interstitial only when ads are not removed, the pause is over and an ad is ready,
 * tested in that order.
 */
#include "ads/placements/InterstitialAdUtil.h"

#include "ads/placements/GameAdID.h"
#include "ads/placements/InterstitialPlacement.h"
#include "foundation/Log.h"
#include "services/ADInfo.h"
#include "services/StatusInfo.h"

using BaseFramework::Log;

bool InterstitialAdUtil::ShowInterAd(std::function<void()> closeAction)
{
    auto& info = ADInfo::Instance();
    if (info.isRemoveAds())
        return false;
    if (!info.isInterstitialReady()) {
        Log::I("Interstitial ad should not show frequently: {0}", StatusInfo::Instance().InterstitialTime);
        return false;
    }
    // This test also restarts a finished request, so a refused call prepares a later one.
    if (!InterstitialPlacement::IsCanShowAD(GameAdID::InterstitalLevel, "", true, true))
        return false;
    Log::I("Interstitial start show.......");
    auto placement = std::make_shared<InterstitialPlacement>(GameAdID::InterstitalLevel);
    placement->onAdShowFailed = [closeAction] {
        if (closeAction)
            closeAction();
    };
    placement->onAdClosed = [closeAction](const std::string&) {
        // The pause starts again before `closeAction`, so whatever that opens already finds the
        // interstitial not ready.
        ADInfo::Instance().SetIsInterstitialReady(false);
        if (closeAction)
            closeAction();
    };
    // The result is not needed: a show that fails here has already run `closeAction` through
    // onAdShowFailed.
    placement->ShowAD();
    return true;
}
