#pragma once
#include <string>

// The game's placements, as the ad configuration names them.
struct GameAdID {
    static inline const std::string BannerGame = "banner";
    static inline const std::string RewardGame = "reward";
    static inline const std::string InterstitalLevel = "interstitial";
    static inline const std::string Splash = "splash";
};
