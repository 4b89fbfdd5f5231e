#pragma once
#include "engine/core/Handle.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved float samples in -1..1. Immutable once made, so the audio thread
// reads it without a lock while sources share it.
class AudioClip {
public:
    // `samples` holds frames x channels values.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency, std::vector<float> samples);
    // A RIFF WAVE file of 8- or 16-bit PCM; none (logged) for anything else or a damaged file.
    static std::shared_ptr<AudioClip> LoadWav(std::string name, std::span<const uint8_t> bytes);

    const std::string& GetName() const { return _name; }
    int GetChannels() const { return _channels; }
    int GetFrequency() const { return _frequency; } // frames per second
    int GetFrameCount() const { return static_cast<int>(_samples.size() / _channels); }
    float GetLength() const { return float(GetFrameCount()) / _frequency; } // seconds
    std::span<const float> GetSamples() const { return _samples; }

    const AliveToken& GetAliveToken() const { return _alive; }

private:
    std::string _name;
    int _channels = 1;
    int _frequency = 44100;
    std::vector<float> _samples;
    AliveToken _alive;
};

}
