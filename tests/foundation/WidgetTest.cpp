/*
 * Drives scene switching, input blocking, tabs, progress bars and sliders through stepped frames,
 * without a real display loop. Scene tests share the SceneHelper singleton, which the fixture
 * resets on both sides of a test. Widget tests build their objects in code, start a change, step
 * past its duration and then read the state of the components. Several first put the state
 * opposite to the expected one in place, so that the check can't pass by chance.
 */
#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "foundation/EventSystemManager.h"
#include "foundation/Loading.h"
#include "foundation/ProgressCutterBar.h"
#include "foundation/ProgressFillBar.h"
#include "foundation/SceneHelper.h"
#include "foundation/SliderPlus.h"
#include "foundation/TabLayout.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <thread>

using BaseFramework::SceneHelper;
using testing::ElementsAre;

namespace {

class WidgetTest : public testing_support::EngineFixture {
protected:
    // Hooks, scene counts and the screen stack live in the singleton and would otherwise leak from
    // one test into the next.
    WidgetTest() { SceneHelper::Instance()->ResetForTests(); }
    ~WidgetTest() override { SceneHelper::Instance()->ResetForTests(); }

    engine::GameObject* Canvas()
    {
        auto* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        return canvas;
    }
    ProgressFillBar* MakeBar(bool canReduce)
    {
        auto* bar = engine::GameObject::CreateUI("Bar", Canvas());
        auto* fill = engine::GameObject::CreateUI("ProgressImg", bar)->AddComponent<engine::ui::Image>();
        fill->SetType(engine::ui::Image::Type::Filled);
        fill->SetFillAmount(0); // authored empty
        // Label finds this text by its object name, so both places must agree.
        engine::GameObject::CreateUI("ProgressText", bar)->AddComponent<engine::ui::Text>();
        auto* component = bar->AddComponent<ProgressFillBar>();
        component->canReduce = canReduce;
        return component;
    }
    std::string Label(ProgressFillBar* bar)
    {
        return bar->GetGameObject()->Find("ProgressText")->GetComponent<engine::ui::Text>()->GetText();
    }
};

TEST_F(WidgetTest, SceneSwitchRefusesASecondRequestAndWaitsTheMinimumTime)
{
    GetEngine().RegisterScene("HomeScene", [](engine::Scene&) { engine::GameObject::Create("Home"); });
    GetEngine().RegisterScene("Other", [](engine::Scene&) {});
    std::vector<std::string> log;
    auto* helper = SceneHelper::Instance();
    // The hooks write to a local log in the order they fire, so one comparison checks names and
    // sequence together.
    helper->AddBeforeSceneChange([&](auto& from, auto& to) { log.push_back("before " + from + ">" + to); });
    helper->AddAfterSceneChange([&](auto& from, auto& to) { log.push_back("after " + from + ">" + to); });
    helper->LoadScene(
        "HomeScene", 0.1f, nullptr, [&] { log.push_back("end"); }, SceneHelper::WaitCallback {});
    helper->LoadScene("Other", 0, nullptr, nullptr, SceneHelper::WaitCallback {}); // ignored: a switch is pending
    // Four frames of 0.02 s stay under the 0.1 s minimum; the next 0.1 s brings the total to 0.18
    // s and lets the switch finish.
    StepSeconds(0.08f, 0.02f);
    EXPECT_THAT(log, ElementsAre("before Untitled>HomeScene")) << "the 0.1 s minimum is not over yet";
    StepSeconds(0.1f, 0.02f);
    EXPECT_THAT(log, ElementsAre("before Untitled>HomeScene", "after Untitled>HomeScene", "end"));
    Step();
    EXPECT_EQ(helper->currentSceneName(), "HomeScene");
    // The scene that was open at the start is counted as well, and the stack holds the scene just
    // left, not the current one.
    EXPECT_EQ(helper->GetSceneCount("HomeScene"), 1);
    EXPECT_EQ(helper->GetSceneCount("Untitled"), 1);
    EXPECT_EQ(helper->ScreenStackPeek(), "Untitled");
}

TEST_F(WidgetTest, BackAndForthEmptiesTheScreenStack)
{
    auto* helper = SceneHelper::Instance();
    helper->PushOrPopScreen("A", "B");
    EXPECT_EQ(helper->ScreenStackPeek(), "A");
    // Going back to the screen on top of the stack pops it instead of pushing B. An empty stack
    // peeks as an empty string.
    helper->PushOrPopScreen("B", "A");
    EXPECT_EQ(helper->ScreenStackPeek(), "");
}

TEST_F(WidgetTest, FailedSceneLoadStillTurnsInputBackOn)
{
    auto* systemObject = engine::GameObject::Create("EventSystem");
    auto* system = systemObject->AddComponent<engine::ui::EventSystem>();
    auto* manager = engine::GameObject::Create("EventSystemManager")->AddComponent<EventSystemManager>();
    manager->SetEventSystem(system);
    // The quotient is 38.4, cut to a whole number.
    EXPECT_EQ(system->GetPixelDragThreshold(), 38) << "1920 / 50";
    engine::LogCapture capture;
    // No scene of this name is registered, so the load fails after the switch has begun. Input and
    // the loading state must still recover, or the player would be stuck.
    SceneHelper::Instance()->LoadScene("Nowhere", 0, nullptr, nullptr, SceneHelper::WaitCallback {});
    Step(3);
    EXPECT_TRUE(systemObject->IsActiveSelf());
    EXPECT_FALSE(SceneHelper::Instance()->IsLoading());
    EXPECT_TRUE(capture.Contains("cannot be loaded"));
}

TEST_F(WidgetTest, DestroyedInputBlockerRemovesOnlyItsOwnHooks)
{
    auto* manager = engine::GameObject::Create("EventSystemManager")->AddComponent<EventSystemManager>();
    int others = 0;
    SceneHelper::Instance()->AddAfterSceneChange([&](auto&, auto&) { ++others; });
    // Destroy is deferred, so the step after it lets the manager go before the next switch begins.
    engine::Object::Destroy(manager->GetGameObject());
    Step();
    GetEngine().RegisterScene("Next", [](engine::Scene&) {});
    SceneHelper::Instance()->LoadScene("Next", 0, nullptr, nullptr, SceneHelper::WaitCallback {});
    Step(4);
    // The other listener must still fire, exactly once.
    EXPECT_EQ(others, 1);
}

TEST_F(WidgetTest, ClickOnTheCurrentTabOnlyTurnsInputOn)
{
    auto* systemObject = engine::GameObject::Create("EventSystem");
    auto* manager = engine::GameObject::Create("EventSystemManager")->AddComponent<EventSystemManager>();
    manager->SetEventSystem(systemObject->AddComponent<engine::ui::EventSystem>());
    auto* layout = engine::GameObject::CreateUI("Tabs")->AddComponent<TabLayout>();
    for (int i = 0; i < 3; ++i)
        layout->tabItems.emplace_back(
            engine::GameObject::CreateUI("Tab", layout->GetGameObject())->AddComponent<TabItem>());
    std::vector<std::pair<int, int>> clicks;
    layout->InitTab([&](int from, int to) { clicks.emplace_back(from, to); }, nullptr);
    // Input is switched off first, so finding it active after the click proves that the click
    // turned it on.
    manager->EventDisable();
    // Tab 0 is already current after InitTab, so no change is reported. The later click on tab 2
    // reports the pair 0, 2.
    layout->OnItemClick(0);
    EXPECT_TRUE(systemObject->IsActiveSelf());
    EXPECT_TRUE(clicks.empty());
    layout->OnItemClick(2);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>> { { 0, 2 } }));
    EXPECT_EQ(layout->GetCurrentIndex(), 2);
}

