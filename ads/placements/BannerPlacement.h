#pragma once
#include "ads/placements/AdPlacement.h"

// The colouring screen's banner. With ads removed a show reports success and shows nothing.
class BannerPlacement : public AdPlacement {
public:
    explicit BannerPlacement(std::string placementId);

    bool ShowAD() override;
    void OnAdShow(ADSDK::ADTask& task) override;
};
