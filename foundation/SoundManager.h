#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "foundation/MonoSingleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Logic::Status {
enum class LoadingStatus { Idle = 0, Loading = 1, Finished = 2 };
}

namespace Logic::Scripts::Manger {

// Plays the game's short sound effects by clip name, from the bundle "audio/sound", while the
// player's sound setting is on. The object's first audio source plays effects, its second loops.
class SoundManager : public BaseFramework::MonoSingleton<SoundManager> {
public:
    // Loads the clips once; `finish` runs when the load has ended (a second call does nothing).
    void Load(std::function<void()> finish = nullptr);
    // Once, at volume 1, after `delay` seconds of game time, when sound is on.
    void Play(const std::string& clipName, float delay);
    void Play(const std::string& clipName, float volumeScale, bool loop, float delay, bool single);
    // Cancels the next pending effect and stops the named clip if the chosen source plays it.
    void Stop(const std::string& clipName, bool isLoopClip);

    bool GetMute() const;
    void SetMute(bool mute);
    Logic::Status::LoadingStatus GetLoadingStatus() const { return _loadingStatus; }

    void OnSingletonInit() override;
    void OnSingletonDestroy() override;

    // The bundle the clips come from, under the streaming assets folder.
    static constexpr const char* kSoundBundle = "audio/sound";

protected:
    void Awake() override;

private:
    engine::Routine PlayRoutine(
        std::shared_ptr<engine::AudioClip> clip, float volumeScale, bool loop, float delay, bool single);
    void PlayNow(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale, bool loop, bool single);

    std::map<std::string, std::shared_ptr<engine::AudioClip>> _soundClips;
    engine::Handle<engine::AudioSource> _audioSource;
    engine::Handle<engine::AudioSource> _loopAudioSource;
    bool _isPause = false;
    Logic::Status::LoadingStatus _loadingStatus = Logic::Status::LoadingStatus::Idle;
    bool _stopSound = false;
};

}
