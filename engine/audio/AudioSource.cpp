/*
 * Drives voices in the engine's mixer on behalf of one component. The main clip has a single voice
 * id, and one-shots have a list of ids with their own scales. The mixer drops finished voices by
 * itself, so an id kept here may already be dead, and calls with such an id do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

AudioMixer& AudioSource::Mixer() const { return Engine::Current().GetService<AudioMixer>(); }

void AudioSource::Play()
{
    auto& mixer = Mixer();
    mixer.StopVoice(_voice);
    _voice = 0;
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("audio: cannot play on '" + GetName() + "' while the source is disabled");
        return;
    }
    // Stays 0 when there is no clip or it is empty, so IsPlaying then answers false.
    _voice = mixer.StartVoice(_clip, Gain(1), _loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale)
{
    if (!clip) {
        Debug::LogWarning("audio: PlayOneShot on '" + GetName() + "' was given no clip");
        return;
    }
    if (!IsActiveAndEnabled())
        return;
    auto& mixer = Mixer();
    // Forgets one-shots that have ended, or the list would grow with each sound until Stop.
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !mixer.IsVoicePlaying(shot.voice); });
    float scale = std::max(volumeScale, 0.0f);
    // The scale is stored beside the voice so that UpdateGains can work out the gain again after a
    // volume or mute change.
    _oneShots.push_back({ mixer.StartVoice(std::move(clip), Gain(scale), false), scale });
}

void AudioSource::Stop()
{
    // OnDisable leads here, possibly when no engine exists any more, and Mixer() needs a current
    // one.
    if ((!_voice && _oneShots.empty()) || !Engine::Exists())
        return;
    auto& mixer = Mixer();
    mixer.StopVoice(_voice);
    _voice = 0;
    for (const auto& shot : _oneShots)
        mixer.StopVoice(shot.voice);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const { return _voice != 0 && Mixer().IsVoicePlaying(_voice); }

float AudioSource::GetTime() const { return Mixer().GetVoiceTime(_voice); }

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    UpdateGains();
}

void AudioSource::SetMute(bool mute)
{
    _mute = mute;
    UpdateGains();
}

void AudioSource::SetLoop(bool loop)
{
    // Kept for the next Play and also passed to a running voice: switching it off lets the current
    // pass finish and then end.
    _loop = loop;
    if (_voice)
        Mixer().SetVoiceLoop(_voice, loop);
}

// Gains are recomputed from volume and scale, not adjusted: volume 0.5 with a one-shot scale of
// 0.5 gives 0.25, and unmuting brings that value back.
void AudioSource::UpdateGains()
{
    if (!_voice && _oneShots.empty())
        return;
    auto& mixer = Mixer();
    mixer.SetVoiceGain(_voice, Gain(1));
    for (const auto& shot : _oneShots)
        mixer.SetVoiceGain(shot.voice, Gain(shot.scale));
}

}
