#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/input/Forward.h"

#include <set>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
// Which mouse button a pointer stands for; fingers are Left.
enum class PointerButton { Left, Right, Middle };
enum class KeyCode { Escape };

// One finger (or the mouse) as seen during one frame. Positions are screen pixels, origin
// bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position {};
    Vector2 deltaPosition {}; // moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
    PointerButton button = PointerButton::Left;
};

// Touches and keys of one engine. The front end (or a test) feeds pointer and key events at any
// time on the main thread; they take effect at the start of the next frame, so every reader of a
// frame sees the same touches. A press and a release that arrive in one frame are seen over two
// frames, as a touch that began and then ended. Created on first use, as an engine service.
//
// With multi-touch off (Screen::SetMultiTouchEnabled) a finger that goes down while another is
// down is ignored for its whole life.
class InputSystem {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Feeding.
    void PointerDown(int id, Vector2 screenPosition, PointerButton button = PointerButton::Left);
    void PointerMove(int id, Vector2 screenPosition);
    void PointerUp(int id);
    void PointerCancel(int id);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    // This frame's state.
    int GetTouchCount() const { return static_cast<int>(_visible.size()); }
    // The touch at `index` (0 .. count - 1), in the order the fingers went down.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& GetTouches() const { return _visible; }
    bool GetKey(KeyCode key) const { return _held.contains(key); }
    bool GetKeyDown(KeyCode key) const { return _downThisFrame.contains(key); }
    bool GetKeyUp(KeyCode key) const { return _upThisFrame.contains(key); }

private:
    enum class EventType { Down, Move, Up, Cancel, KeyDown, KeyUp };
    struct Event {
        EventType type;
        int id = 0;
        Vector2 position {};
        PointerButton button = PointerButton::Left;
        KeyCode key = KeyCode::Escape;
    };
    struct Finger {
        Touch touch;
        bool ignored = false; // went down while another finger was down, multi-touch off
        bool changedThisFrame = false;
    };

    void BeginFrame();
    // False when the event must wait for the next frame.
    bool Apply(const Event& event);
    Finger* FindFinger(int id);

    Engine& _engine;
    int _hook = 0;
    std::vector<Event> _queue;
    std::vector<Finger> _fingers;
    std::vector<Touch> _visible;
    std::set<KeyCode> _held, _downThisFrame, _upThisFrame, _keysChangedThisFrame;
};

// The running engine's input, for code that reads it during a frame.
namespace Input {
int GetTouchCount();
Touch GetTouch(int index);
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
}

}
