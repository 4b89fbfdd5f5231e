/*
 * Loads sound clips from a bundle into a map by name and plays them through two audio sources, one
 * for effects and one for loops. Load must have finished before Play can find a clip. Each
 * accepted Play starts a routine that waits out its delay, checks the shared `_stopSound` flag and
 * then picks the source. Stop raises that flag as well as halting a clip that is already playing.
 */
#include "foundation/SoundManager.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetBundle.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Const.h"
#include "foundation/FloatExtension.h"
#include "foundation/Log.h"

namespace Logic::Scripts::Manger {

using Logic::Status::LoadingStatus;

void SoundManager::Awake()
{
    // The order of the audio sources on the object matters: the first becomes the effect source,
    // the second the loop source. They are looked up before the base Awake because SetMute, which
    // OnSingletonInit calls, skips a source not yet found.
    auto sources = GetGameObject()->GetComponents<engine::AudioSource>();
    if (!sources.empty())
        _audioSource = engine::Handle<engine::AudioSource>(sources[0]);
    if (sources.size() > 1)
        _loopAudioSource = engine::Handle<engine::AudioSource>(sources[1]);
    MonoSingleton::Awake();
}

void SoundManager::OnSingletonInit()
{
    MonoSingleton::OnSingletonInit();
    _soundClips.clear();
    SetMute(false);
}

void SoundManager::OnSingletonDestroy()
{
    MonoSingleton::OnSingletonDestroy();
    _soundClips.clear();
}

void SoundManager::Load(std::function<void()> finish)
{
    // A call made during or after the first load returns here, and its `finish` is never run.
    if (_loadingStatus != LoadingStatus::Idle)
        return;
    _loadingStatus = LoadingStatus::Loading;
    float started = engine::Engine::Current().GetRealtimeSinceStartup();
    BaseFramework::Log::I(this, "load start at {0}", started);
    auto request = engine::AssetBundle::LoadFromFileAsync(engine::Application::GetStreamingAssetsPath() / kSoundBundle);
    request->OnCompleted(
        [self = engine::Handle<SoundManager>(this), request, started, finish](engine::AsyncOperation&) {
            if (!self)
                return; // gone while the bundle loaded
            float now = engine::Engine::Current().GetRealtimeSinceStartup();
            BaseFramework::Log::I(self.Get(), "load end at {0}, total use {1}", now, now - started);
            // Finished means the load has ended, not that it succeeded: it is set, and `finish`
            // runs, even when there is no bundle.
            self->_loadingStatus = LoadingStatus::Finished;
            if (auto& bundle = request->assetBundle) {
                // Clips are stored under their own name, not the asset name being walked. If two
                // share a name, the later one replaces the earlier.
                for (const auto& name : bundle->GetAllAssetNames())
                    if (auto clip = bundle->LoadAsset<engine::AudioClip>(name))
                        self->_soundClips[clip->GetName()] = clip;
            }
            if (finish)
                finish();
        });
}

// Clears any stop request still waiting, even when the sound setting then ends the call. A setting
// that was never stored counts as on.
void SoundManager::Play(const std::string& clipName, float delay)
{
    _stopSound = false;
    if (engine::PlayerPrefs::GetInt(Const::PrefsKey::SETTING_SOUND, 1) != 1)
        return;
    Play(clipName, 1, false, delay, false);
}

// Does not look at the sound setting or clear a stop request; only the shorter overload does. An
// unknown name is logged and ignored.
void SoundManager::Play(const std::string& clipName, float volumeScale, bool loop, float delay, bool single)
{
    auto it = _soundClips.find(clipName);
    if (it == _soundClips.end() || !it->second) {
        BaseFramework::Log::W(this, "[{0}] not found", clipName);
        return;
    }
    // The routine holds its own reference to the clip, so clearing the map during the delay does
    // not take it away.
    engine::StartRoutine(this, PlayRoutine(it->second, volumeScale, loop, delay, single));
}

engine::Routine SoundManager::PlayRoutine(
    std::shared_ptr<engine::AudioClip> clip, float volumeScale, bool loop, float delay, bool single)
{
    if (BaseFramework::FloatExtension::Ne(delay, 0))
        co_await engine::WaitForSeconds { delay };
    // One flag serves all pending sounds, whatever their names. With two waiting 1 s and 2 s, a
    // Stop drops the first, which lowers the flag, and the second still plays.
    if (_stopSound) {
        _stopSound = false;
        co_return;
    }
    PlayNow(clip, volumeScale, loop, single);
}

void SoundManager::PlayNow(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale, bool loop, bool single)
{
    // `single` has no effect on a loop.
    if (loop) {
        if (auto* source = _loopAudioSource.Get()) {
            source->SetClip(clip);
            source->Play();
            source->SetVolume(volumeScale);
        }
        return;
    }
    auto* source = _audioSource.Get();
    if (!source)
        return;
    // A single sound becomes the source's clip, which is what Stop compares names with. The
    // one-shot branch sets no clip on the source here.
    if (single) {
        source->SetClip(clip);
        source->SetVolume(volumeScale);
        source->Play();
    } else {
        source->PlayOneShot(clip, volumeScale);
    }
}

// The flag goes up even when the named clip is not playing, because the sound may still be waiting
// out its delay.
void SoundManager::Stop(const std::string& clipName, bool isLoopClip)
{
    _stopSound = true;
    auto* source = isLoopClip ? _loopAudioSource.Get() : _audioSource.Get();
    if (source && source->IsPlaying() && source->GetClip() && source->GetClip()->GetName() == clipName)
        source->Stop();
}

bool SoundManager::GetMute() const
{
    // A missing source counts as muted, so with no sources at all the answer is true.
    auto muted = [](const engine::Handle<engine::AudioSource>& source) { return !source || source->IsMuted(); };
    return muted(_audioSource) && muted(_loopAudioSource);
}

void SoundManager::SetMute(bool mute)
{
    for (auto* source : { _audioSource.Get(), _loopAudioSource.Get() })
        if (source)
            source->SetMute(mute);
}

}
