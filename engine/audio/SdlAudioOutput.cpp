/*
 * Opens an SDL audio device and lets its thread pull mixed samples. The constructor opens the
 * device, records the format obtained, tells the mixer to stop advancing by itself and then starts
 * playback; the destructor undoes this in reverse. If opening fails, the device id stays 0 and
 * later calls do nothing.
 */
#include "engine/audio/SdlAudioOutput.h"

#include "engine/core/Debug.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

// What the audio thread reads. It lives on the heap at a fixed address, because SDL keeps the raw
// pointer as user data.
struct SdlAudioOutput::Callback {
    std::shared_ptr<AudioMixer::State> state; // kept alive for the audio thread
    int channels = 2;
    int frequency = 48000;

    static void Fill(void* user, Uint8* stream, int length)
    {
        auto* self = static_cast<Callback*>(user);
        auto* out = reinterpret_cast<float*>(stream);
        // `length` is in bytes: 8192 bytes of stereo floats are 1024 frames.
        int frames = length / int(sizeof(float)) / self->channels;
        // Mix adds to what the buffer holds, so it must start as silence.
        std::memset(stream, 0, size_t(length));
        AudioMixer::Mix(*self->state, out, frames, self->channels, self->frequency);
        // Several loud voices can sum beyond the range of one sample, for example 0.8 + 0.7.
        for (int i = 0; i < frames * self->channels; ++i)
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
};

SdlAudioOutput::SdlAudioOutput(AudioMixer& mixer)
    : _mixer(mixer)
    , _callback(std::make_unique<Callback>())
{
    _callback->state = mixer.GetState();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("audio: no audio output: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted {}, got {};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &Callback::Fill;
    wanted.userdata = _callback.get();
    // Rate and channel count may differ from the request, but the sample format may not, so Fill
    // can treat the stream as floats.
    _device = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (_device == 0) {
        Debug::LogWarning(std::string("audio: cannot open the audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens the device paused, so these are in place before the callback first runs.
    _callback->channels = got.channels;
    _callback->frequency = got.freq;
    _mixer.SetOutputAttached(true);
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioOutput::~SdlAudioOutput()
{
    // A failed constructor has already released the subsystem if it had started it.
    if (_device == 0)
        return;
    // Closed before the mixer is told, or the frame hook and the callback could both advance the
    // voices.
    SDL_CloseAudioDevice(_device); // waits for the callback to return
    _mixer.SetOutputAttached(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::SetPaused(bool paused)
{
    if (_device)
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

}
