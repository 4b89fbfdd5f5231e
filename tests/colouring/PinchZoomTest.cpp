/*
 * Plays scripted touches to the picture's pan and zoom controller inside the test scene, then
 * checks its zoom, its position and the fill tasks it sends out. Touches act when a frame runs; a
 * tap that the controller accepts becomes an event, which a registered function stores in `taps`.
 * Label layout is tested apart from the scene, with a stand-alone frame description and a fake
 * text measurer. The last part covers PinchZoom2, a simpler controller with other limits, on a
 * bare canvas.
 */
#include "colouring/PinchZoom.h"
#include "colouring/ColorManager.h"
#include "colouring/ColouringEvents.h"
#include "colouring/PinchZoom2.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Canvas.h"
#include "foundation/Const.h"
#include "foundation/EventManager.h"
#include "app/ColouringScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Logic::ColorLib;
using BaseFramework::EventManager;
using engine::Vector2;

namespace {

std::vector<Machine::FillColorTaskEvent> taps;
void RecordTap(const Machine::FillColorTaskEvent& evt) { taps.push_back(evt); }

// A 1080 x 1920 screen with the picture view of a square picture (1024 region pixels, line art
// at 2048) at its start zoom, 0.5, where one region pixel is one screen pixel. The picture's
// top-left corner is at (28, 1572); the strip's top edge, the bar line, at y = 200.
class PinchZoomTest : public testing_support::EngineFixture {
protected:
    PinchZoomTest()
    {
        engine::Screen::SetSize(1080, 1920);
        // The image id is set before the scene is built. The view is then activated and given one
        // frame, so that the layout is done before a test reads positions.
        ColorManager::Instance()->SetImageId("1", 0, 0);
        scene = std::make_unique<app::ColouringScene>(GetEngine());
        scene->colorView->SetActive(true);
        Step();
        taps.clear();
        EventManager::Instance()->RegisterEvent(&RecordTap);
    }
    ~PinchZoomTest() override { EventManager::Instance()->UnRegisterEvent(&RecordTap); }

    // The screen position of the picture's top-left corner. With k = 2 * zoom, region pixel (x, y)
    // lies at (corner.x + k * x, corner.y - k * y); many checks below rest on this.
    Vector2 Origin() { return scene->pinch->CoordinateScreenPoint(); }
    Vector2 Anchored() { return scene->pinch->GetRectTransform()->GetAnchoredPosition(); }

    std::unique_ptr<app::ColouringScene> scene;
    engine::ScriptedTouches touches { GetEngine() };
};

TEST_F(PinchZoomTest, StartsAtTheStartZoomWithTheCornerAndBarWhereTheLayoutPutsThem)
{
    EXPECT_FLOAT_EQ(scene->pinch->GetZoom(), 0.5f);
    EXPECT_FLOAT_EQ(scene->pinch->ScreenSizeScale(), 2);
    // 28 is (1080 - 1024) / 2. 1572 is 512, half the picture, above 1060, the middle between the
    // bar line at 200 and the screen's top.
    EXPECT_NEAR(Origin().x, 28, 1e-3);
    EXPECT_NEAR(Origin().y, 1572, 1e-3);
    EXPECT_FLOAT_EQ(scene->pinch->BarLine(), 200);
    EXPECT_TRUE(engine::Screen::IsMultiTouchEnabled());
}

TEST_F(PinchZoomTest, AFingerTapsUntilItMovesMoreThanTwentyUnitsThenPans)
{
    struct Case {
        Vector2 move;
        int frames;
        bool comesBack;
        bool taps;
    };
    // The limit is the straight distance and 20 itself still taps: (12, -16) gives the root of 144
    // + 256 = 20. Once a finger has gone further it stays a pan, wherever it is lifted.
    const Case cases[] = {
        { { 0, 0 }, 1, false, true }, { { 20, 0 }, 4, false, true },
        { { 12, -16 }, 4, false, true }, // 20 along the diagonal
        { { 21, 0 }, 4, false, false }, { { 0, -30 }, 3, true, false }, // back where it started: still a pan
    };
    const Vector2 start { 300, 1000 };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y << (c.comesBack ? " and back" : ""));
        taps.clear();
        const Vector2 before = Anchored();
        // The last argument says whether the finger is lifted at the end. For the way back it
        // stays down and is moved by hand.
        touches.Drag(start, start + c.move, c.frames, 0, !c.comesBack);
        if (c.comesBack) {
            touches.MoveTo(start);
            touches.Frame();
            touches.Up();
            touches.Frame();
        }
        touches.Frame();
        const Vector2 end = c.comesBack ? start : start + c.move;
        if (c.taps) {
            ASSERT_EQ(taps.size(), 1u);
            // At the start zoom region and screen pixels match, so only the corner is subtracted.
            // The first case gives (300 - 28, 1572 - 1000) = (272, 572); y is turned round because
            // region rows count downwards.
            EXPECT_EQ(taps[0].Position[0], static_cast<int>(end.x - Origin().x));
            EXPECT_EQ(taps[0].Position[1], static_cast<int>(Origin().y - end.y));
            // Movement within the tap limit must not shift the picture either.
            EXPECT_EQ(Anchored(), before);
        } else {
            EXPECT_TRUE(taps.empty());
            // A finger that came back may leave the picture where it was, so the position says
            // nothing in that case.
            if (!c.comesBack) {
                EXPECT_NE(Anchored(), before);
            }
        }
        // Puts the picture back so that each case starts from the same corner.
        scene->pinch->GetRectTransform()->SetAnchoredPosition({ 0, 0 });
    }
}