TEST_F(WidgetTest, FillBarGoesBackOnlyWhenAllowed)
{
    struct Case {
        bool canReduce;
        float expected;
        int callbacks;
    };
    for (const Case c : { Case { false, 0.6f, 0 }, Case { true, 0.4f, 1 } }) {
        SCOPED_TRACE(c.canReduce);
        auto* bar = MakeBar(c.canReduce);
        // Raising the bar from its empty start works in both cases, since canReduce matters only
        // on the way down.
        bar->SetProgress(0.6f);
        int callbacks = 0;
        // 0.4 lies below the current 0.6. A bar that can't reduce stays put and doesn't call back;
        // the other moves and calls back once.
        bar->UpdateProgress(0.4f, 0.2f, 0, false, [&](bool) { ++callbacks; });
        StepSeconds(0.3f, 0.02f);
        EXPECT_FLOAT_EQ(bar->GetFill(), c.expected);
        EXPECT_EQ(callbacks, c.callbacks);
    }
}

TEST_F(WidgetTest, LoadingProgressFromAWorkerShowsItsPercentAfterTheAnimation)
{
    auto* overlay = engine::GameObject::CreateUI("Loading", Canvas());
    auto* barObject = MakeBar(false)->GetGameObject();
    barObject->SetParent(overlay, false);
    // Nothing hands the bar to Loading, so it is parented and named before the component is added;
    // GetProgressBar later shows that it was found.
    barObject->SetName("ProgressBar");
    auto* loading = overlay->AddComponent<Loading>();
    Step();
    std::thread worker([loading] { loading->Progress(37); });
    // Joining first means the call is over before any frame runs, so the widgets change only in
    // the steps that follow.
    worker.join();
    Step();
    StepSeconds(0.25f, 0.02f);
    auto* bar = loading->GetProgressBar();
    ASSERT_NE(bar, nullptr);
    // The percentage 37 becomes a fill of 0.37, with a small tolerance for the float animation.
    EXPECT_NEAR(bar->GetFill(), 0.37f, 1e-4);
    EXPECT_EQ(Label(bar), "37%");

    // A progress queued for an overlay that closed meanwhile changes nothing and does not crash.
    loading->Progress(80);
    engine::Object::DestroyImmediate(overlay);
    Step(2);
}

