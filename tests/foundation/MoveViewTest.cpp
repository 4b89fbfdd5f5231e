/*
 * Checks panels that slide off one edge of the screen and back, and a button that reacts only
 * while its panel is in. The fixture builds the camera, scaled canvas and event system that
 * positions and taps depend on, and Panel() adds a view for a chosen edge. Tests start a slide
 * with PlayOut or PlayIn, step time, then compare moveStatus, the callback count and the world
 * position.
 */
#include "foundation/MoveView.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "foundation/ScreenSizeManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// A 1080 x 1920 screen seen by a camera 10 world units tall, with the design canvas of 720 x 1280.
class MoveViewTest : public testing_support::EngineFixture {
protected:
    MoveViewTest()
    {
        engine::Screen::SetSize(1080, 1920);
        // The manager is a singleton that outlives the test, so it is reset once the new screen
        // size is set, and again in the destructor.
        BaseFramework::ScreenSizeManager::Instance()->ResetForTests();
        auto* cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::ui::Camera>();
        auto* canvasObject = GameObject::CreateUI("Canvas");
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->SetScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({ 720, 1280 });
        // Width and height give the same scale, 1080 / 720 = 1920 / 1280 = 1.5, so the match value
        // does not matter here. A panel of 400 x 200 covers 600 x 300 pixels.
        scaler->SetMatchWidthOrHeight(0.5f);
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvasRoot = canvasObject;
        GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    }
    ~MoveViewTest() override { BaseFramework::ScreenSizeManager::Instance()->ResetForTests(); }

    template <typename T> T* Panel(MoveView::MoveViewType edge)
    {
        auto* object = GameObject::CreateUI("Panel", canvasRoot);
        object->GetRectTransform()->SetSizeDelta({ 400, 200 });
        object->AddComponent<engine::ui::Image>();
        auto* view = object->AddComponent<T>();
        view->moveViewType = edge;
        return view;
    }

    engine::ui::Camera* camera = nullptr;
    GameObject* canvasRoot = nullptr;
};

TEST_F(MoveViewTest, SlideInTheWrongStateFinishesAtOnce)
{
    auto* view = Panel<MoveView>(MoveView::MoveViewType::Left);
    auto start = view->GetTransform()->GetPosition();
    int finished = 0;
    view->PlayIn(0, [&] { ++finished; });
    EXPECT_EQ(finished, 1) << "already in: within the call";
    // Without the token PlayOut neither moves the panel nor changes its status, but it still calls
    // back, so a caller waiting for the end is not left hanging.
    view->hasToken = false;
    view->PlayOut(0, [&] { ++finished; });
    EXPECT_EQ(finished, 2) << "no token";
    // Gives a slide that was wrongly started time to show itself.
    StepSeconds(1);
    EXPECT_EQ(view->GetTransform()->GetPosition(), start);
    EXPECT_EQ(view->moveStatus, EMoveStatus::In);
}

TEST_F(MoveViewTest, SlidesOffItsEdgeAndBackAfterTheRightDelay)
{
    struct Case {
        MoveView::MoveViewType edge;
        // 0 falls back to the view's own delay. Any other value here replaces that delay instead
        // of adding to it: 0.5 starts at 0.5 s, not at 0.7 s.
        float customDelay;
        float expectedStart;
    };
    const Case cases[] = {
        { MoveView::MoveViewType::Left, 0.5f, 0.5f },
        { MoveView::MoveViewType::Right, 0, 0.2f }, // the view's own delay
        { MoveView::MoveViewType::Top, 0, 0.2f },
        { MoveView::MoveViewType::Bottom, 0.3f, 0.3f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        auto* view = Panel<MoveView>(c.edge);
        view->delay = 0.2f;
        auto* rect = view->rectTransform();
        auto inner = rect->GetPosition();
        int finished = 0;
        // A tiny delay instead of 0, which would bring in the view's own 0.2 s.
        view->PlayOut(0.01f, [&] { ++finished; });
        StepSeconds(0.6f);
        ASSERT_EQ(view->moveStatus, EMoveStatus::Out);
        ASSERT_EQ(finished, 1);
        // Just outside its edge: the nearest side of the panel touches the screen's edge.
        auto corners = rect->GetWorldCorners();
        // The bottom left corner of the screen; high is the top right one. Corner 0 of the panel
        // is its bottom left and corner 2 its top right, so a panel gone to the left touches low.x
        // with corner 2.
        auto low = camera->ScreenToWorldPoint({});
        auto high = camera->ScreenToWorldPoint({ 1080, 1920, 0 });
        switch (c.edge) {
        case MoveView::MoveViewType::Left:
            EXPECT_NEAR(corners[2].x, low.x, 1e-3);
            break;
        case MoveView::MoveViewType::Right:
            EXPECT_NEAR(corners[0].x, high.x, 1e-3);
            break;
        case MoveView::MoveViewType::Top:
            EXPECT_NEAR(corners[0].y, high.y, 1e-3);
            break;
        case MoveView::MoveViewType::Bottom:
            EXPECT_NEAR(corners[2].y, low.y, 1e-3);
            break;
        }

        view->PlayIn(c.customDelay, [&] { ++finished; });
        // Looks 0.05 s before and 0.05 s after the expected start: for a delay of 0.5 s the panel
        // is still out at 0.45 s and moving at 0.55 s.
        StepSeconds(c.expectedStart - 0.05f);
        EXPECT_EQ(view->moveStatus, EMoveStatus::Out) << "waits out its delay";
        StepSeconds(0.1f);
        EXPECT_EQ(view->moveStatus, EMoveStatus::Inning);
        StepSeconds(0.5f);
        EXPECT_EQ(view->moveStatus, EMoveStatus::In);
        // One call from PlayOut and one from PlayIn.
        EXPECT_EQ(finished, 2);
        EXPECT_NEAR(rect->GetPosition().x, inner.x, 1e-4);
        EXPECT_NEAR(rect->GetPosition().y, inner.y, 1e-4);
    }
}

TEST_F(MoveViewTest, ButtonWorksOnlyWhileThePanelIsIn)
{
    auto* object = GameObject::CreateUI("Panel", canvasRoot);
    // Kept inactive until the button, the view and the listener are in place, so that activation
    // finds the object complete.
    object->SetActive(false);
    object->GetRectTransform()->SetSizeDelta({ 400, 200 });
    object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Button>();
    auto* view = object->AddComponent<MoveButton>();
    int clicks = 0;
    view->onClick.AddListener([&] { ++clicks; });
    object->SetActive(true);
    engine::ScriptedTouches touches(GetEngine());
    // The middle of the screen, where the panel rests.
    touches.Tap({ 540, 960 });
    EXPECT_EQ(clicks, 1);
    view->PlayOut();
    StepSeconds(0.1f);
    ASSERT_EQ(view->moveStatus, EMoveStatus::Outting);
    // The tap follows the panel to where it is now. A tap at the old place could miss it, and the
    // missing click would then say nothing about the state.
    auto onScreen = camera->WorldToScreenPoint(object->GetTransform()->GetPosition());
    touches.Tap({ onScreen.x, onScreen.y });
    EXPECT_EQ(clicks, 1) << "sliding out";
}

}
