#pragma once
#include "ads/placements/AdPlacement.h"

// A full-screen ad between screens. With ads removed a show reports success and shows nothing;
// each close is counted and the next ad requested.
class InterstitialPlacement : public AdPlacement {
public:
    explicit InterstitialPlacement(std::string placementId);

    bool ShowAD() override;
    void OnAdShow(ADSDK::ADTask& task) override;
    void OnAdClosed(ADSDK::ADTask& task) override;

    // The placement's readiness; when it is not ready and `bRequestIfFail`, a finished request
    // starts again. `adFrom` and `bSendAdCall` are not used.
    static bool IsCanShowAD(
        const std::string& placementId, const std::string& adFrom, bool bRequestIfFail, bool bSendAdCall);
};
