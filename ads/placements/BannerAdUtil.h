#pragma once

// The colouring screen's banner: on when its banner panel has slid in, off when the panels
// slide out and before the screen goes.
class BannerAdUtil {
public:
    static void ShowBannerAd();
    static void DestroyAd();
};
