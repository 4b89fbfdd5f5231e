/*
 * Plays packaged clips through the sound manager and looks at two audio sources and the mixer's
 * voice count to see what sounds. The clips have to be loaded first, which takes a few frames, so
 * the tests begin with LoadClips. Delayed plays advance with stepped game time, and the stored
 * sound setting decides whether a play does anything.
 */
#include "foundation/SoundManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using Logic::Scripts::Manger::SoundManager;

namespace {

class SoundManagerTest : public testing_support::EngineFixture {
protected:
    // The order matters: the first source becomes the one for effects and the second the one for
    // loops, and both exist before the manager is added.
    SoundManagerTest()
    {
        auto* object = engine::GameObject::Create("SoundManager");
        effects = object->AddComponent<engine::AudioSource>();
        loops = object->AddComponent<engine::AudioSource>();
        sound = object->AddComponent<SoundManager>();
    }
    void LoadClips()
    {
        bool finished = false;
        sound->Load([&] { finished = true; });
        // Loading ends in a later frame; the flag is captured by reference, so the steps must run
        // before this function returns.
        Step(3);
        ASSERT_TRUE(finished);
    }
    int Voices() { return GetEngine().GetService<engine::AudioMixer>().GetVoiceCount(); }

    engine::AudioSource* effects = nullptr;
    engine::AudioSource* loops = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, LoadsThePackagedClipsOnce)
{
    LoadClips();
    EXPECT_EQ(sound->GetLoadingStatus(), Logic::Status::LoadingStatus::Finished);
    bool again = false;
    sound->Load([&] { again = true; });
    Step();
    EXPECT_FALSE(again) << "a second load does nothing, not even its finish action";
    sound->Play("sound_filled_pop", 0);
    EXPECT_EQ(Voices(), 1) << "no delay plays inside the call";
}

TEST_F(SoundManagerTest, StopCancelsAPendingDelayedPlay)
{
    LoadClips();
    sound->Play("color_finish", 0.2f);
    StepSeconds(0.1f, 0.05f);
    // Only 0.1 of the 0.2 seconds have passed. The 0.3 that follow go well beyond the due time, so
    // a play that was not cancelled would show as a voice.
    sound->Stop("color_finish", false);
    StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(Voices(), 0);

    sound->Play("color_finish", 1, false, 0, true); // single: on the effect source itself
    EXPECT_TRUE(effects->IsPlaying());
    sound->Stop("color_finish", false);
    EXPECT_FALSE(effects->IsPlaying());
}

TEST_F(SoundManagerTest, LoopsPlayOnTheSecondSource)
{
    LoadClips();
    sound->Play("color_finish_fire", 0.5f, true, 0, false);
    EXPECT_TRUE(loops->IsPlaying());
    EXPECT_FALSE(effects->IsPlaying());
}

TEST_F(SoundManagerTest, SoundSwitchedOffPlaysNothingAndLogsNothing)
{
    LoadClips();
    engine::PlayerPrefs::SetInt("setting_sound", 0);
    engine::LogCapture capture;
    // With the setting at 0 even an unknown name must log nothing; the same call logs an error
    // once the setting is back at 1.
    sound->Play("no such clip", 0);
    sound->Play("sound_filled_pop", 0);
    EXPECT_EQ(Voices(), 0);
    EXPECT_EQ(capture.Text(), "");
    engine::PlayerPrefs::SetInt("setting_sound", 1);
    sound->Play("no such clip", 0);
    EXPECT_TRUE(capture.Contains("[no such clip] not found"));
}

}