TEST_F(PinchZoomTest, APannedPictureFollowsTheFingerExactly)
{
    touches.Drag({ 300, 1000 }, { 400, 900 }, 5, 0, false);
    // The picture moves by the whole distance: the part travelled before the drag counted as a pan
    // is not lost.
    EXPECT_NEAR(Anchored().x, 100, 1e-3);
    EXPECT_NEAR(Anchored().y, -100, 1e-3);
    touches.Up();
    touches.Frame();
    EXPECT_TRUE(taps.empty());
}

TEST_F(PinchZoomTest, LiftingOneFingerOfAPinchLeavesAPanThatCannotTap)
{
    touches.Down({ 400, 1000 }, 0);
    touches.Down({ 600, 1000 }, 1);
    touches.Frame();
    touches.MoveTo({ 700, 1000 }, 1);
    touches.Frame();
    // Finger 0 has not moved at all, so by distance alone its lift would be a tap. Having been
    // part of a pinch must rule that out.
    touches.Up(1);
    touches.Frame(2);
    touches.Up(0);
    touches.Frame(2);
    EXPECT_TRUE(taps.empty());
    EXPECT_GT(scene->pinch->GetZoom(), 0.5f);

    // Once every finger is up, the next touch taps again.
    touches.Tap({ 540, 1000 });
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(PinchZoomTest, TouchesAtOrBelowTheBarLineNeverReachThePicture)
{
    // At zoom 2 the picture reaches down over the strip.
    scene->pinch->SetZoom(2);
    // The bar line itself belongs to the strip: 200 sends nothing, 200.5 does. At the start zoom
    // the picture ends at 1572 - 1024 = 548, so these touches would miss it and prove nothing;
    // hence the larger zoom.
    const float cases[] = { 0, 150, 200, 200.5f, 201 };
    for (float y : cases) {
        SCOPED_TRACE(y);
        taps.clear();
        touches.Tap({ 540, y });
        touches.Frame();
        EXPECT_EQ(taps.size(), y > 200 ? 1u : 0u);
    }
}

TEST_F(PinchZoomTest, TapCoordinatesTruncateTowardsZeroAtTheCorner)
{
    // Zoom 1: two screen pixels per region pixel; the corner moved onto the screen.
    scene->pinch->SetZoom(1);
    scene->pinch->GetRectTransform()->SetAnchoredPosition({ 600, -600 });
    const Vector2 o = Origin();
    struct Case {
        float dx;
        bool sent;
        int x;
    };
    const Case cases[] = {
        { 0, true, 0 }, { 1.9f, true, 0 }, { 2, true, 1 }, { 5.5f, true, 2 },
        { -1.5f, true, 0 }, // trunc(-1.5) = -1, then -0.5 truncates to 0
        { -2.5f, false, 0 }, // -2 / 2 = -1: off the map
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        taps.clear();
        touches.Tap({ o.x + c.dx, o.y - 10 });
        touches.Frame();
        ASSERT_EQ(taps.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(taps[0].Position[0], c.x);
            // Ten screen pixels below the corner are five region pixels at this zoom.
            EXPECT_EQ(taps[0].Position[1], 5);
        }
    }
    // Beyond the far edge.
    taps.clear();
    // 2049 / 2 truncates to 1024, one past the last column, 1023.
    touches.Tap({ o.x + 2048 + 1, o.y - 10 });
    EXPECT_TRUE(taps.empty());
}

TEST_F(PinchZoomTest, PinchingSticksAtTheZoomLimits)
{
    struct Case {
        float spreadTo;
        float zoom;
    };
    // Fingers start 200 apart at zoom 0.5.
    const Case cases[] = { { 400, 1 }, { 1800, 4 }, { 100, 0.5f }, { 40, 0.5f } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spreadTo);
        scene->pinch->SetZoom(0.5f);
        touches.Down({ 440, 1000 }, 0);
        touches.Down({ 640, 1000 }, 1);
        touches.Frame();
        for (int step = 1; step <= 10; ++step) {
            // Half the spread goes from 100 to its target in ten equal steps, for 400 from 110 to
            // 200. Both fingers move evenly, so the point between them stays at x = 540.
            const float half = 100 + (c.spreadTo / 2 - 100) * static_cast<float>(step) / 10;
            touches.MoveTo({ 540 - half, 1000 }, 0);
            touches.MoveTo({ 540 + half, 1000 }, 1);
            touches.Frame();
        }
        EXPECT_NEAR(scene->pinch->GetZoom(), c.zoom, 1e-4);
        // The picture is mirrored vertically: its y scale is the zoom with the sign turned.
        EXPECT_NEAR(scene->pinch->GetTransform()->GetLocalScale().y, -c.zoom, 1e-4);
        // The next case puts the same two fingers down again, so both must be up and seen as up
        // first.
        touches.Up(0);
        touches.Up(1);
        touches.Frame(2);
    }
}

