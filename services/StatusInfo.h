#pragma once
#include "engine/core/Forward.h"

#include <optional>
#include <string>

// Flags the screens share for one run; nothing here is stored.
class StatusInfo {
public:
    explicit StatusInfo(engine::Engine& engine);
    static StatusInfo& Instance();

    // List taps count only while no drag runs and the content has settled.
    bool CanItemClick() const;

    bool RewardUnlockImage = false;
    std::optional<std::string> ImageId;
    bool Dragging = false;
    float ClickEnableTime = 0; // real seconds since start-up; taps are ignored before it
    bool PaintItemSend = false;
    bool RateUsTodayShow = false;
    bool ShowImage = false;
    int InterstitialTime = 200; // seconds between interstitials
    bool DisableLocalAdConfig = false;

private:
    engine::Engine& _engine;
};
