#pragma once
#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Plays tweens and callbacks on one timeline. Append puts a tween after everything so far,
// Join starts it with the last appended one, Insert at a given time. A tween added here is
// played by the sequence only. Build the timeline before the sequence starts playing.
//
//     auto pop = Tweens::NewSequence();
//     pop->Append(Tweens::Scale(t, 1.0f, 0.3f))
//         ->Join(Tweens::Fade(group, 1, 0.3f))
//         ->AppendInterval(0.5f)
//         ->AppendCallback([] { ... });
class Sequence final : public Tween {
public:
    static std::shared_ptr<Sequence> Create();

    std::shared_ptr<Sequence> Append(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Join(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Insert(float time, const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(std::function<void()> callback);
    std::shared_ptr<Sequence> InsertCallback(float time, std::function<void()> callback);

    float GetLoopDuration() const override { return _duration; }

protected:
    void Render(float loopTime, int loopIndex) override;
    void OnKilled() override;

private:
    Sequence() = default;
    struct Item {
        float start;
        std::shared_ptr<Tween> tween; // or
        std::function<void()> callback;
    };
    bool CanEdit(const char* operation) const;
    void Add(float start, const std::shared_ptr<Tween>& tween);
    void Play(float from, float to);

    std::vector<Item> _items; // kept sorted by start time, insertion order among equals
    float _duration = 0;
    float _lastAppendStart = 0;
    int _renderedLoop = 0;
    float _renderedTime = -1; // -1: nothing of this loop played yet
};

}
