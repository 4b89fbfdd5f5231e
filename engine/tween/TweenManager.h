#pragma once
#include "engine/core/Forward.h"
#include "engine/tween/Forward.h"

#include <memory>
#include <vector>

namespace engine {

// Plays the tweens of one engine in the frame loop's tween phase. Created on first use, as an
// engine service; tweens register themselves when made.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Hands a new tween to the running engine's manager. Without an engine the tween never plays.
    static void Register(const std::shared_ptr<Tween>& tween);

    // Kills the playing tweens whose target key (Tween::TargetKey) is `target`; returns how many.
    int Kill(const void* target, bool complete);
    int KillAll(bool complete);
    // Tweens that are still playing or waiting (those inside sequences are not counted).
    int CountActive() const;

private:
    void Step();

    Engine& _engine;
    std::vector<std::shared_ptr<Tween>> _tweens;
    int _hook = 0;
};

}
