#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/resources/AssetData.h"

namespace engine {

// Sound clips in resources and bundles are RIFF WAVE files, named after their asset.
template <> struct AssetLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const AssetData& data)
    {
        auto bytes = data.ReadBytes();
        if (!bytes)
            return nullptr;
        return AudioClip::LoadWav(data.name, { reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size() });
    }
};

}
