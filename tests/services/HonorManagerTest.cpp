/*
 * Checks how ticks reported under a key raise the counts of honors, how levels open and are
 * claimed, and how progress carries over to the next launch. The earlier tests feed a small
 * configuration straight to ParseData on a private manager. The later ones call LoadHonorConfig on
 * the shared instance and step the engine until the load has ended. Progress is stored outside the
 * manager, so a second manager made in the same test stands for the next launch and picks up what
 * the first one stored.
 */
#include "services/HonorManager.h"
#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AssetBundleManager.h"
#include "services/UserData.h"
#include "tests/support/EngineFixture.h"

#include <memory>

using Logic::Scripts::V2::Honor::Logic::HonorBean;
using Logic::Scripts::V2::Honor::Logic::HonorManager;
namespace PlayerPrefs = engine::PlayerPrefs;

namespace {

// Levels at 1, 5 and 10 with 1, 2 and 3 hints; "all2" counts the same thing as "all1".
const char* kConfig = R"([
  {"id":"login1","key":"login","icon":"i_login","title":"t","subTitle":"s","hasDot":1,"show":true,"operable":false,
   "levels":[{"level":"1","count":1,"reward":1},{"level":"2","count":5,"reward":2},{"level":"3","count":10,"reward":3}]},
  {"id":"hidden","key":"all","show":false,"levels":[{"level":"1","count":1,"reward":9}]},
  {"id":"all1","key":"all","show":true,
   "levels":[{"level":"1","count":1,"reward":1},{"level":"2","count":5,"reward":2},{"level":"3","count":10,"reward":3}]},
  {"id":"all2","key":"all","show":true,"levels":[{"level":"1","count":1,"reward":1}]}
])";

class HonorManagerTest : public testing_support::EngineFixture {
protected:
    // Start-up readies the bundle catalogue before anything loads from it.
    HonorManagerTest() { ResFramework::AssetBundleManager::Instance()->Init(nullptr); }

    // A fresh manager over the stored progress, as at a launch; the configuration arrives at once.
    std::unique_ptr<HonorManager> Launch(const std::vector<std::string>& ticksBeforeLoad = {})
    {
        auto manager = std::make_unique<HonorManager>(GetEngine());
        // These ticks reach a manager that has no beans yet, so it has to hold them until
        // ParseData brings the configuration.
        for (const auto& key : ticksBeforeLoad)
            manager->OnHonorTick(key);
        manager->ParseData(std::string(kConfig));
        // Set by hand because this path skips LoadHonorConfig, after which the later tests expect
        // the flag to be true.
        manager->Inited = true;
        return manager;
    }
    // Searches by id and not by key, since all1 and all2 share a key. The result is null for an id
    // without a bean, such as the entry that is not shown.
    static std::shared_ptr<HonorBean> Bean(const HonorManager& manager, const std::string& id)
    {
        for (const auto& bean : manager.GetHonorBeans())
            if (bean->id == id)
                return bean;
        return nullptr;
    }
    // What the honors screen does when the player claims a level.
    void Claim(HonorManager& manager, HonorBean& bean)
    {
        // Read before the level moves on, because CurrentReward answers for the level at
        // currLevel. For all1 at level 0 it gives 1; read after the increment it would give 2.
        int reward = bean.CurrentReward();
        ++bean.currLevel;
        // Called after the increment so that the manager works with the new level, the one a
        // relaunch has to read back.
        manager.Reward(bean);
        user().SetHintCount(user().HintCount() + reward);
    }
    UserData& user() { return UserData::Instance(); }
};

TEST_F(HonorManagerTest, TicksBeforeTheLoadAreAllKeptInOrder)
{
    // Both "all" ticks land on all1 and give 2, while "share" matches no key in kConfig and
    // changes no count.
    auto manager = Launch({ "login", "all", "all", "share" });
    EXPECT_EQ(Bean(*manager, "login1")->currCount, 1);
    EXPECT_EQ(Bean(*manager, "all1")->currCount, 2);
    EXPECT_EQ(Bean(*manager, "all2")->currCount, 0); // the first honor with a key takes its ticks
    EXPECT_TRUE(manager->CanReward);

    // This launch gets no ticks, so equal counts can come only from what the first manager stored.
    auto again = Launch();
    EXPECT_EQ(Bean(*again, "login1")->currCount, 1);
    EXPECT_EQ(Bean(*again, "all1")->currCount, 2);
}

