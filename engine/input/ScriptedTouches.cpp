/*
 * Feeds scripted pointer events to the engine's InputSystem and steps frames so that they take
 * effect. Down, MoveTo and Up only queue; nothing is visible until Frame runs.
 */
#include "engine/input/ScriptedTouches.h"

#include "engine/core/Engine.h"

namespace engine {

ScriptedTouches::ScriptedTouches(Engine& engine, float frameSeconds)
    : _engine(engine)
    , _input(engine.GetService<InputSystem>())
    , _frameSeconds(frameSeconds)
{ }

void ScriptedTouches::Down(Vector2 position, int id, PointerButton button) { _input.PointerDown(id, position, button); }

void ScriptedTouches::MoveTo(Vector2 position, int id) { _input.PointerMove(id, position); }

void ScriptedTouches::Up(int id) { _input.PointerUp(id); }

void ScriptedTouches::Frame(int count) { _engine.StepFrames(count, _frameSeconds); }

void ScriptedTouches::Tap(Vector2 position, int id)
{
    Down(position, id);
    // Without this frame InputSystem would postpone the release, and the single frame after it
    // would show only the press.
    Frame();
    Up(id);
    Frame();
}

void ScriptedTouches::Drag(Vector2 from, Vector2 to, int frames, int id, bool release, PointerButton button)
{
    Down(from, id, button);
    Frame();
    // Starts at 1 because the press already delivered `from`. From y 200 to 500 in 10 frames the
    // first step is 230 and the last exactly 500. With zero frames the finger never moves.
    for (int i = 1; i <= frames; ++i) {
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)), id);
        Frame();
    }
    if (release) {
        Up(id);
        Frame();
    }
}

}
