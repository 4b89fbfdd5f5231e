#pragma once
#include <functional>

// The interstitial shown when the colouring screen is left, at most once per pause
// (StatusInfo::InterstitialTime seconds since start-up or the last interstitial or rewarded
// video closed).
class InterstitialAdUtil {
public:
    // True when an ad shows; `closeAction` then runs when it closes or fails to show. On false
    // the caller goes on at once.
    static bool ShowInterAd(std::function<void()> closeAction);
};
