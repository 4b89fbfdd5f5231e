#include "ads/placements/BannerAdUtil.h"
#include "ads/placements/InterstitialAdUtil.h"
#include "services/StatusInfo.h"
#include "tests/ads/placements/PlacementFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace placements_test;

class AdHelpersTest : public PlacementFixture {
protected:
    // Leaves the colouring screen: "shown" or "went on" (the caller's own continuation), and
    // "closed" when the ad's close or failure hands back.
    void Leave()
    {
        bool shown = InterstitialAdUtil::ShowInterAd([this] { leaves.push_back("closed"); });
        leaves.push_back(shown ? "shown" : "went on");
    }

    std::vector<std::string> leaves;
};

TEST_F(AdHelpersTest, TheBannerShowsItselfOnceLoadedAndGoesWithTheScreen)
{
    auto& banner = Add("banner", ADType::Banner, { { "b1" } });
    BannerAdUtil::ShowBannerAd();
    EXPECT_TRUE(banner.IsAutoDisplay());
    EXPECT_FALSE(banner.IsAutoRequestWhenConsume());
    EXPECT_TRUE(log.Contains("Vireo Ads ShowBannerAd ...."));
    // Nothing was loaded: the show asked for a banner, which shows itself when it comes.
    EXPECT_EQ(viewLog, std::vector<std::string>({ "b1[0].StartRequest" }));
    Task(banner, "b1").Requested()->HandleOnAdLoaded("ok");
    EXPECT_EQ(viewLog.back(), "b1[0].ShowView");
    Shown(banner, "b1").HandleOnAdShow();
    EXPECT_TRUE(Sent("AD|tryToShow=banner"));
    EXPECT_TRUE(Sent("AD|show=banner"));

    events.clear();
    BannerAdUtil::DestroyAd();
    EXPECT_TRUE(log.Contains("Vireo Ads DestroyAd ...."));
    EXPECT_FALSE(banner.IsAutoDisplay());
    EXPECT_EQ(viewLog.back(), "b1[0].Destroy");
    // No listener is left: a late click reaches no screen.
    banner.Fire_OnAdClick(Task(banner, "b1"));
    EXPECT_TRUE(events.empty());
}

TEST_F(AdHelpersTest, TheBannerHelpersDoNothingWithoutABannerOrWithAdsRemoved)
{
    BannerAdUtil::ShowBannerAd();
    BannerAdUtil::DestroyAd();
    EXPECT_TRUE(log.Contains("Vireo Ads DestroyAd ...."));

    auto& banner = Add("banner", ADType::Banner, { { "b1" } });
    ADInfo::Instance().SetIsRemoveAds(true);
    BannerAdUtil::ShowBannerAd();
    EXPECT_FALSE(banner.IsAutoDisplay());
    EXPECT_TRUE(viewLog.empty());
    EXPECT_FALSE(log.Contains("Vireo Ads ShowBannerAd"));
}

TEST_F(AdHelpersTest, LeavingShowsAnInterstitialAtMostOncePerPause)
{
    auto& inter = Add("interstitial", ADType::Interstitial, { { "i1" } });
    Ready(inter, "i1");

    // The first 200 s of a run.
    GetEngine().AdvanceRealTime(199);
    Leave();
    EXPECT_TRUE(log.Contains("Interstitial ad should not show frequently: 200"));

    GetEngine().AdvanceRealTime(1);
    Leave();
    EXPECT_TRUE(log.Contains("Interstitial start show......."));
    Shown(inter, "i1").HandleOnAdShow();
    GetEngine().AdvanceRealTime(30);
    Shown(inter, "i1").HandleOnAdClosed("done");

    // Leaving again within 200 s of the close; the refill has loaded meanwhile.
    Task(inter, "i1").Requested()->HandleOnAdLoaded("ok");
    GetEngine().AdvanceRealTime(199);
    Leave();
    GetEngine().AdvanceRealTime(1);
    Leave();
    EXPECT_EQ(leaves, std::vector<std::string>({ "went on", "shown", "closed", "went on", "shown" }));
    EXPECT_EQ(ADInfo::Instance().interstitialCount(), 1);
}

TEST_F(AdHelpersTest, LeavingGoesOnAtOnceWhenNothingIsReadyAndAsksForAnAd)
{
    auto& inter = Add("interstitial", ADType::Interstitial, { { "i1" } });
    StatusInfo::Instance().InterstitialTime = 30;
    GetEngine().AdvanceRealTime(30);
    Leave();
    EXPECT_EQ(leaves, std::vector<std::string>({ "went on" }));
    EXPECT_EQ(Requests("i1"), 1);

    // Ads removed: no interstitial, ready or not.
    Task(inter, "i1").Requested()->HandleOnAdLoaded("ok");
    ADInfo::Instance().SetIsRemoveAds(true);
    Leave();
    EXPECT_EQ(leaves, std::vector<std::string>({ "went on", "went on" }));
    EXPECT_FALSE(inter.IsShowing());
}

}
