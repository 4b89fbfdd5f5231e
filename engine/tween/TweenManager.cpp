/*
 * Holds shared ownership of an engine's tweens and advances them from a frame hook that lives as
 * long as the manager. Register is static and finds the manager through the current engine; Step
 * then moves each listed tween on and sweeps out the finished ones. The kill methods act on the
 * tweens but leave the list alone, so entries go only at the end of a Step.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager(Engine& engine)
    : _engine(engine)
{
    _hook = _engine.AddFrameHook(FramePhase::Tweens, [this] { Step(); });
}

TweenManager::~TweenManager() { _engine.RemoveFrameHook(_hook); }

void TweenManager::Register(const std::shared_ptr<Tween>& tween)
{
    // The caller still owns its tween, but it is put in no list, so no Step reaches it.
    if (!Engine::Exists()) {
        Debug::LogWarning("[tween] made without a running engine; it will never play");
        return;
    }
    auto& engine = Engine::Current();
    // A tween made during frame 12 is stamped 12, so Step skips it in that frame and first
    // advances it in 13. Outside a frame it gets -1 and can play in the next Step.
    tween->_addedFrame = engine.IsInFrame() ? engine.GetFrameCount() : -1;
    engine.GetService<TweenManager>()._tweens.push_back(tween);
}

void TweenManager::Step()
{
    float scaled = _engine.GetDeltaTime();
    float unscaled = _engine.GetUnscaledDeltaTime();
    int frame = _engine.GetFrameCount();
    // By index: callbacks may make new tweens, which wait for the next frame anyway.
    size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Copies the pointer: a callback that registers a tween can reallocate the vector, which
        // would leave a reference dangling.
        auto tween = _tweens[i];
        if (tween->_nested || tween->_addedFrame == frame)
            continue;
        tween->Advance(tween->_unscaled ? unscaled : scaled);
    }
    // Erasing waits until the loop is over, since removing entries earlier would shift the indices
    // still to visit.
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return !t->_active || t->_nested; });
}

int TweenManager::Kill(const void* target, bool complete)
{
    // Without this, null would match the tweens that have a null key.
    if (!target)
        return 0;
    // Matches are gathered first, so a callback that changes the list during a kill cannot
    // invalidate the iteration.
    std::vector<std::shared_ptr<Tween>> matching;
    for (const auto& tween : _tweens)
        if (tween->_active && !tween->_nested && tween->_targetKey == target)
            matching.push_back(tween);
    for (const auto& tween : matching)
        tween->Kill(complete);
    return static_cast<int>(matching.size());
}

int TweenManager::KillAll(bool complete)
{
    // Works on a copy, so tweens registered while this runs are not killed. Activity is tested
    // again at each step, so one already ended by an earlier kill is not counted.
    auto all = _tweens;
    int killed = 0;
    for (const auto& tween : all) {
        if (tween->_active && !tween->_nested) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::CountActive() const
{
    return static_cast<int>(std::count_if(
        _tweens.begin(), _tweens.end(), [](const std::shared_ptr<Tween>& t) { return t->_active && !t->_nested; }));
}

}
