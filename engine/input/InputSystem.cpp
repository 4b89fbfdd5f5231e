/*
 * Queues pointer and key events as they arrive and applies them in one go at the start of a frame,
 * so the state stays fixed while the frame runs. BeginFrame drops finished fingers, resets
 * per-frame state, replays the queue through Apply and rebuilds the visible touches. Apply hands
 * back events that would hide an earlier change of the same finger or key, and these wait in the
 * queue for the next frame. The Input functions read the running engine's state and report nothing
 * when no engine exists.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <cassert>

namespace engine {

InputSystem::InputSystem(Engine& engine)
    : _engine(engine)
{
    // The hook captures `this`, so the destructor must remove it before the object goes away.
    _hook = _engine.AddFrameHook(FramePhase::EarlyUpdate, [this] { BeginFrame(); });
}

InputSystem::~InputSystem() { _engine.RemoveFrameHook(_hook); }

void InputSystem::PointerDown(int id, Vector2 screenPosition, PointerButton button)
{
    _queue.push_back({ EventType::Down, id, screenPosition, button });
}

void InputSystem::PointerMove(int id, Vector2 screenPosition)
{
    _queue.push_back({ EventType::Move, id, screenPosition });
}

void InputSystem::PointerUp(int id) { _queue.push_back({ EventType::Up, id }); }

void InputSystem::PointerCancel(int id) { _queue.push_back({ EventType::Cancel, id }); }

void InputSystem::KeyDown(KeyCode key) { _queue.push_back({ .type = EventType::KeyDown, .key = key }); }

void InputSystem::KeyUp(KeyCode key) { _queue.push_back({ .type = EventType::KeyUp, .key = key }); }

const Touch& InputSystem::GetTouch(int index) const
{
    assert(index >= 0 && index < GetTouchCount() && "GetTouch index out of range; check GetTouchCount first");
    return _visible[static_cast<size_t>(index)];
}

InputSystem::Finger* InputSystem::FindFinger(int id)
{
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.touch.fingerId == id; });
    return it == _fingers.end() ? nullptr : &*it;
}

void InputSystem::BeginFrame()
{
    // Ended and cancelled fingers stay for the frame that reports them and are removed only here,
    // at the start of the next.
    std::erase_if(_fingers,
        [](const Finger& f) { return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled; });
    for (auto& finger : _fingers) {
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = {};
        finger.changedThisFrame = false;
    }
    _downThisFrame.clear();
    _upThisFrame.clear();
    _keysChangedThisFrame.clear();

    // Postponed events keep their relative order. Down, up, down of one finger in a single frame
    // plays out over three frames.
    std::vector<Event> later;
    for (const auto& event : _queue)
        if (!Apply(event))
            later.push_back(event);
    _queue = std::move(later);

    _visible.clear();
    for (const auto& finger : _fingers)
        if (!finger.ignored)
            _visible.push_back(finger.touch);
}

bool InputSystem::Apply(const Event& event)
{
    if (event.type == EventType::KeyDown || event.type == EventType::KeyUp) {
        // One event per key and frame: a release queued right after its press waits, so GetKeyDown
        // and GetKeyUp are not both true for a key in the same frame.
        if (_keysChangedThisFrame.contains(event.key))
            return false;
        _keysChangedThisFrame.insert(event.key);
        if (event.type == EventType::KeyDown) {
            // A repeated KeyDown for a held key inserts nothing and so is not reported as a new
            // press.
            if (_held.insert(event.key).second)
                _downThisFrame.insert(event.key);
        } else if (_held.erase(event.key)) {
            _upThisFrame.insert(event.key);
        }
        return true;
    }

    Finger* finger = FindFinger(event.id);
    // A finger that began or ended this frame takes its next event in the next frame.
    if (finger && finger->changedThisFrame
        && (event.type != EventType::Move || finger->touch.phase != TouchPhase::Began))
        return false;
    switch (event.type) {
    case EventType::Down: {
        if (finger)
            return true; // already down: a repeated press changes nothing
        // Ignored fingers do not count, so once the accepted finger is gone a new one is accepted
        // even while an ignored one still rests on the screen.
        bool othersDown = std::any_of(_fingers.begin(), _fingers.end(), [](const Finger& f) { return !f.ignored; });
        Finger added;
        added.touch = { event.id, event.position, {}, TouchPhase::Began, event.button };
        added.ignored = othersDown && !Screen::IsMultiTouchEnabled();
        added.changedThisFrame = true;
        _fingers.push_back(added);
        return true;
    }
    case EventType::Move:
        // Moves add up within a frame: from x 100 to 110 to 125 gives a delta of 25. A finger that
        // went down this frame stays Began, so readers do not miss its start. Moves of an unknown
        // id are dropped.
        if (finger) {
            finger->touch.deltaPosition += event.position - finger->touch.position;
            finger->touch.position = event.position;
            if (finger->touch.phase != TouchPhase::Began)
                finger->touch.phase = TouchPhase::Moved;
        }
        return true;
    case EventType::Up:
    case EventType::Cancel:
        if (finger) {
            finger->touch.phase = event.type == EventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            finger->changedThisFrame = true;
        }
        return true;
    default:
        return true;
    }
}

namespace Input {

namespace {
InputSystem* Current() { return Engine::Exists() ? &Engine::Current().GetService<InputSystem>() : nullptr; }
}

int GetTouchCount() { return Current() ? Current()->GetTouchCount() : 0; }

// Unlike the member function, which asserts, a bad index or absent engine gives a default Touch;
// its phase is Began, so check GetTouchCount first.
Touch GetTouch(int index)
{
    auto* input = Current();
    if (!input || index < 0 || index >= input->GetTouchCount())
        return {};
    return input->GetTouch(index);
}

bool GetKey(KeyCode key) { return Current() && Current()->GetKey(key); }
bool GetKeyDown(KeyCode key) { return Current() && Current()->GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return Current() && Current()->GetKeyUp(key); }

}

}
