#pragma once
#include "engine/audio/AudioMixer.h"

#include <memory>

namespace engine {

// Sends the mixer's voices to the default SDL audio device while it lives. When no device can
// be opened it logs once and the mixer keeps running without output.
class SdlAudioOutput {
public:
    explicit SdlAudioOutput(AudioMixer& mixer);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsOpen() const { return _device != 0; }
    void SetPaused(bool paused);

private:
    struct Callback;

    AudioMixer& _mixer;
    std::unique_ptr<Callback> _callback;
    unsigned _device = 0;
};

}
