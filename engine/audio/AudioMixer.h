#pragma once
#include "engine/audio/Forward.h"
#include "engine/core/Forward.h"

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Plays voices (a clip from a position, with a gain, maybe looping) and mixes them for an output.
// One per engine (`GetService<AudioMixer>()`). Without an attached output it is the null back
// end: voices advance with the frames' real time and are mixed into nothing, so a headless run
// behaves as one with sound.
class AudioMixer {
public:
    explicit AudioMixer(Engine& engine);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Main thread. Voice ids are never reused; 0 means none.
    int StartVoice(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    void StopVoice(int voice);
    void SetVoiceGain(int voice, float gain);
    void SetVoiceLoop(int voice, bool loop);
    bool IsVoicePlaying(int voice) const;
    float GetVoiceTime(int voice) const; // seconds into its clip
    int GetVoiceCount() const;

    // The shared state an output's thread mixes from; outlives the engine if the output does.
    struct State;
    const std::shared_ptr<State>& GetState() const { return _state; }

    // Adds `frames` frames of the live voices into `out` (interleaved, `channels` wide, at
    // `frequency`), advancing them. Any thread; null `out` only advances.
    static void Mix(State& state, float* out, int frames, int channels, int frequency);
    void SetOutputAttached(bool attached);

private:
    void AdvanceWithoutOutput(float seconds);

    std::shared_ptr<State> _state;
    Engine& _engine;
    int _hook = 0;
};

}
