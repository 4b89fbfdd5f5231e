#pragma once
#include "engine/audio/Forward.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

// Plays clips on its object: one main clip (`Play`, `Stop`, `IsPlaying`, loop) and any number
// of overlapping one-shots. Volume and mute apply to both at once. Disabling or destroying the
// component silences it.
class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<AudioClip>& GetClip() const { return _clip; }

    // Starts the main clip from its beginning, cutting off what it played.
    void Play();
    // The clip once over whatever plays, at volume x `volumeScale`; the main clip is unchanged.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Stops the main clip and every one-shot.
    void Stop();
    // The main clip only, as one-shots are fire-and-forget.
    bool IsPlaying() const;
    float GetTime() const; // seconds into the main clip

    float GetVolume() const { return _volume; }
    void SetVolume(float volume); // 0..1
    bool IsMuted() const { return _mute; }
    void SetMute(bool mute);
    bool IsLooping() const { return _loop; }
    void SetLoop(bool loop);

protected:
    void OnDisable() override { Stop(); }

private:
    AudioMixer& Mixer() const;
    float Gain(float scale) const { return _mute ? 0.0f : _volume * scale; }
    void UpdateGains();

    struct OneShot {
        int voice;
        float scale;
    };

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
    bool _mute = false;
    bool _loop = false;
    int _voice = 0;
    std::vector<OneShot> _oneShots;
};

}
