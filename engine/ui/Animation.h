#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// A timeline: how long it runs, whether it starts again at its end, and the events it calls at
// set times. Events name a function and may carry a float, as clips made in an editor do.
class AnimationClip {
public:
    struct Event {
        float time = 0; // seconds from the start, 0..length
        std::string functionName;
        float floatParameter = 0;
    };

    AnimationClip(std::string name, float length, bool loop = false);

    // Events at one time are called in the order they were added.
    AnimationClip& AddEvent(float time, std::string functionName, float floatParameter = 0);

    const std::string& GetName() const { return _name; }
    float GetLength() const { return _length; }
    bool IsLooping() const { return _loop; }
    const std::vector<Event>& GetEvents() const { return _events; } // by time

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<Event> _events;
};

// Plays a clip on its object in game time, from the start each time the component is enabled
// (unless told not to), and calls the clip's events as the play passes their times, through the
// functions bound here by name: on the phone the engine finds them on the object's components,
// here the components bind them. Events stop with the component: none is called while it is
// disabled or once it or its object is asked to be destroyed, also by one of its own events.
//
//     auto* animation = object->AddComponent<ui::Animation>();
//     animation->Bind("ShowFireworks", [panel = Handle(panel)](float) { if (panel) panel->ShowFireworks(); });
//     animation->SetClip(clip);
class Animation : public Component {
public:
    using Function = std::function<void(float)>;

    void SetClip(std::shared_ptr<const AnimationClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<const AnimationClip>& GetClip() const { return _clip; }
    void Bind(const std::string& functionName, Function function);

    // From the start; events at time 0 are called with the next step.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    float GetTime() const { return _time; } // seconds into the current play
    bool GetPlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Calls the events up to `_time`; false when the component went away on the way.
    bool CallEventsUpTo(float time);

    std::shared_ptr<const AnimationClip> _clip;
    std::map<std::string, Function> _functions;
    bool _playAutomatically = true;
    bool _playing = false;
    float _time = 0;
    size_t _nextEvent = 0;
};

}