TEST_F(PinchZoomTest, ZoomingKeepsThePointBetweenTheFingersInPlace)
{
    // The point between the fingers shows region pixel (412, 572) before and after.
    touches.Down({ 340, 1000 }, 0);
    touches.Down({ 540, 1000 }, 1);
    touches.Frame();
    for (int step = 1; step <= 8; ++step) {
        touches.MoveTo({ 340 - 10.0f * step, 1000 }, 0);
        touches.MoveTo({ 540 + 10.0f * step, 1000 }, 1);
        touches.Frame();
    }
    const float zoom = scene->pinch->GetZoom();
    // Eight steps of 10 on each side widen the spread from 200 to 360, so the zoom becomes 0.9 and
    // k 1.8.
    EXPECT_NEAR(zoom, 0.5f * 360 / 200, 1e-4);
    const Vector2 o = Origin();
    const float k = 2 * zoom;
    EXPECT_NEAR((440 - o.x) / k, 412, 0.5);
    EXPECT_NEAR((o.y - 1000) / k, 572, 0.5);
}

TEST_F(PinchZoomTest, LockedInputIgnoresTouchesAndHidesTheRestoreButton)
{
    bool left = false;
    scene->pinch->OnSaveData("", true, [&] { left = true; });
    // Checked without a frame in between: the action runs inside the call.
    EXPECT_TRUE(left);
    EXPECT_FALSE(scene->restoreButton->IsActiveSelf());
    EXPECT_FALSE(engine::Screen::IsMultiTouchEnabled());
    touches.Tap({ 540, 1000 });
    touches.Drag({ 300, 1000 }, { 500, 1000 }, 4);
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(Anchored(), Vector2 {});
}

