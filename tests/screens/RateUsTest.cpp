#include "screens/RateUs.h"
#include "picturefiles/PluginHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/AppSetting.h"
#include "foundation/Localization.h"
#include "host/PictureHelpers.h"
#include "host/SystemStandIns.h"
#include "screens/HomeManager.h"
#include "screens/RateStars.h"
#include "services/PlayerDataManager.h"
#include "services/QuellAnalytics.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector2;
using testing::ElementsAre;
namespace PlayerPrefs = engine::PlayerPrefs;

namespace {

constexpr const char* kAppId = "com.example.colour";

// The rule alone: the player data as a day's returns leave it.
class NeedShowRateUsTest : public testing_support::EngineFixture { };

// The table shows two regimes. Unrated players are asked at any return from the second on. After
// one to three stars the prompt is due at a single return, number 5 minus the stars, and only on
// the stored day.
TEST_F(NeedShowRateUsTest, AsksFromTheSecondReturnAndOnlyOnThePostponedDay)
{
    struct Case {
        const char* name;
        int paintBackCount;
        int rateStar;
        // The login day a low rating postponed the prompt to; 0 means nothing is postponed.
        int rateUsDay;
        int loginDay;
        // Set once a five-star rating has led to the store, which ends the prompts for good.
        bool rateUs;
        // Overrides a return that would otherwise be due.
        bool shownThisRun;
        bool expected;
    };
    // Example: two stars with day 6 stored give 5 - 2 = 3, so on day 6 returns 2 and 4 stay silent
    // and 3 asks, while on day 7 the same third return no longer does.
    const Case cases[] = {
        { "first return of a day", 1, 0, 0, 3, false, false, false },
        { "second return, never rated", 2, 0, 0, 3, false, false, true },
        { "tenth return, never rated", 10, 0, 0, 3, false, false, true },
        { "already shown in this run", 2, 0, 0, 3, false, true, false },
        { "went to the store page", 2, 5, 0, 3, true, false, false },
        { "closed without rating: asks again", 3, 0, 0, 4, false, false, true },
        // Two stars on login day 5 postpone the prompt to day 6, at the third return.
        { "2 stars, same day", 3, 2, 6, 5, false, false, false },
        { "2 stars, next day, second return", 2, 2, 6, 6, false, false, false },
        { "2 stars, next day, third return", 3, 2, 6, 6, false, false, true },
        { "2 stars, next day, fourth return", 4, 2, 6, 6, false, false, false },
        { "2 stars, the day after: never again", 3, 2, 6, 7, false, false, false },
        { "1 star: the fourth return", 4, 1, 6, 6, false, false, true },
        { "1 star: not the third", 3, 1, 6, 6, false, false, false },
        { "3 stars: the second return", 2, 3, 6, 6, false, false, true },
        { "3 stars: still not the first", 1, 3, 6, 6, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes all six inputs, so no row depends on the one before it.
        auto& user = PlayerDataManager::userdata();
        user.SetPaintBackCount(c.paintBackCount);
        user.SetRateStar(c.rateStar);
        user.SetRateUsDay(c.rateUsDay);
        user.SetRateUs(c.rateUs);
        PlayerDataManager::timeInfo().SetLoginDayCount(c.loginDay);
        PlayerDataManager::statusInfo().RateUsTodayShow = c.shownThisRun;
        EXPECT_EQ(HomeManager::NeedShowRateUs(), c.expected);
    }
}

// The home object on a 1080 x 1920 overlay canvas at one pixel per unit, the system stand-ins
// on the Java bridge with its recording on, and analytics going to the UMeng stand-in and to
// the event tracker, whose debug mode logs each event instead of sending it.
class RateUsTest : public testing_support::EngineFixture {
protected:
    RateUsTest()
    {
        engine::Screen::SetSize(1080, 1920);
        engine::Application::SetIdentifier(kAppId);
        auto& java = engine::JavaRuntime::Get();
        java.Reset();
        host::RegisterSystemStandIns();
        umeng = host::RegisterPictureHelpers();
        // The store page is shared by the whole process and may still list pages opened by an
        // earlier test.
        host::StorePage::Get().Clear();
        Logic::ColorLib::Plugins::PluginHelper::Instance().Init();
        // Recording starts after the plugin set-up, so calls made by that set-up don't show up in
        // the tests.
        java.StartRecording();

        auto setting = std::make_shared<Base::AppSetting::AppSetting>();
        setting->debug = true;
        Base::AppSetting::AppSetting::SetInstance(setting);
        QAnalyze::QuellAnalytics::Instance().Init("http://127.0.0.1:9/track", "app-7", "k3y-for-tests-16");

        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* homeObject = GameObject::CreateUI("Home", canvas);
        // Anchors from 0 to 1 stretch the home object over the whole canvas.
        homeObject->GetRectTransform()->SetAnchorMin({ 0, 0 });
        homeObject->GetRectTransform()->SetAnchorMax({ 1, 1 });
        home = homeObject->AddComponent<HomeManager>();
        // The low-rating test expects day 6 to be stored, which is this day plus one.
        PlayerDataManager::timeInfo().SetLoginDayCount(5);
    }
    ~RateUsTest() override
    {
        Base::AppSetting::AppSetting::SetInstance(nullptr);
        BaseFramework::Localization::Instance()->ResetForTests();
        engine::JavaRuntime::Get().Reset();
        engine::Application::SetIdentifier("");
    }

    // Counts one more return from colouring, as the home screen does, and asks.
    bool ReturnFromColouring()
    {
        auto& user = PlayerDataManager::userdata();
        // The count rises before the question is asked, so a test that sets it to 1 gets the
        // second return, and with it the dialog, from its first call.
        user.SetPaintBackCount(user.PaintBackCount() + 1);
        return home->ShowRateIfNeed();
    }
    // Looked up afresh on each call, because the dialog is destroyed some time after closing. A
    // hidden dialog is still found; null means it was never created or is gone.
    GameObject* Dialog() const { return home->GetGameObject()->Find("RateUs"); }
    static Vector2 CentreOf(GameObject* object)
    {
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre. On this overlay
        // canvas at one pixel per unit it can serve directly as a touch position.
        auto corners = object->GetRectTransform()->GetWorldCorners();
        return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    }
    // The path is relative to the dialog, which must exist. If the target is missing, the
    // assertion leaves only this helper and the test goes on.
    void Tap(const char* path)
    {
        auto* target = Dialog()->Find(path);
        ASSERT_NE(target, nullptr) << path;
        touches.Tap(CentreOf(target));
    }
    // How many stars a player sees lit, and whether a fade is half-way.
    int LitStars()
    {
        // Call it only once fades have ended: a star at any other alpha fails the expectation and
        // counts as unlit.
        int lit = 0;
        for (int i = 0; i < 5; ++i) {
            float alpha = Dialog()
                              ->Find("Content/RateStars/Star" + std::to_string(i) + "/Selected")
                              ->GetComponent<engine::ui::Image>()
                              ->GetAlpha();
            EXPECT_TRUE(alpha == 0 || alpha == 1) << "star " << i << " still fading: " << alpha;
            lit += alpha == 1 ? 1 : 0;
        }
        return lit;
    }
    std::vector<std::string> UMengEvents() const
    {
        std::vector<std::string> lines;
        for (const auto& event : umeng->GetEvents()) {
            // Attributes follow the label without a separator, so an empty label with the
            // attribute rate=5 reads "RateUs|rate=5".
            std::string line = event.key + "|" + event.label;
            for (const auto& [key, value] : event.attributes)
                line += key + "=" + value;
            lines.push_back(line);
        }
        return lines;
    }
    static std::vector<std::string> StoreCalls()
    {
        std::vector<std::string> calls;
        // The recording covers other classes too, so only calls to the store helper are kept.
        for (const auto& call : engine::JavaRuntime::Get().GetRecordedCalls())
            if (call.className == RateUs::kStoreHelperClass)
                calls.push_back(call.text);
        return calls;
    }
    // Recorded calls spell out their activity argument in this form, so expected texts can be
    // built with it.
    static std::string ActivityText() { return engine::GetJavaCurrentActivity()->Describe(); }
    static std::vector<int> StoredRating()
    {
        // Reads the preferences directly, with -1 for a key that was never written, which keeps
        // that apart from a stored 0.
        return { PlayerPrefs::GetInt("RateUs", -1), PlayerPrefs::GetInt("RateStar", -1),
            PlayerPrefs::GetInt("RateUsDay", -1) };
    }

    HomeManager* home = nullptr;
    std::shared_ptr<host::PictureHelperRecord> umeng;
    engine::ScriptedTouches touches { GetEngine() };
};

TEST_F(RateUsTest, SecondReturnOpensTheDialogOnceWithItsText)
{
    // The quotes keep the comma inside one field. The table must be loaded before the dialog opens
    // and picks its text.
    BaseFramework::Localization::Instance()->Init("rate_us,\"Rate our colours, please\"", "en");
    EXPECT_FALSE(ReturnFromColouring());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(UMengEvents().empty());

    EXPECT_TRUE(ReturnFromColouring());
    ASSERT_NE(Dialog(), nullptr) << "created under the home object";
    EXPECT_TRUE(PlayerDataManager::statusInfo().RateUsTodayShow);
    EXPECT_EQ(Dialog()->Find("Content/Desc")->GetComponent<engine::ui::Text>()->GetText(), "Rate our colours, please");
    EXPECT_THAT(UMengEvents(), ElementsAre("RateUs|show"));

    EXPECT_FALSE(ReturnFromColouring()) << "once per run";
    // One child means the refused return did not create a second dialog.
    EXPECT_EQ(home->GetGameObject()->GetTransform()->GetChildCount(), 1);
}

TEST_F(RateUsTest, TextFallsBackToTheDefaultWithTwoBlanks)
{
    PlayerDataManager::userdata().SetPaintBackCount(1);
    // No localisation table is loaded in this test, so the lookup has nothing to offer and the
    // built-in text appears.
    ASSERT_TRUE(ReturnFromColouring());
    EXPECT_EQ(Dialog()->Find("Content/Desc")->GetComponent<engine::ui::Text>()->GetText(),
        "Please take a moment to  rate us, Thanks!");
}

TEST_F(RateUsTest, FiveStarsOpenTheStorePageAndEndThePrompts)
{
    PlayerDataManager::userdata().SetPaintBackCount(1);
    ASSERT_TRUE(ReturnFromColouring());
    StepSeconds(0.6f); // the dialog grows open
    engine::LogCapture log;
    Tap("Content/RateStars/Star4");

    // Checked straight after the tap: the store opens at once and doesn't wait for the dialog to
    // close.
    EXPECT_THAT(StoreCalls(),
        ElementsAre("cobalt.vy.utils.StoreHelper.launchAppDetail(" + ActivityText() + ", \"" + kAppId + "\")"));
    EXPECT_THAT(host::StorePage::Get().GetOpened(), ElementsAre(kAppId));
    EXPECT_EQ(StoredRating(), (std::vector<int> { 1, 5, -1 })) << "no day stored";
    EXPECT_THAT(UMengEvents(), ElementsAre("RateUs|show", "RateUs|rate=5"));
    EXPECT_TRUE(log.Contains("rateUrl:"));

    // It closes 0.5 s later, shrinks for 0.25 s, then is hidden and gone 3 s after that.
    StepSeconds(0.4f);
    EXPECT_TRUE(log.Contains("debug mode , drop RateUs rate = 5")) << "also to the event tracker\n" << log.Text();
    EXPECT_EQ(LitStars(), 5);
    // At 0.4 s the closing delay of 0.5 s is still running, so the dialog keeps its full size.
    EXPECT_NEAR(Dialog()->GetTransform()->Find("Content")->GetLocalScale().x, 1, 1e-4);
    // Now 0.85 s after the tap, past 0.5 + 0.25 = 0.75 s, so it is hidden. Removal is due at 3.75
    // s: the next checks fall at 3.55 s, where it still exists, and at 3.95 s, where it is gone.
    StepSeconds(0.45f);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsActiveInHierarchy());
    StepSeconds(2.7f);
    EXPECT_NE(Dialog(), nullptr);
    StepSeconds(0.4f);
    EXPECT_EQ(Dialog(), nullptr);

    // Not in a later run either, whatever the returns.
    PlayerDataManager::statusInfo().RateUsTodayShow = false;
    // Six returns from zero pass all the counts at which an unrated or low rating could ask.
    PlayerDataManager::userdata().SetPaintBackCount(0);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(ReturnFromColouring());
}

TEST_F(RateUsTest, LowRatingPostponesToTheNextLoginDayWithoutTheStore)
{
    struct Case {
        int star; // tapped index
        int returnThatAsksAgain;
    };
    // Index 0 is one star, so the pairs follow 5 minus the stars: 4, 3 and 2.
    for (const Case c : { Case { 0, 4 }, Case { 1, 3 }, Case { 2, 2 } }) {
        SCOPED_TRACE(c.star + 1);
        PlayerDataManager::statusInfo().RateUsTodayShow = false;
        PlayerDataManager::timeInfo().SetLoginDayCount(5);
        // From the second round on, the previous rating and its day 6 are still stored. Clearing
        // the day is enough to make the second return ask again, although the old star count
        // remains.
        PlayerDataManager::userdata().SetRateUsDay(0);
        PlayerDataManager::userdata().SetPaintBackCount(1);
        ASSERT_TRUE(ReturnFromColouring());
        StepSeconds(0.6f);
        Tap(("Content/RateStars/Star" + std::to_string(c.star)).c_str());

        EXPECT_TRUE(StoreCalls().empty());
        EXPECT_EQ(StoredRating(), (std::vector<int> { -1, c.star + 1, 6 })) << "RateUs never written";
        // Events pile up over the rounds, so only the last one is compared.
        EXPECT_EQ(UMengEvents().back(), "RateUs|rate=" + std::to_string(c.star + 1));
        // At 0.1 s the dialog is still up. The next two checks come at 0.5 s, past 0.2 + 0.25 =
        // 0.45 s, and at 3.6 s, past the removal at 3.45 s.
        StepSeconds(0.1f);
        EXPECT_TRUE(Dialog()->IsActiveInHierarchy());
        StepSeconds(0.4f); // closes 0.2 s after the tap and shrinks for 0.25 s
        EXPECT_FALSE(Dialog()->IsActiveInHierarchy());
        StepSeconds(3.1f);
        EXPECT_EQ(Dialog(), nullptr);

        // The next run, on login day 6.
        PlayerDataManager::statusInfo().RateUsTodayShow = false;
        PlayerDataManager::timeInfo().SetLoginDayCount(6);
        PlayerDataManager::userdata().SetPaintBackCount(0);
        // For one star, returns 1 to 3 must stay silent and the fourth, below, must ask.
        for (int back = 1; back < c.returnThatAsksAgain; ++back)
            EXPECT_FALSE(ReturnFromColouring()) << "return " << back;
        EXPECT_TRUE(ReturnFromColouring());
        // Removed at once, so that in the next round Dialog() can't find this one instead of the
        // new one.
        engine::Object::DestroyImmediate(Dialog());
    }
}

TEST_F(RateUsTest, CloseButtonLeavesTheRatingUntouched)
{
    PlayerDataManager::userdata().SetPaintBackCount(1);
    ASSERT_TRUE(ReturnFromColouring());
    StepSeconds(0.6f);
    Tap("Content/Close");
    // Closing by the button has no delay before the 0.25 s shrink, so 0.3 s is enough.
    StepSeconds(0.3f);
    EXPECT_FALSE(Dialog()->IsActiveInHierarchy());
    EXPECT_EQ(StoredRating(), (std::vector<int> { -1, -1, -1 }));
    EXPECT_TRUE(StoreCalls().empty());
    EXPECT_THAT(UMengEvents(), ElementsAre("RateUs|show"));
}

TEST_F(RateUsTest, StarsCycleUntilTappedAndTheFirstStepHoldsOneSecond)
{
    PlayerDataManager::userdata().SetPaintBackCount(1);
    ASSERT_TRUE(ReturnFromColouring());
    // Sampled between the 0.5 s steps, once each fade of 0.2 s has ended.
    std::vector<int> seen;
    // Samples fall at 0.25 s, 0.75 s, 1.25 s and so on. The first star lights at 1 s, hence two
    // zeros at the start, while the later zero lasts one 0.5 s step and is seen once.
    StepSeconds(0.25f);
    for (int i = 0; i < 9; ++i) {
        seen.push_back(LitStars());
        StepSeconds(0.5f);
    }
    EXPECT_THAT(seen, ElementsAre(0, 0, 1, 2, 3, 4, 5, 0, 1));

    // A star fades on in 0.2 s.
    Tap("Content/RateStars/Star2");
    // The loop ends at 4.75 s with two stars lit, so the tapped third star starts dark and is
    // about half-way through its fade here.
    StepSeconds(0.1f);
    auto* third = Dialog()->Find("Content/RateStars/Star2/Selected")->GetComponent<engine::ui::Image>();
    EXPECT_GT(third->GetAlpha(), 0.2f);
    EXPECT_LT(third->GetAlpha(), 0.8f);
    StepSeconds(0.15f);
    EXPECT_EQ(LitStars(), 3);
    // That makes 2.25 s after the tap: the dialog is hidden by now but not yet removed, so its
    // stars can still be read.
    StepSeconds(2);
    EXPECT_EQ(LitStars(), 3) << "the cycle stopped";
}

}