TEST_F(WidgetTest, SlicedBarHidesAFillBelowItsMinimumWidth)
{
    auto* bar = engine::GameObject::CreateUI("Sliced", Canvas());
    bar->GetRectTransform()->SetSizeDelta({ 400, 40 });
    auto* fill = engine::GameObject::CreateUI("ProgressImg", bar);
    fill->AddComponent<engine::ui::Image>();
    fill->GetRectTransform()->SetSizeDelta({ 120, 40 });
    auto* sliced = bar->AddComponent<ProgressSlicedBar>();
    sliced->dtWidth = 20;
    sliced->contentMinWidth = 30;
    // The fill starts 120 wide and has to shrink, so going back is allowed.
    sliced->canReduce = true;
    // Five per cent of the 400 width is only 20, below the contentMinWidth of 30, so the fill is
    // hidden and its width set to 0.
    sliced->UpdateProgress(0.05f, 0.1f);
    StepSeconds(0.3f, 0.02f);
    EXPECT_FALSE(fill->IsActiveSelf());
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->GetSizeDelta().x, 0);
}

TEST_F(WidgetTest, CoinSliderStandsForPowersOfTen)
{
    auto* object = engine::GameObject::CreateUI("Coins", Canvas());
    auto* slider = object->AddComponent<engine::ui::Slider>();
    auto* coins = object->AddComponent<SliderPlusCoin>();
    coins->slider = engine::Handle<engine::ui::Slider>(slider);
    int reported = 0;
    coins->Init([&](int coin) { reported = coin; }, 100);
    EXPECT_FLOAT_EQ(slider->GetValue(), 3) << "100 has three digits, inside the 1..6 range set first";
    // Position n stands for 10 to the power n - 1, so 4 reports 1000.
    coins->OnValueChange(4);
    EXPECT_EQ(reported, 1000);
    // Zero has no power of ten and maps to 0, outside the 1 to 6 range.
    EXPECT_EQ(SliderPlusCoin::Coin2Value(0), 0);
}

}