TEST_F(PinchZoomTest, FinishMovesBackAndShrinksBeforeItsActionUnlessThePictureIsNotLoaded)
{
    bool finished = false;
    // With `false` the action runs at once, nothing is animated and input stays open, as
    // GetRelease shows.
    scene->pinch->DoFinishColor("", 0, false, [&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(scene->pinch->GetRelease());

    // Moves the picture off its start, so that the return to x = 0 checked below is a real
    // movement. It also needs input to be open still.
    touches.Drag({ 300, 1000 }, { 500, 1000 }, 4);
    finished = false;
    scene->pinch->DoFinishColor("", 0, true, [&] { finished = true; });
    EXPECT_TRUE(scene->pinch->GetRelease());
    // The action waits for the animation: not yet after 0.3 s, done by 0.5 s.
    StepSeconds(0.3f);
    EXPECT_FALSE(finished);
    StepSeconds(0.2f);
    EXPECT_TRUE(finished);
    // 0.5 * 0.74 = 0.37 lies below the 0.5 at which a pinch stops, so the pinch limits do not
    // apply to this shrinking.
    EXPECT_NEAR(scene->pinch->GetZoom(), 0.5f * 0.74f, 1e-4);
    EXPECT_NEAR(Anchored().x, 0, 1e-3);

    // A restart scales back and opens input when the scale has arrived.
    scene->pinch->DoRestartColor();
    StepSeconds(0.2f);
    EXPECT_TRUE(scene->pinch->GetRelease());
    StepSeconds(0.3f);
    EXPECT_FALSE(scene->pinch->GetRelease());
    EXPECT_NEAR(scene->pinch->GetZoom(), 0.5f, 1e-4);
    EXPECT_TRUE(scene->restoreButton->IsActiveSelf());
}

TEST_F(PinchZoomTest, TheHintZoomsInFullyAndBringsTheRegionCentreToTheWorldOrigin)
{
    scene->pinch->DoHint(Bean::RegionCenter(300, 200, 10));
    // The zoom is there as soon as the call returns; the position gets its time in the step below.
    EXPECT_FLOAT_EQ(scene->pinch->GetZoom(), Const::Value::MaxScale);
    StepSeconds(0.6f);
    // Overlay canvas: the world origin is the screen's lower-left corner.
    const Vector2 o = Origin();
    const float k = 2 * Const::Value::MaxScale;
    // The centre's screen position, corner plus k times its region pixel, must come out as (0, 0).
    EXPECT_NEAR(o.x + k * 300, 0, 0.5);
    EXPECT_NEAR(o.y - k * 200, 0, 0.5);
}

TEST_F(PinchZoomTest, RestoreReturnsToTheStartPositionAndZoom)
{
    // Zoom and position are both moved away first, so each has something to restore.
    scene->pinch->SetZoom(3);
    touches.Drag({ 300, 1000 }, { 500, 1200 }, 4);
    scene->pinch->OnRestoreScale();
    StepSeconds(0.5f);
    EXPECT_NEAR(scene->pinch->GetZoom(), 0.5f, 1e-4);
    EXPECT_NEAR(Anchored().x, 0, 1e-3);
    EXPECT_NEAR(Anchored().y, 0, 1e-3);
}

// --- Label layout ---

TEST(PinchZoomLabelsTest, LabelsAreCulledSizedAndCentredBeforeAnyTextIsMeasured)
{
    // Screen 1000 x 1000, bar line at 200: labels whose corner is at GUI y >= 750 are hidden.
    NumberLabelFrame frame;
    // GUI coordinates count from the top, so the corner's y is 1000 - 900. The lower limit is 1000
    // - 200 - 50 = 750.
    frame.origin = { 100, 900 }; // GUI y of the corner: 100
    frame.pixelsPerRegionPixel = 2;
    frame.screenWidth = 1000;
    frame.screenHeight = 1000;
    frame.barLine = 200;
    struct Case {
        const char* what;
        int number, x, y, size;
        bool drawn;
        int fontSize;
        Vector2 point; // GUI point the text is centred on
    };
    // A region centre lands at 100 + 2 * x and 100 + 2 * y, and the font size is 4 * size, at most
    // 50. So size 40 would give 160 and gets 50, while x = 450 lands on 1000, the edge itself, and
    // is dropped; 449 gives 998 and stays. Downwards, 325 lands on 750 and is dropped, 324 on 748
    // and is drawn.
    const Case cases[] = {
        { "plain", 3, 100, 100, 10, true, 40, { 300, 300 } },
        { "font capped at 50", 4, 100, 100, 40, true, 50, { 300, 300 } },
        { "2h = 8 shows", 5, 10, 10, 2, true, 8, { 120, 120 } },
        { "2h = 4 hidden", 6, 10, 10, 1, false, 0, {} },
        { "number 0", 0, 100, 100, 10, false, 0, {} },
        { "left of the screen", 7, -60, 100, 10, false, 0, {} },
        { "right edge", 8, 450, 100, 10, false, 0, {} },
        { "just inside the right edge", 9, 449, 100, 10, true, 40, { 998, 300 } },
        { "above the screen", 10, 100, -60, 10, false, 0, {} },
        { "within 50 above the bar", 11, 100, 325, 10, false, 0, {} },
        { "just above that", 12, 100, 324, 10, true, 40, { 300, 748 } },
    };
    std::unordered_map<int, Bean::NumberCenter> centres;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const auto& c = cases[i];
        // The key differs from the label's number. Results are looked up by number below, so each
        // row needs a number of its own.
        centres[i + 1] = { false, c.number, Bean::RegionCenter(c.x, c.y, c.size) };
    }
    int measured = 0;
    std::vector<NumberLabel> labels;
    PinchZoom::LayoutLabels(
        frame, centres,
        [&](int, int fontSize) {
            ++measured;
            // Fake text as wide as the font size and half as high. Centring then moves the corner
            // by a half and a quarter of the font size: the plain label starts at (300 - 20, 300 -
            // 10) = (280, 290).
            return Vector2 { static_cast<float>(fontSize), static_cast<float>(fontSize) / 2 };
        },
        labels);
    int drawn = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto it = std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.number == c.number; });
        ASSERT_EQ(it != labels.end(), c.drawn);
        if (!c.drawn)
            continue;
        ++drawn;
        EXPECT_EQ(it->fontSize, c.fontSize);
        EXPECT_FLOAT_EQ(it->rect.x, c.point.x - c.fontSize / 2.0f);
        EXPECT_FLOAT_EQ(it->rect.y, c.point.y - c.fontSize / 4.0f);
        EXPECT_FLOAT_EQ(it->rect.width, 100);
        EXPECT_FLOAT_EQ(it->rect.height, 100);
    }
    // Hidden labels must be dropped before measuring, and each drawn one is measured just once.
    EXPECT_EQ(measured, drawn);
}

}

