/*
 * Turns WAVE bytes, or samples already in memory, into shared clips. LoadWav walks the chunk list,
 * keeps the format fields and the data span it meets, converts the samples to floats and hands
 * them to Create, which checks the numbers and fills the clip. A refusal on either path logs a
 * warning with the clip's name and gives null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Debug.h"

#include <cstring>

namespace engine {
namespace {

// Ten minutes of stereo at 48 kHz: far beyond any effect, small enough that a lying header
// cannot make us reserve gigabytes.
constexpr size_t kMaxSamples = size_t { 10 } * 60 * 48000 * 2;

// Builds the value from the highest byte down: 44 AC in the file gives 0xAC44, which is 44100. The
// caller must keep at + size within `bytes`.
uint32_t ReadLittle(std::span<const uint8_t> bytes, size_t at, int size)
{
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | bytes[at + i];
    return v;
}

std::shared_ptr<AudioClip> Refuse(const std::string& name, const char* why)
{
    Debug::LogWarning("audio: cannot read '" + name + "': " + why);
    return nullptr;
}

}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency, std::vector<float> samples)
{
    // The channel range is tested first, so the modulo never divides by zero.
    if (channels < 1 || channels > 8 || frequency < 1000 || frequency > 192000 || samples.size() % channels != 0)
        return Refuse(name, "invalid channel count, frequency or sample count");
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_channels = channels;
    clip->_frequency = frequency;
    clip->_samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(std::string name, std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Refuse(name, "not a WAVE file");
    int channels = 0, frequency = 0, bits = 0;
    std::span<const uint8_t> data;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = ReadLittle(bytes, at + 4, 4);
        // `at` + 8 is within the file here, so the subtraction cannot wrap, while adding a huge
        // size to `at` could where size_t has 32 bits.
        if (size > bytes.size() - at - 8)
            return Refuse(name, "a chunk runs past the end of the file");
        // Sixteen bytes of content cover the furthest read below, the bit depth at offsets 22 and
        // 23 from the chunk's start.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (ReadLittle(bytes, at + 8, 2) != 1)
                return Refuse(name, "only PCM samples are supported");
            channels = int(ReadLittle(bytes, at + 10, 2));
            frequency = int(ReadLittle(bytes, at + 12, 4));
            bits = int(ReadLittle(bytes, at + 22, 2));
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            data = bytes.subspan(at + 8, size);
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    if (channels == 0 || data.empty())
        return Refuse(name, "no format or no data chunk");
    if (bits != 8 && bits != 16)
        return Refuse(name, "only 8- and 16-bit samples are supported");
    size_t count = data.size() / (bits / 8);
    if (count > kMaxSamples)
        return Refuse(name, "the sound is too long");
    // Drops an incomplete last frame, so that Create's divisibility check holds: 7 stereo samples
    // become 6.
    std::vector<float> samples(count - count % size_t(channels));
    // 8-bit samples are unsigned around 128, so 0 becomes -1 and 255 about 0.992. 16-bit ones are
    // signed, so 0x8000 becomes -32768 and then -1.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = bits == 8 ? (int(data[i]) - 128) / 128.0f : int16_t(ReadLittle(data, i * 2, 2)) / 32768.0f;
    return Create(std::move(name), channels, frequency, std::move(samples));
}

}