TEST_F(HonorManagerTest, FirstLoadStoresOneRecordPerShownHonor)
{
    auto manager = Launch();
    // The text is compared whole, so field order and the lack of spaces count too. Records follow
    // the order of the configuration, leave out the entry with show set to false, and start with
    // showLevel at -1.
    EXPECT_EQ(PlayerPrefs::GetString("HonorProgress"),
        R"([{"id":"login1","key":"login","currLevel":0,"currCount":0,"showLevel":-1},)"
        R"({"id":"all1","key":"all","currLevel":0,"currCount":0,"showLevel":-1},)"
        R"({"id":"all2","key":"all","currLevel":0,"currCount":0,"showLevel":-1}])");
    EXPECT_EQ(manager->GetHonorBeans().size(), 3u);
    EXPECT_FALSE(manager->CanReward);
}

TEST_F(HonorManagerTest, LevelsOpenAtTheirThresholdsAndEndAtTheLast)
{
    auto manager = Launch();
    auto bean = Bean(*manager, "all1");
    // Within a step the ticks come first, then the check of canReward, then the claim if there is
    // one, and levelAfter is compared last.
    struct Step {
        int ticks; // before the check
        bool canReward;
        bool claim;
        int levelAfter;
    };
    // Ticks add up over the steps to 0, 1, 4, 5 and 10, against thresholds of 1, 5 and 10. A claim
    // does not reset the count, so the last level needs just 5 more ticks after the second.
    const Step steps[] = {
        { 0, false, false, 0 },
        { 1, true, true, 1 },
        { 3, false, false, 1 }, // 4 of 5
        { 1, true, true, 2 },
        { 5, true, true, 3 },
    };
    int hints = user().HintCount();
    for (const auto& step : steps) {
        for (int i = 0; i < step.ticks; ++i)
            manager->OnHonorTick("all");
        EXPECT_EQ(bean->CanReward(), step.canReward);
        // Only all1 receives ticks here, so the manager's flag has to agree with this one bean at
        // every step.
        EXPECT_EQ(manager->CanReward, step.canReward);
        if (step.claim)
            Claim(*manager, *bean);
        EXPECT_EQ(bean->currLevel, step.levelAfter);
    }
    EXPECT_EQ(user().HintCount(), hints + 1 + 2 + 3);
    EXPECT_TRUE(bean->End());
    EXPECT_FALSE(bean->CanReward());
    // currLevel is now 3, one past the last index, and target and reward still answer from the
    // last level.
    EXPECT_EQ(bean->CurrentTarget(), 10);
    EXPECT_EQ(bean->CurrentReward(), 3);
    // Three levels were claimed on one honor, so the count is of levels; counting finished honors
    // would give 1.
    EXPECT_EQ(manager->HonorReachCount(), 3);
}

TEST_F(HonorManagerTest, ProgressBelongsToItsHonorByIdNotByKey)
{
    // A record of a honor that is no longer shown, with the same key, stored first.
    PlayerPrefs::SetString("HonorProgress",
        R"([{"id":"hidden","key":"all","currLevel":0,"currCount":0,"showLevel":-1},)"
        R"({"id":"all1","key":"all","currLevel":0,"currCount":0,"showLevel":-1}])");
    {
        // The tick has to reach the record of all1. Matched by key it could land on the hidden
        // record stored before it, and the claim would be missing at the next launch. The block
        // ends this manager first, so the relaunch depends on stored progress alone.
        auto manager = Launch();
        manager->OnHonorTick("all");
        auto bean = Bean(*manager, "all1");
        ASSERT_TRUE(bean->CanReward());
        Claim(*manager, *bean);
    }
    EXPECT_EQ(user().HintCount(), 3 + 1);

    auto relaunched = Launch();
    auto bean = Bean(*relaunched, "all1");
    EXPECT_EQ(bean->currCount, 1);
    EXPECT_EQ(bean->currLevel, 1);
    EXPECT_FALSE(bean->CanReward()); // the claimed level cannot be claimed again
    EXPECT_FALSE(relaunched->CanReward);
    auto hidden = relaunched->FindProgressById("hidden");
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->currCount, 0); // kept, untouched
    // The three shown honors plus the hidden record: a stored record is not dropped because its
    // honor is no longer shown.
    EXPECT_EQ(relaunched->HonorProgresses().size(), 4u);
}

