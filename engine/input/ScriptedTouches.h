#pragma once
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"

namespace engine {

// Plays touches into the running engine's input and steps its frames, for tests that drive the
// UI headless:
//
//     ScriptedTouches touches(engine);
//     touches.Tap({100, 200});                          // down, one frame, up, one frame
//     touches.Drag({100, 200}, {100, 500}, 10);         // ten frames of movement, then up
class ScriptedTouches {
public:
    explicit ScriptedTouches(Engine& engine, float frameSeconds = 1.0f / 60);

    void Down(Vector2 position, int id = 0, PointerButton button = PointerButton::Left);
    void MoveTo(Vector2 position, int id = 0);
    void Up(int id = 0);
    void Frame(int count = 1);

    // Down, a frame, up, a frame.
    void Tap(Vector2 position, int id = 0);
    // Down at `from`, `frames` frames of even steps to `to`, up, a frame. With `release` false
    // the finger stays down at `to`.
    void Drag(Vector2 from, Vector2 to, int frames, int id = 0, bool release = true,
        PointerButton button = PointerButton::Left);

private:
    Engine& _engine;
    InputSystem& _input;
    float _frameSeconds;
};

}