namespace {

TEST_F(PinchZoomTest, PauseResetsTheZoomOfAnEditedPictureOnly)
{
    scene->pinch->SetZoom(3);
    scene->pinch->OnPause("", false);
    EXPECT_FLOAT_EQ(scene->pinch->GetZoom(), 3);
    scene->pinch->OnPause("", true);
    EXPECT_FLOAT_EQ(scene->pinch->GetZoom(), 0.5f);
}

}

namespace {

class PinchZoom2Test : public testing_support::EngineFixture {
protected:
    PinchZoom2Test()
    {
        engine::Screen::SetSize(1080, 1920);
        // Switched on by hand: the setting belongs to the Screen, not to a scene, and PinchZoom
        // turns it off when its input is locked.
        engine::Screen::SetMultiTouchEnabled(true);
        auto* root = engine::GameObject::CreateUI("Canvas");
        root->AddComponent<engine::ui::Canvas>();
        picture = engine::GameObject::CreateUI("Picture", root)->GetRectTransform();
        picture->SetSizeDelta({ 400, 400 });
        controller = picture->GetGameObject()->AddComponent<PinchZoom2>();
        Step();
    }

    engine::RectTransform* picture = nullptr;
    PinchZoom2* controller = nullptr;
    engine::ScriptedTouches touches { GetEngine() };
};

TEST_F(PinchZoom2Test, OneFingerDragsAtOnceAndTwoZoomWithinItsOwnLimits)
{
    const Vector2 start = picture->GetAnchoredPosition();
    // About 11 units in all, which PinchZoom would still take for a tap; here the picture follows
    // from the start.
    touches.Drag({ 500, 900 }, { 510, 905 }, 2);
    EXPECT_NEAR(picture->GetAnchoredPosition().x - start.x, 10, 1e-3);
    EXPECT_NEAR(picture->GetAnchoredPosition().y - start.y, 5, 1e-3);

    touches.Down({ 440, 960 }, 0);
    touches.Down({ 640, 960 }, 1);
    touches.Frame();
    // The spread grows from 200 to 1000 in one frame, a factor of 5.
    touches.MoveTo({ 40, 960 }, 0);
    touches.MoveTo({ 1040, 960 }, 1);
    touches.Frame();
    EXPECT_FLOAT_EQ(picture->GetLocalScale().x, 5);
    EXPECT_FLOAT_EQ(picture->GetLocalScale().y, 5);
    // Down from 1000 to 20 is a factor of 0.02, which would turn 5 into 0.1; the scale stops at
    // 0.6.
    touches.MoveTo({ 500, 960 }, 0);
    touches.MoveTo({ 520, 960 }, 1);
    touches.Frame();
    EXPECT_FLOAT_EQ(picture->GetLocalScale().x, 0.6f);
}

}
