#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/resources/AssetData.h"

#include <memory>

namespace engine {

// Sound clips as bundle and resource assets: WAV files, named after the asset.
template <> struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const AssetData& data)
    {
        auto bytes = data.ReadBytes();
        if (!bytes)
            return nullptr;
        return AudioClip::LoadWav(data.name, std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    }
};

}
