/*
 * A small state machine that turns mouse events into finger events. One gesture owns the fingers
 * at a time, and the mode records which, so every finger put down is lifted by the path that ends
 * that gesture. Wheel pinches have no release event, so Tick must keep being called, on the same
 * clock as Wheel, to end them.
 */
#include "app/PointerMapper.h"

#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Vector2;

PointerMapper::PointerMapper(engine::InputSystem& input)
    : _input(input)
{ }

void PointerMapper::MouseDown(Vector2 position, bool ctrl)
{
    // A press ends a resting wheel pinch at once, but is ignored while another press is active.
    if (_mode == Mode::WheelPinch)
        EndPinch();
    if (_mode != Mode::None)
        return;
    if (ctrl) {
        _mode = Mode::CtrlPinch;
        _centre = position;
        PlacePinch(_centre, { kStartSpread, 0 }, true);
        return;
    }
    _mode = Mode::Mouse;
    _input.PointerDown(kMouseFinger, position);
}

void PointerMapper::MouseMove(Vector2 position)
{
    // The drag adds to the starting offset of 40: moving 20 right makes it 60, so the fingers'
    // distance grows from 80 to 120.
    if (_mode == Mode::Mouse)
        _input.PointerMove(kMouseFinger, position);
    else if (_mode == Mode::CtrlPinch)
        PlacePinch(_centre, position - _centre + Vector2 { kStartSpread, 0 }, false);
}

void PointerMapper::MouseUp()
{
    if (_mode == Mode::Mouse) {
        _input.PointerUp(kMouseFinger);
        _mode = Mode::None;
    } else if (_mode == Mode::CtrlPinch) {
        EndPinch();
    }
}

void PointerMapper::Wheel(Vector2 position, float steps, double nowSeconds)
{
    if (_mode == Mode::Mouse || _mode == Mode::CtrlPinch)
        return;
    bool begin = _mode == Mode::None;
    if (begin) {
        _mode = Mode::WheelPinch;
        _centre = position;
        _spread = kWheelSpread;
        PlacePinch(_centre, { _spread, 0 }, true);
    }
    // The first notch up puts the fingers down at 100 and moves them to 110; the lower bound keeps
    // them from meeting.
    _spread = std::clamp(_spread * std::pow(kWheelStep, steps), 10.0f, 4000.0f);
    PlacePinch(_centre, { _spread, 0 }, false);
    _lastWheel = nowSeconds;
}

void PointerMapper::Tick(double nowSeconds)
{
    if (_mode == Mode::WheelPinch && nowSeconds - _lastWheel >= kWheelRestSeconds)
        EndPinch();
}

void PointerMapper::PlacePinch(Vector2 centre, Vector2 offset, bool begin)
{
    if (begin) {
        _input.PointerDown(kPinchFingers[0], centre + offset);
        _input.PointerDown(kPinchFingers[1], centre - offset);
    } else {
        _input.PointerMove(kPinchFingers[0], centre + offset);
        _input.PointerMove(kPinchFingers[1], centre - offset);
    }
}

void PointerMapper::EndPinch()
{
    _input.PointerUp(kPinchFingers[0]);
    _input.PointerUp(kPinchFingers[1]);
    _mode = Mode::None;
}

}
