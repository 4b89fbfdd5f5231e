/*
 * Calls named functions at set times along a clip. Play resets the position, Update moves it by
 * the frame's delta time, and CallEventsUpTo calls the functions bound to the events reached on
 * the way. Those functions may stop, disable or destroy the component or give it another clip, so
 * the state is tested again after they run.
 */
#include "engine/ui/Animation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Asked to be destroyed, itself or through its object or one above it.
bool IsGoing(const Component& component)
{
    if (component.IsDestroyRequested())
        return true;
    for (auto* object = component.GetGameObject(); object; object = object->GetParent())
        if (object->IsDestroyRequested())
            return true;
    return false;
}

}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name))
    , _length(std::max(length, 0.0f))
    , _loop(loop)
{ }

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, float floatParameter)
{
    time = std::clamp(time, 0.0f, _length);
    // Inserts after events of equal time, so the list stays sorted and ties run in the order they
    // were added. CallEventsUpTo depends on that sorting, as it stops at the first event that is
    // still ahead.
    auto at = std::upper_bound(
        _events.begin(), _events.end(), time, [](float t, const Event& event) { return t < event.time; });
    _events.insert(at, { time, std::move(functionName), floatParameter });
    return *this;
}

void Animation::Bind(const std::string& functionName, Function function)
{
    if (function)
        _functions[functionName] = std::move(function);
    else
        _functions.erase(functionName);
}

void Animation::Play()
{
    _playing = _clip != nullptr;
    _time = 0;
    _nextEvent = 0;
}

void Animation::Stop() { _playing = false; }

void Animation::OnEnable()
{
    if (_playAutomatically)
        Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Update()
{
    if (!_playing || !_clip)
        return;
    if (IsGoing(*this)) {
        _playing = false;
        return;
    }
    auto clip = _clip; // an event may set another clip
    float length = clip->GetLength();
    float target = _time + Time::GetDeltaTime();
    // A looping clip calls the rest of this play's events, then starts again from its start.
    while (clip->IsLooping() && length > 0 && target >= length) {
        // The return value is tested first: on false the component is gone and its fields must not
        // be read.
        if (!CallEventsUpTo(length) || !_playing || _clip != clip)
            return;
        // With length 1.0, time 0.9 and a step of 0.3, target is 1.2: the events up to 1.0 are
        // called, then 0.2 is left for the new pass.
        target -= length;
        _time = 0;
        _nextEvent = 0;
    }
    if (!CallEventsUpTo(std::min(target, length)) || !_playing || _clip != clip)
        return;
    _time = std::min(target, length);
    if (!clip->IsLooping() && target >= length)
        _playing = false;
}

// False means that the component no longer exists. True does not mean that playing goes on, which
// is why Update still checks _playing and _clip.
bool Animation::CallEventsUpTo(float time)
{
    Handle<Animation> self(this);
    auto clip = _clip;
    const auto& events = clip->GetEvents();
    while (_nextEvent < events.size() && events[_nextEvent].time <= time) {
        const auto& event = events[_nextEvent++];
        _time = event.time;
        auto function = _functions.find(event.functionName);
        if (function == _functions.end()) {
            Debug::LogWarning("animation " + clip->GetName() + ": nothing is bound to the event " + event.functionName);
            continue;
        }
        auto call = function->second; // the event may rebind it
        call(event.floatParameter);
        if (!self)
            return false;
        // Asked to go at the end of the frame counts as gone already.
        if (IsGoing(*this)) {
            _playing = false;
            return true;
        }
        if (!IsActiveAndEnabled() || !_playing || _clip != clip)
            return true;
    }
    return true;
}

}
