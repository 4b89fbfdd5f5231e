#pragma once
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;

struct RoutineState {
    Handle<Component> host;
    const Component* hostKey = nullptr;
    Routine::Coroutine top;                 // owned; destroying it destroys the awaited children
    std::coroutine_handle<> current;        // the innermost routine, resumed next
    RoutineWait wait;
    bool running = false;
    bool stopped = false;
};

// Steps the routines of one engine. Created on first use, as an engine service.
class RoutineRunner {
public:
    explicit RoutineRunner(Engine& engine);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component* host, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(const Component* host);
    int Count(const Component* host) const;

private:
    void Poll(RoutineWait::Phase phase);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);

    Engine& _engine;
    std::vector<std::shared_ptr<RoutineState>> _states;
    int _routineHook = 0;
    int _endOfFrameHook = 0;
    int _stoppedHook = 0;
};

}
