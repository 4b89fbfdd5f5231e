/*
 * Checks the ad state that outlives a screen: the pause between interstitials, the ads-removed
 * flag and show counters in ADInfo, and the unlocked pictures and watermarks in
 * ImageRewardManager. The pause is driven by moving the engine's real time. Stored values are
 * looked at both as raw PlayerPrefs keys and as what a freshly built object reads back, so
 * anything a test plants in the store must be there before that object is constructed.
 */
#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Log.h"
#include "services/ADInfo.h"
#include "services/ImageRewardManager.h"
#include "services/StatusInfo.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Logic::Scripts::Manger::ImageRewardManager;
using Type = ImageRewardManager::Type;

class AdStateTest : public testing_support::EngineFixture {
protected:
    // Real time of the run, in seconds since start-up, moved forward to `seconds`.
    void At(float seconds) { GetEngine().AdvanceRealTime(seconds - GetEngine().GetRealtimeSinceStartup()); }

    // The store closed and new objects made, as the next launch of the game makes them.
    ImageRewardManager RestartedRewards()
    {
        // The store is closed before the constructor runs, so the new manager has to load its
        // lists again. Instance() stays a separate object with its own lists.
        engine::PlayerPrefs::Close();
        return ImageRewardManager(GetEngine());
    }
    ADInfo RestartedInfo()
    {
        engine::PlayerPrefs::Close();
        return ADInfo(GetEngine());
    }
};

TEST_F(AdStateTest, InterstitialPauseRunsFromStartAndFromTheLastClose)
{
    auto& info = ADInfo::Instance();
    struct Step {
        float at;
        bool close; // an interstitial or rewarded video closes at this time
        bool ready;
    };
    // The pause is 200 s here. Counted from the start it ends at 200; the close at 250 moves the
    // end to 250 + 200 = 450. Half a second before either limit the answer is still no.
    const Step timeline[] = {
        { 0, false, false },
        { 199.5f, false, false },
        { 200, false, true },
        { 250, true, false },
        { 449.5f, false, false },
        { 450, false, true },
    };
    for (const auto& step : timeline) {
        SCOPED_TRACE(step.at);
        At(step.at);
        // The close comes before the check of the same step: at 250 the first pause is long over,
        // yet the answer is already no.
        if (step.close)
            info.SetIsInterstitialReady(false);
        EXPECT_EQ(info.isInterstitialReady(), step.ready);
    }
}

TEST_F(AdStateTest, InterstitialPauseTakesTheABTestDurationAndIgnoresSettingReady)
{
    auto& info = ADInfo::Instance();
    // Set after the ADInfo object was fetched and still followed, so the duration is not fixed
    // when that object is made.
    StatusInfo::Instance().InterstitialTime = 60;
    At(59);
    EXPECT_FALSE(info.isInterstitialReady());
    At(60);
    EXPECT_TRUE(info.isInterstitialReady());

    info.SetIsInterstitialReady(false);
    At(61);
    // The close at 60 puts the next ready time at 120. Passing true at 61 neither ends the pause
    // early nor restarts it, which would give 121.
    info.SetIsInterstitialReady(true);
    EXPECT_FALSE(info.isInterstitialReady());
    At(120);
    EXPECT_TRUE(info.isInterstitialReady());
}

TEST_F(AdStateTest, CountersAndFlagsAreStoredUnderTheirKeysAndSurviveARestart)
{
    {
        auto& info = ADInfo::Instance();
        info.SetIsRemoveAds(true);
        info.SetRewardVideoCount(info.rewardVideoCount() + 1);
        info.SetInterstitialCount(7);
        info.SetInterstitialShow(true);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsRemoveAds", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rewardVideoCount", -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("interstitialCOUNT", -1), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("interstitialShow", -1), 1);

    auto restarted = RestartedInfo();
    EXPECT_TRUE(restarted.isRemoveAds());
    EXPECT_EQ(restarted.rewardVideoCount(), 1);
    EXPECT_EQ(restarted.interstitialCount(), 7);
    EXPECT_TRUE(restarted.interstitialShow());
    // The pause is not stored: a new run waits from its own start.
    EXPECT_FALSE(restarted.isInterstitialReady());
}

TEST_F(AdStateTest, AStoredFlagCountsOnlyWhenItIsOne)
{
    engine::PlayerPrefs::SetInt("IsRemoveAds", 2);
    engine::PlayerPrefs::SetInt("interstitialShow", -1);
    auto info = RestartedInfo();
    EXPECT_FALSE(info.isRemoveAds());
    EXPECT_FALSE(info.interstitialShow());
    EXPECT_EQ(info.rewardVideoCount(), 0);
}

TEST_F(AdStateTest, UnlockedPicturesAndFreedWatermarksAreRememberedAcrossARestart)
{
    auto& rewards = ImageRewardManager::Instance();
    rewards.AddImageId("101", Type::Images);
    rewards.AddImageId("202", Type::Water);
    rewards.AddImageId("101", Type::Images);

    EXPECT_EQ(engine::PlayerPrefs::GetString("ImageRewardPre"), R"(["101","101"])");
    EXPECT_EQ(engine::PlayerPrefs::GetString("WaterRewardPre"), R"(["202"])");

    auto restarted = RestartedRewards();
    struct Case {
        const char* id;
        Type type;
        bool rewarded;
    };
    // Ids are matched whole and per kind: "10" is not found in "101", and "101" unlocks the
    // picture but not its watermark.
    const Case cases[] = {
        { "101", Type::Images, true },
        { "101", Type::Water, false },
        { "202", Type::Water, true },
        { "202", Type::Images, false },
        { "10", Type::Images, false },
        { "", Type::Images, false },
        // Any other kind has nothing to unlock.
        { "999", static_cast<Type>(5), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "/" + std::to_string(static_cast<int>(c.type)));
        EXPECT_EQ(restarted.IsReward(c.id, c.type), c.rewarded);
    }
}

TEST_F(AdStateTest, AnEmptyOrBrokenStoredListStartsEmptyAndTheFirstAdditionStoresIt)
{
    BaseFramework::Log::logVireoStack = true;
    struct Case {
        const char* stored;
        bool warned;
    };
    // An empty string and null count as an empty list without a warning. {} is valid JSON but not
    // a list, so it warns like the two texts that do not parse.
    const Case cases[] = { { "", false }, { "null", false }, { "[", true }, { "{}", true }, { R"(["a",)", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::LogCapture log;
        engine::PlayerPrefs::SetString("ImageRewardPre", c.stored);
        auto rewards = RestartedRewards();
        // Loading leaves the stored text alone; the first addition below replaces it with a valid
        // list.
        EXPECT_EQ(rewards.RewardImages(), c.stored);
        EXPECT_EQ(log.Contains("stored list ImageRewardPre is not a list of picture ids; it starts empty"), c.warned);
        EXPECT_FALSE(rewards.IsReward("a", Type::Images));
        rewards.AddImageId("7", Type::Images);
        EXPECT_EQ(engine::PlayerPrefs::GetString("ImageRewardPre"), R"(["7"])");
        EXPECT_TRUE(RestartedRewards().IsReward("7", Type::Images));
    }
    BaseFramework::Log::logVireoStack = false;
}

}
