/*
 * Drives audio sources through simulated frames and checks which voices they leave in the mixer.
 * Volume and mute are measured on one mixed frame taken from the mixer's state, so the tests see
 * the resulting samples and not just stored settings. The clip tests build WAVE bytes in memory,
 * well formed or damaged, and hand them to the loader. The last test attaches an output to the
 * mixer and waits on the wall clock, because voices then advance with the device and not with
 * engine frames.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Debug.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<AudioClip> ConstantClip(const char* name, float seconds, float value = 0.5f)
{
    // Mono at 8000 Hz, so 0.5 seconds gives 4000 samples. Every sample has the same value, which
    // makes an expected mix independent of the playback position.
    return AudioClip::Create(name, 1, 8000, std::vector<float>(size_t(seconds * 8000), value));
}

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    AudioSource* NewSource() { return GameObject::Create("Sound")->AddComponent<AudioSource>(); }
    AudioMixer& Mixer() { return GetEngine().GetService<AudioMixer>(); }
    // One output frame of everything playing, as a device would hear it.
    float Heard()
    {
        float out[2] = { 0, 0 };
        // Asks for one stereo frame at the rate of ConstantClip, so no resampling blurs the value.
        // Only the first channel is returned.
        AudioMixer::Mix(*Mixer().GetState(), out, 1, 2, 8000);
        return out[0];
    }
};

}

TEST_F(AudioSourceTest, MainClipPlaysForItsLengthOrLoops)
{
    auto* source = NewSource();
    source->SetClip(ConstantClip("pop", 0.5f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.4 + 0.2 seconds passes the clip's end at 0.5.
    StepSeconds(0.2f);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    StepSeconds(2.2f);
    EXPECT_TRUE(source->IsPlaying());
    // 2.2 seconds are four rounds of the 0.5 second clip plus 0.2. The tolerance allows for time
    // moving in whole frames.
    EXPECT_NEAR(source->GetTime(), 0.2f, 0.05f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsEverything)
{
    auto* source = NewSource();
    source->SetClip(ConstantClip("loop", 1));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(ConstantClip("fire", 1));
    source->PlayOneShot(ConstantClip("fire", 1));
    // One voice for the main clip and one for each shot: equal clips are not merged.
    EXPECT_EQ(Mixer().GetVoiceCount(), 3);
    EXPECT_TRUE(source->IsPlaying());

    source->Play(); // restarting the main clip leaves the one-shots alone
    // Still 3 and not 4, because the new main voice replaces the old one.
    EXPECT_EQ(Mixer().GetVoiceCount(), 3);

    // Unlike a restart, Stop ends the one-shots too.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mixer().GetVoiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteScaleWhatIsHeard)
{
    Mixer().SetOutputAttached(true); // hold the voices still while we listen
    auto* source = NewSource();
    source->SetClip(ConstantClip("tone", 1, 0.8f));
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(ConstantClip("tone", 1, 0.8f), 0.5f);
    // The main clip gives 0.8 * 0.5 = 0.4. The one-shot is scaled by its own volume as well as the
    // source's: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(Heard(), 0.4f + 0.2f, 1e-6);

    source->SetMute(true);
    EXPECT_EQ(Heard(), 0.0f);
    EXPECT_TRUE(source->IsPlaying()); // muted, not stopped

    source->SetMute(false);
    source->SetVolume(1);
    // The new volume reaches voices that are already playing. The sum of 1.2 also shows that the
    // mix is not clamped to 1.
    EXPECT_NEAR(Heard(), 0.8f + 0.4f, 1e-6);
}

TEST_F(AudioSourceTest, DisablingTheSourceOrItsObjectSilencesIt)
{
    auto* source = NewSource();
    source->SetClip(ConstantClip("loop", 1));
    source->SetLoop(true);
    source->Play();
    // The voice must be gone at once; no frame is stepped before the checks.
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Mixer().GetVoiceCount(), 0);

    LogCapture log;
    // Play on an inactive object is refused with a log message, not remembered for later.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("disabled"));
}

namespace {

// Builds a 44-byte header followed by the samples. A non-negative claimedData replaces only the
// size stated in the data chunk, so a file can promise more than it holds. For 8-bit files the
// samples must be given as 0 to 255, since just the low byte is written.
std::vector<uint8_t> Wav(
    int channels, int frequency, int bits, const std::vector<int16_t>& samples, int claimedData = -1)
{
    std::vector<uint8_t> out;
    // WAVE numbers are little-endian: the lowest byte goes first.
    auto put = [&](uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(t[i]));
    };
    int bytes = int(samples.size()) * bits / 8;
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for the WAVE tag, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    put(36 + bytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    // Format 1 is uncompressed PCM.
    put(1, 2);
    put(channels, 2);
    put(frequency, 4);
    put(frequency * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    tag("data");
    put(claimedData < 0 ? bytes : claimedData, 4);
    for (int16_t s : samples)
        bits == 16 ? put(uint16_t(s), 2) : put(uint8_t(s), 1);
    return out;
}

}

TEST(AudioClipTest, LoadsPcmWave)
{
    auto clip = AudioClip::LoadWav("pop", Wav(2, 22050, 16, { 0, 16384, -32768, 32767 }));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetName(), "pop");
    EXPECT_EQ(clip->GetChannels(), 2);
    // Four interleaved samples over two channels are two frames.
    EXPECT_EQ(clip->GetFrameCount(), 2);
    EXPECT_FLOAT_EQ(clip->GetLength(), 2.0f / 22050);
    // 16-bit samples are divided by 32768, so -32768 becomes exactly -1 and 32767 stays just below
    // 1.
    std::vector<float> expected { 0, 0.5f, -1, 32767 / 32768.0f };
    EXPECT_EQ(std::vector<float>(clip->GetSamples().begin(), clip->GetSamples().end()), expected);

    auto eightBit = AudioClip::LoadWav("pop8", Wav(1, 8000, 8, { 128, 0, 255 }));
    ASSERT_TRUE(eightBit);
    // 8-bit WAVE samples are unsigned with silence at 128, so 0 is the lowest value.
    EXPECT_FLOAT_EQ(eightBit->GetSamples()[1], -1.0f);
}

TEST(AudioClipTest, RefusesFilesItCannotTrust)
{
    auto good = Wav(1, 8000, 16, { 1, 2, 3, 4 });
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The truncated case cuts 52 bytes to 46: the header is whole, but only 2 of the 8 promised
    // data bytes remain.
    const Case cases[] = {
        { "empty", {} },
        { "not a wave", { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' ' } },
        { "data chunk longer than the file", Wav(1, 8000, 16, { 1, 2 }, 1 << 30) },
        { "truncated", { good.begin(), good.end() - 6 } },
        { "24-bit", Wav(1, 8000, 24, {}) },
        { "zero channels", Wav(0, 8000, 16, { 1, 2 }) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(AudioClip::LoadWav("x", c.bytes));
        EXPECT_TRUE(log.Contains("audio: cannot read 'x'"));
    }
}

TEST_F(AudioSourceTest, SdlOutputPlaysVoicesInRealTime)
{
    SdlAudioOutput output(Mixer()); // the dummy driver in tests: a thread that pulls samples
    ASSERT_TRUE(output.IsOpen());
    auto* source = NewSource();
    source->SetClip(ConstantClip("pop", 0.05f));
    source->Play();
    Step(100); // frames do not advance voices while a device plays them
    // The device thread may already have finished the short clip, so both outcomes are accepted
    // here.
    EXPECT_TRUE(source->IsPlaying() || Mixer().GetVoiceCount() == 0);
    // The deadline turns a stalled device into a failed test instead of an endless wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(source->IsPlaying());
}
