#pragma once
#include "engine/core/Math.h"
#include "engine/input/Forward.h"

namespace app {

// Turns a desktop mouse into touches: the left button is one finger; a drag with ctrl held, or
// the wheel, is a two-finger pinch around where it started (the wheel's ends once the wheel has
// rested a moment). Positions are screen pixels, y up.
class PointerMapper {
public:
    explicit PointerMapper(engine::InputSystem& input);

    void MouseDown(engine::Vector2 position, bool ctrl);
    void MouseMove(engine::Vector2 position);
    void MouseUp();
    // `steps` > 0 spreads the fingers (zoom in), < 0 brings them together.
    void Wheel(engine::Vector2 position, float steps, double nowSeconds);
    void Tick(double nowSeconds);

    static constexpr int kMouseFinger = 0;
    static constexpr int kPinchFingers[2] = { 1, 2 };
    static constexpr float kStartSpread = 40; // ctrl-drag: half the fingers' first distance
    static constexpr float kWheelSpread = 100; // wheel: half the fingers' first distance
    static constexpr float kWheelStep = 1.1f; // spread factor per wheel notch
    static constexpr double kWheelRestSeconds = 0.25;

private:
    enum class Mode { None, Mouse, CtrlPinch, WheelPinch };
    void PlacePinch(engine::Vector2 centre, engine::Vector2 offset, bool begin);
    void EndPinch();

    engine::InputSystem& _input;
    Mode _mode = Mode::None;
    engine::Vector2 _centre {};
    float _spread = kWheelSpread;
    double _lastWheel = 0;
};

}
