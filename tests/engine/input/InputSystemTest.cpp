/*
 * Feeds pointer and key events to the input system between frames, then steps the engine and
 * checks what that frame reports. Events queue up until a step, so the tests depend on which calls
 * come before each step. Touches are compared as short texts, and keys through the static query
 * calls.
 */
#include "engine/input/InputSystem.h"
#include "engine/core/Screen.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class InputSystemTest : public testing_support::EngineFixture {
protected:
    InputSystem& input = GetEngine().GetService<InputSystem>();

    // "id:phase" for every touch of the frame just run.
    std::string Seen()
    {
        // Indexed by the numeric value of the phase, so the order here must match the order of the
        // enum.
        static const char* names[] = { "Began", "Moved", "Stationary", "Ended", "Canceled" };
        std::string seen;
        for (const auto& touch : input.GetTouches())
            seen += (seen.empty() ? "" : " ") + std::to_string(touch.fingerId) + ":"
                + names[static_cast<int>(touch.phase)];
        return seen;
    }
};

TEST_F(InputSystemTest, TouchPhasesFollowTheFingerFrameByFrame)
{
    std::vector<std::string> frames;
    input.PointerDown(0, { 10, 10 });
    Step();
    frames.push_back(Seen());
    input.PointerMove(0, { 14, 13 });
    Step();
    frames.push_back(Seen());
    // The delta is measured from the previous frame: (14, 13) minus (10, 10).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(4, 3));
    Step();
    frames.push_back(Seen());
    input.PointerUp(0);
    Step();
    frames.push_back(Seen());
    Step();
    frames.push_back(Seen());
    EXPECT_THAT(frames, testing::ElementsAre("0:Began", "0:Moved", "0:Stationary", "0:Ended", ""));
}

TEST_F(InputSystemTest, PressAndReleaseWithinOneFrameAreSeenOverTwoFrames)
{
    input.PointerDown(3, { 10, 10 });
    input.PointerMove(3, { 12, 10 });
    input.PointerUp(3);
    Step();
    EXPECT_EQ(Seen(), "3:Began");
    // The move is folded into the frame of the press, so the touch begins at the moved position
    // while its release waits for the next frame.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(12, 10));
    Step();
    EXPECT_EQ(Seen(), "3:Ended");
}

TEST_F(InputSystemTest, WithMultiTouchOffALaterFingerIsIgnoredForItsWholeLife)
{
    struct Case {
        bool multiTouch;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        { true, { "0:Began 1:Began", "1:Moved", "1:Ended" } },
        { false, { "0:Began", "", "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiTouch);
        Screen::SetMultiTouchEnabled(c.multiTouch);
        std::vector<std::string> frames;
        input.PointerDown(0, { 10, 10 });
        input.PointerDown(1, { 50, 50 });
        Step();
        frames.push_back(Seen());
        input.PointerUp(0);
        Step(); // finger 0 ends
        input.PointerMove(1, { 60, 60 });
        Step();
        frames.push_back(Seen());
        input.PointerUp(1);
        Step();
        frames.push_back(Seen());
        // Lets the ended touch drop out, so the next case starts with no fingers.
        Step();
        EXPECT_EQ(frames, c.frames);
    }
    Screen::SetMultiTouchEnabled(true);
}

TEST_F(InputSystemTest, EscapeWentDownOnlyInTheFrameItWasPressed)
{
    std::vector<bool> down, held;
    auto record = [&] {
        Step();
        down.push_back(Input::GetKeyDown(KeyCode::Escape));
        held.push_back(Input::GetKey(KeyCode::Escape));
    };
    input.KeyDown(KeyCode::Escape);
    record();
    record();
    input.KeyUp(KeyCode::Escape);
    input.KeyDown(KeyCode::Escape); // released and pressed again before the next frame
    record();
    record();
    // The release takes the third frame and the new press the fourth, so neither is lost.
    EXPECT_EQ(down, (std::vector<bool> { true, false, false, true }));
    EXPECT_EQ(held, (std::vector<bool> { true, true, false, true }));
}

}