TEST_F(HonorManagerTest, BadConfigurationOrProgressLeavesTheGameRunning)
{
    struct Case {
        const char* name;
        std::optional<std::string> config;
        const char* log;
    };
    // A missing and an empty configuration share one message, broken and mistyped JSON the other.
    // The last text is valid JSON, but its count is a string where a number is needed.
    const Case cases[] = {
        { "missing", std::nullopt, "Parse Honor data empty" },
        { "empty", std::string(), "Parse Honor data empty" },
        { "not json", std::string("[{"), "Parse Honor data error" },
        { "wrong type", std::string(R"([{"id":"x","levels":[{"count":"many"}]}])"), "Parse Honor data error" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a message logged by one case cannot satisfy the next.
        engine::LogCapture log;
        HonorManager manager(GetEngine());
        manager.ParseData(c.config);
        manager.Inited = true;
        // With no beans loaded the tick has nothing to count on, and it must not turn CanReward
        // on.
        manager.OnHonorTick("all");
        EXPECT_TRUE(manager.GetHonorBeans().empty());
        EXPECT_FALSE(manager.CanReward);
        EXPECT_TRUE(log.Contains(c.log)) << log.Text();
    }

    PlayerPrefs::SetString("HonorProgress", "{not a list");
    // The broken text goes into both stores, so neither can supply a readable list and the manager
    // has to build its three records afresh.
    UserData::Instance().SetHonorProgress("{not a list");
    auto manager = Launch();
    EXPECT_EQ(manager->HonorProgresses().size(), 3u);
    EXPECT_NE(PlayerPrefs::GetString("HonorProgress"), "{not a list");
}

}

#include "engine/gfx/Sprite.h"
#include "services/SpriteManager.h"

namespace {

TEST_F(HonorManagerTest, PackagedConfigurationLoadsAFrameLaterWithTheWaitingTicks)
{
    auto& manager = HonorManager::Instance();
    manager.OnHonorTick("login"); // the day's first run
    // One call carries several keys, and each counts for its own honor: "1" and "all" both end at
    // 1.
    manager.OnHonorTick(std::vector<std::string> { "1", "all" }); // a picture finished meanwhile
    bool loaded = false;
    manager.LoadHonorConfig([&] { loaded = true; });
    EXPECT_FALSE(manager.Inited);
    Step(4); // the bundle, then its asset, each a frame later
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(manager.Inited);
    // An ASSERT, because the lookups below are dereferenced without a check.
    ASSERT_EQ(manager.GetHonorBeans().size(), 6u);
    EXPECT_EQ(manager.FindHonorBean("login")->currCount, 1);
    EXPECT_EQ(manager.FindHonorBean("all")->currCount, 1);
    EXPECT_EQ(manager.FindHonorBean("1")->currCount, 1);
    EXPECT_EQ(manager.FindHonorBean("share")->currCount, 0);
    EXPECT_TRUE(manager.CanReward);
}

TEST_F(HonorManagerTest, HonorIconsComeFromThePackagedAtlas)
{
    using Logic::Scripts::Manger::SpriteManager;
    auto& sprites = SpriteManager::Instance();
    EXPECT_FALSE(sprites.GetHonorSprite("honor_all")); // not loaded yet
    sprites.LoadSpriteHonor();
    HonorManager::Instance().LoadHonorConfig();
    Step(4);
    // Without this check an empty list would skip the loop, and the test would pass without
    // looking at a single icon.
    ASSERT_FALSE(HonorManager::Instance().GetHonorBeans().empty());
    for (const auto& bean : HonorManager::Instance().GetHonorBeans()) {
        SCOPED_TRACE(bean->icon);
        EXPECT_TRUE(sprites.GetHonorSprite(bean->icon));
        EXPECT_TRUE(sprites.GetHonorSprite(bean->icon + "_gray"));
    }
    EXPECT_FALSE(sprites.GetHonorSprite("no_such_icon"));
    EXPECT_FALSE(sprites.GetSprite("honor_login_x", SpriteManager::SpriteType::Common));
}

}

#include "engine/core/Application.h"

namespace {

TEST_F(HonorManagerTest, MissingConfigurationBundleStillFinishesTheLoad)
{
    // Kept so that it can be put back: the path is shared by the whole application, and a later
    // test that loads packaged bundles would otherwise look in the wrong folder.
    auto packaged = engine::Application::GetStreamingAssetsPath();
    engine::Application::SetStreamingAssetsPath(DataPath());
    engine::LogCapture log;
    bool loaded = false;
    HonorManager::Instance().LoadHonorConfig([&] { loaded = true; });
    Step(4);
    engine::Application::SetStreamingAssetsPath(packaged);
    // The callback and Inited have to come even when nothing could be loaded, or code waiting for
    // the load would wait forever.
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(HonorManager::Instance().Inited);
    EXPECT_TRUE(log.Contains("Parse Honor data empty")) << log.Text();
}

}
