/*
 * Steps engine time over an animated dialog and two animated buttons, then checks scale, alpha and
 * events just before and just after the moment something is due. The dialog and jelly tests set
 * the time scale to zero, so their animations only pass if they run on unscaled time. Objects that
 * animate when enabled are built inactive where their first enable matters.
 */
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "foundation/BaseShowAniObject.h"
#include "foundation/BreathingButton.h"
#include "foundation/JellyButton.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

using Base::View::Button::BreathingButton;
using Base::View::Button::JellyButton;
using engine::GameObject;
using engine::Vector3;

namespace {

class AnimatedButtonTest : public testing_support::EngineFixture {
protected:
    // The time scale is global, so it is put back here even when a test stops at a failed
    // assertion.
    ~AnimatedButtonTest() override { engine::Time::SetTimeScale(1); }
};

class Dialog : public Logic::ColorLib::UI::BaseShowAniObject {
public:
    // A count and not a flag, so that closing twice would show.
    int closed = 0;

protected:
    void Closed() override { ++closed; }
};

Dialog* MakeDialog()
{
    auto* root = GameObject::CreateUI("Dialog");
    // Inactive until the caller enables it, so the content and background are assigned before the
    // opening animation needs them.
    root->SetActive(false);
    auto* bg = GameObject::CreateUI("Bg", root)->AddComponent<engine::ui::Image>();
    bg->SetAlpha(0);
    auto* content = GameObject::CreateUI("Content", root);
    // A resting scale other than 1 shows that the dialog opens to the scale it found and not to a
    // fixed one.
    content->GetTransform()->SetLocalScale({ 0.8f, 0.8f, 1 });
    auto* dialog = root->AddComponent<Dialog>();
    dialog->contentTransform = content->GetTransform();
    dialog->bgImage = bg;
    return dialog;
}

TEST_F(AnimatedButtonTest, DialogClosesOnceOnUnscaledTimeAndKeepsItsRestingScale)
{
    auto* dialog = MakeDialog();
    auto* content = dialog->contentTransform.Get();
    dialog->GetGameObject()->SetActive(true);
    // Checked before any time passes: enabling alone must set the scale to zero, or the dialog
    // would flash at full size for a frame.
    EXPECT_EQ(content->GetLocalScale(), (Vector3 {})) << "opens from nothing";
    engine::Time::SetTimeScale(0);
    StepSeconds(0.6f);
    EXPECT_NEAR(content->GetLocalScale().x, 0.8f, 1e-5) << "opened while game time stands";
    EXPECT_NEAR(dialog->bgImage->GetAlpha(), 0.5f, 1e-5);

    dialog->OnClose();
    // Closing has to end between 0.2 and 0.3 seconds; the further second below shows that Closed
    // isn't called again.
    StepSeconds(0.2f);
    EXPECT_EQ(dialog->closed, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(dialog->closed, 1);
    StepSeconds(1);
    EXPECT_EQ(dialog->closed, 1);

    // Shown again from its closed (zero) scale: it still opens to the scale it first had.
    dialog->GetGameObject()->SetActive(false);
    dialog->GetGameObject()->SetActive(true);
    StepSeconds(0.6f);
    EXPECT_NEAR(content->GetLocalScale().x, 0.8f, 1e-5);
}

TEST_F(AnimatedButtonTest, BreathingWaitsItsDelayAfterEveryEnable)
{
    auto* object = GameObject::CreateUI("Breathing");
    object->SetActive(false);
    auto* button = object->AddComponent<BreathingButton>();
    object->SetActive(true);
    StepSeconds(1);
    object->SetActive(false);
    object->SetActive(true);
    StepSeconds(2.9f); // 2 s before the pulse is started, and its own 1 s delay
    // Had the wait from the first enable gone on, it would now be at 3.9 seconds and the button
    // would have been growing for 0.9.
    EXPECT_EQ(object->GetTransform()->GetLocalScale(), (Vector3 { 1, 1, 1 })) << "the first wait was cancelled";
    StepSeconds(0.3f);
    EXPECT_GT(object->GetTransform()->GetLocalScale().x, 1.1f) << "growing toward 1.25";

    button->Breathing(false);
    // No step in between: stopping puts the scale back at once.
    EXPECT_EQ(object->GetTransform()->GetLocalScale(), (Vector3 { 1, 1, 1 }));
}

TEST_F(AnimatedButtonTest, RestartedPulseDoesNotDrift)
{
    auto* object = GameObject::CreateUI("Breathing");
    auto* button = object->AddComponent<BreathingButton>();
    button->disEnableAni = true;
    button->Breathing(true);
    // One second of delay and 0.3 seconds of growth.
    StepSeconds(1.3f);
    ASSERT_GT(object->GetTransform()->GetLocalScale().x, 1.1f);
    button->Breathing(true); // from the grown scale
    StepSeconds(1.3f);
    // A pulse that took the grown scale as its base would head for at least 1.1 * 1.25 = 1.375,
    // well over this limit.
    EXPECT_LT(object->GetTransform()->GetLocalScale().x, 1.26f) << "the pulse stays about the resting scale";
    object->SetActive(false);
    EXPECT_EQ(object->GetTransform()->GetLocalScale(), (Vector3 { 1, 1, 1 }));

    button->loops = 1;
    object->SetActive(true);
    button->Breathing(true);
    // Long enough for the delay and the single loop to end on their own, without a stop or a
    // disable to restore the scale.
    StepSeconds(5);
    EXPECT_EQ(object->GetTransform()->GetLocalScale(), (Vector3 { 1, 1, 1 })) << "a finished pulse rests";
}

TEST_F(AnimatedButtonTest, JellyFiresDownAtOnceAndUpAfterTheWobble)
{
    engine::Screen::SetSize(1080, 1920);
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* object = GameObject::CreateUI("Jelly", canvas);
    object->GetRectTransform()->SetSizeDelta({ 200, 200 });
    object->AddComponent<engine::ui::Image>();
    auto* jelly = object->AddComponent<JellyButton>();
    std::vector<std::string> log;
    jelly->onPointDownEvent.AddListener([&] { log.push_back("down"); });
    jelly->onPointUpEvent.AddListener([&] { log.push_back("up"); });
    // With game time standing still, the wobble and the delayed event have to run on unscaled
    // time.
    engine::Time::SetTimeScale(0);

    // Frames of 0.01 seconds let the frame counts below be read as hundredths of a second.
    engine::ScriptedTouches touches(GetEngine(), 0.01f);
    touches.Down({ 540, 960 });
    touches.Frame();
    EXPECT_THAT(log, testing::ElementsAre("down"));
    touches.Up();
    touches.Frame(38); // 0.38 s after the release
    EXPECT_THAT(log, testing::ElementsAre("down"));
    // The release is now 0.42 seconds ago, so the up event falls between 0.38 and 0.42, and by
    // then the scale is back at 1.
    touches.Frame(4);
    EXPECT_THAT(log, testing::ElementsAre("down", "up"));
    EXPECT_NEAR(object->GetTransform()->GetLocalScale().x, 1, 1e-5);
}

}
