#pragma once
#include "ads/placements/AdPlacement.h"

// A full-screen ad at start-up. With ads removed a show reports success and shows nothing.
class SplashPlacement : public AdPlacement {
public:
    explicit SplashPlacement(std::string placementId);

    bool ShowAD() override;
    void OnAdShow(ADSDK::ADTask& task) override;
    void OnAdClosed(ADSDK::ADTask& task) override;
};
