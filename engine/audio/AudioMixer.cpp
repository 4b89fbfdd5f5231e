/*
 * Keeps a list of playing voices behind one mutex and adds their samples into an output buffer.
 * Voices are started and changed by id, while Mix moves them forward and drops those that reached
 * their end. Either an attached output calls Mix from its own thread, or the end-of-frame hook
 * calls it with no buffer, so that voices still finish on time. The state is held by shared
 * pointer, so an output can go on mixing after the mixer is gone.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

// `lock` guards all the other fields. Find and the pointer it returns are valid only while the
// caller holds it, since starting or erasing a voice can move the elements.
struct AudioMixer::State {
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        // Fractional, because the clip and the output may run at different rates.
        double position = 0; // frames into the clip
        float gain = 1;
        bool loop = false;
    };
    mutable std::mutex lock;
    std::vector<Voice> voices;
    // Starts at 1, which leaves 0 free to mean no voice.
    int nextId = 1;
    bool outputAttached = false;

    Voice* Find(int id)
    {
        auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
        return it == voices.end() ? nullptr : &*it;
    }
};

AudioMixer::AudioMixer(Engine& engine)
    : _state(std::make_shared<State>())
    , _engine(engine)
{
    // The hook captures `this`, so the destructor has to remove it. Unscaled time keeps sound at
    // real speed when game time is slowed, and a paused application holds its voices where they
    // are.
    _hook = engine.AddFrameHook(FramePhase::EndOfFrame, [this] {
        if (!_engine.IsApplicationPaused())
            AdvanceWithoutOutput(_engine.GetUnscaledDeltaTime());
    });
}

AudioMixer::~AudioMixer() { _engine.RemoveFrameHook(_hook); }

int AudioMixer::StartVoice(std::shared_ptr<const AudioClip> clip, float gain, bool loop)
{
    // An empty clip is refused here, so Mix can take fmod by the clip's length without meeting
    // zero.
    if (!clip || clip->GetFrameCount() == 0)
        return 0;
    std::lock_guard guard(_state->lock);
    int id = _state->nextId++;
    _state->voices.push_back({ id, std::move(clip), 0, std::max(gain, 0.0f), loop });
    return id;
}

void AudioMixer::StopVoice(int voice)
{
    std::lock_guard guard(_state->lock);
    // An unknown id, 0 included, matches nothing and leaves the list unchanged.
    std::erase_if(_state->voices, [voice](const State::Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVoiceGain(int voice, float gain)
{
    std::lock_guard guard(_state->lock);
    if (auto* v = _state->Find(voice))
        v->gain = std::max(gain, 0.0f);
}

void AudioMixer::SetVoiceLoop(int voice, bool loop)
{
    std::lock_guard guard(_state->lock);
    if (auto* v = _state->Find(voice))
        v->loop = loop;
}

bool AudioMixer::IsVoicePlaying(int voice) const
{
    std::lock_guard guard(_state->lock);
    return _state->Find(voice) != nullptr;
}

float AudioMixer::GetVoiceTime(int voice) const
{
    std::lock_guard guard(_state->lock);
    auto* v = _state->Find(voice);
    // A voice that has ended is no longer in the list and reports 0, not the clip's length.
    return v ? float(v->position / v->clip->GetFrequency()) : 0.0f;
}

int AudioMixer::GetVoiceCount() const
{
    std::lock_guard guard(_state->lock);
    return static_cast<int>(_state->voices.size());
}

void AudioMixer::SetOutputAttached(bool attached)
{
    std::lock_guard guard(_state->lock);
    _state->outputAttached = attached;
}

void AudioMixer::AdvanceWithoutOutput(float seconds)
{
    {
        // The lock is released before Mix is called, since Mix takes the same mutex and it is not
        // recursive.
        std::lock_guard guard(_state->lock);
        if (_state->outputAttached)
            return;
    }
    constexpr int kFrequency = 48000;
    // Rounds to the nearest frame: 0.016 s gives 768 frames. The channel count has no effect
    // without a buffer.
    Mix(*_state, nullptr, static_cast<int>(seconds * kFrequency + 0.5f), 2, kFrequency);
}

void AudioMixer::Mix(State& state, float* out, int frames, int channels, int frequency)
{
    std::lock_guard guard(state.lock);
    for (auto& voice : state.voices) {
        const AudioClip& clip = *voice.clip;
        auto samples = clip.GetSamples();
        int clipChannels = clip.GetChannels();
        double length = clip.GetFrameCount();
        // A 44100 Hz clip in a 48000 Hz output moves 0.91875 clip frames for each output frame.
        double step = double(clip.GetFrequency()) / frequency; // clip frames per output frame
        if (!out) {
            voice.position += step * frames;
        } else {
            for (int f = 0; f < frames && voice.position < length; ++f) {
                // The fraction is cut off, with no blending between frames: position 2.75 in a
                // stereo clip reads from sample 4.
                size_t at = size_t(voice.position) * clipChannels;
                // Clip channels repeat across a wider output, so mono reaches both sides of
                // stereo. In a narrower output the clip's extra channels are not heard.
                for (int c = 0; c < channels; ++c)
                    out[f * channels + c] += samples[at + size_t(c % clipChannels)] * voice.gain;
                voice.position += step;
                if (voice.loop && voice.position >= length)
                    voice.position -= length;
            }
        }
        // Without a buffer one step can pass the end several times: position 250 in a clip of 100
        // frames becomes 50.
        if (voice.loop)
            voice.position = std::fmod(voice.position, length);
    }
    // Looping voices were just wrapped below their length, so this removes voices that played to
    // their end.
    std::erase_if(state.voices, [](const State::Voice& v) { return v.position >= v.clip->GetFrameCount(); });
}

}
