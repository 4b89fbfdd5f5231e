/*
 * Opens the ad loading dialog on a placement that holds one ad unit and follows it from waiting to
 * its end: the countdown runs out, the video arrives in time, the player closes it, or the player
 * watches. Each test opens the dialog first, then passes seconds or frames, and then reads its
 * texts, button and spinner, because the dialog changes as time advances. Its verdicts come back
 * through one callback that appends strings to a list, and comparing that whole list catches an
 * extra report as well as a missing one.
 */
#include "ads/placements/LoadAD.h"
#include "ads/placements/LoadADTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/CountdownCounter.h"
#include "services/StatusInfo.h"
#include "tests/ads/placements/PlacementFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace placements_test;

class LoadADTest : public PlacementFixture {
protected:
    LoadADTest()
        : reward(Add("reward", ADType::Reward, { { "r1" } }))
    {
        // Open finds the dialog by the name "LoadAD", so the template has to be registered before
        // a test can instantiate it.
        LoadADTemplate::Register();
    }

    LoadAD* Open()
    {
        root = GetEngine().Instantiate("LoadAD");
        auto* dialog = root->GetComponent<LoadAD>();
        // Both flags are folded into one string: go with a reward gives "go+rewarded", while
        // neither gives "stay".
        dialog->OnRewardAction = [this](bool go, bool rewarded) {
            actions.push_back(std::string(go ? "go" : "stay") + (rewarded ? "+rewarded" : ""));
        };
        return dialog;
    }
    bool Greyed() const
    {
        auto colour = dialog->button->GetGameObject()->GetComponent<engine::ui::Image>()->GetColor();
        // Equal channels count as grey, so plain white would pass too; the enabled button
        // therefore needs a colour with unequal channels.
        return colour.r == colour.g && colour.g == colour.b;
    }
    bool Counting() const { return CountdownCounter::Instance()->HasCounter(LoadAD::Key); }
    bool DialogGone() { return !handle; }

    ADGroupSet& reward;
    engine::GameObject* root = nullptr;
    LoadAD* dialog = nullptr;
    // DialogGone reads this instead of the raw pointer, which dangles once the dialog is
    // destroyed. An unset handle also reads as gone, so a test assigns it right after opening.
    engine::Handle<LoadAD> handle;
    std::vector<std::string> actions;
};

TEST_F(LoadADTest, CountsDownTenSecondsThenOffersToContinueWithoutTheVideo)
{
    dialog = Open();
    handle = dialog;
    // The text before any second has passed is the first entry, so ten ticks give eleven entries,
    // "10" down to "0".
    std::vector<std::string> shown = { dialog->countDownText->GetText() };
    EXPECT_EQ(dialog->descText->GetText(), "Reward video is loading...");
    EXPECT_FALSE(dialog->button->GetInteractable());
    EXPECT_TRUE(Greyed());
    EXPECT_EQ(Requests("r1"), 1);

    for (int second = 1; second <= 10; ++second) {
        PassSeconds(1);
        shown.push_back(dialog->countDownText->GetText());
        // The counter is removed on the tenth tick, so it is expected to exist after seconds 1 to
        // 9 only.
        if (second < 10) {
            EXPECT_TRUE(Counting());
        }
    }
    EXPECT_EQ(shown, std::vector<std::string>({ "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0" }));
    EXPECT_EQ(dialog->descText->GetText(), "Load AD failed. please try alter!");
    EXPECT_EQ(dialog->buttonText->GetText(), "Continue");
    EXPECT_TRUE(dialog->button->GetInteractable());
    EXPECT_FALSE(Greyed());
    EXPECT_FALSE(Counting());

    // The spinner stopped where it was.
    float angle = dialog->loadAniTransform->GetLocalEulerAngles().z;
    Step(20);
    EXPECT_EQ(dialog->loadAniTransform->GetLocalEulerAngles().z, angle);

    dialog->OnButtonClick();
    Step();
    EXPECT_TRUE(DialogGone());
    EXPECT_EQ(actions, std::vector<std::string>({ "go" }));
    EXPECT_TRUE(StatusInfo::Instance().RewardUnlockImage);
    EXPECT_FALSE(Counting());
}

TEST_F(LoadADTest, AVideoThatLoadsDuringTheCountdownTurnsTheButtonIntoWatchAtTheNextTick)
{
    dialog = Open();
    PassSeconds(3);
    EXPECT_EQ(dialog->countDownText->GetText(), "7");
    // Three seconds took the count from 10 to 7. The load alone changes nothing on screen; the
    // dialog notices it at the next tick, which is why the old text is checked first.
    Task(reward, "r1").Requested()->HandleOnAdLoaded("ok");
    EXPECT_EQ(dialog->descText->GetText(), "Reward video is loading...");
    EXPECT_FALSE(dialog->button->GetInteractable());

    PassSeconds(1);
    EXPECT_EQ(dialog->buttonText->GetText(), "Watch");
    EXPECT_EQ(dialog->descText->GetText(), "Reward video is ready");
    EXPECT_TRUE(dialog->button->GetInteractable());
    EXPECT_FALSE(Greyed());
    EXPECT_EQ(dialog->loadStatusBg->GetSprite(), dialog->loadSuccessSprite);
    EXPECT_FALSE(dialog->countDownText->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(dialog->loadAniTransform->GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(Counting());
}

TEST_F(LoadADTest, TheSpinnerTurnsOnceASecondWhileLoadingAndIsResetWhenTheDialogCloses)
{
    dialog = Open();
    handle = dialog;
    auto* spinner = dialog->loadAniTransform.Get();
    // One frame starts the tween and the other 30 last half a second, which is half a turn. A
    // frame is 360 / 60 = 6 degrees, so the tolerance of 7 allows for being one frame off.
    Step(31, 1.0f / 60); // the tween starts on the next frame
    EXPECT_NEAR(std::fmod(spinner->GetLocalEulerAngles().z, 360.0f), -180.0f, 7.0f);

    dialog->OnCloseClick();
    // The angle is read before the next step, while the spinner still exists.
    EXPECT_EQ(spinner->GetLocalEulerAngles().z, 0.0f);
    Step();
    EXPECT_TRUE(DialogGone());
    EXPECT_FALSE(Counting());
    EXPECT_TRUE(actions.empty());
}

TEST_F(LoadADTest, WatchingShowsTheVideoAndHandsItsVerdictToTheHomeScreen)
{
    struct Case {
        const char* name;
        bool rewarded;
        const char* action;
    };
    const Case cases[] = { { "rewarded", true, "go+rewarded" }, { "closed early", false, "stay" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actions.clear();
        // The flag lives in a singleton and stays set after the first case, so without this reset
        // the second check would pass on the old value.
        StatusInfo::Instance().RewardUnlockImage = false;
        // The video is loaded before the dialog opens, so the dialog starts at "Watch" and no
        // countdown is created.
        Ready(reward, "r1");
        dialog = Open();
        handle = dialog;
        EXPECT_EQ(dialog->buttonText->GetText(), "Watch");
        EXPECT_FALSE(Counting());

        dialog->OnButtonClick();
        // The click itself sets the flag, before the video has given a verdict, so it is true for
        // the video closed early as well.
        EXPECT_TRUE(StatusInfo::Instance().RewardUnlockImage);
        Step();
        EXPECT_TRUE(DialogGone());
        auto& view = Shown(reward, "r1");
        view.HandleOnAdShow();
        if (c.rewarded)
            view.HandleOnRewarded({}, "");
        view.HandleOnAdClosed("done");
        EXPECT_EQ(actions, std::vector<std::string>({ c.action }));
    }
}

}
