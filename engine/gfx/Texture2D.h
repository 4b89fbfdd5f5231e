#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/Image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// How the texture keeps its pixels. Pixels are always read and written as 8-bit RGBA; a format
// without alpha reads back opaque, RGB565 reads back with its reduced precision.
enum class TextureFormat { RGBA32, RGB24, ARGB32, RGB565 };

// How the renderer samples a texture that is shown larger or smaller than its pixels. Pictures
// use Point so that every region keeps its exact colour at any zoom.
enum class FilterMode { Point, Bilinear };

// A 2-D texture with CPU-side pixels. Row 0 is the bottom row, and pixel arrays run row after
// row from row 0. Main thread only (plain `Image` data serves workers).
//
// Textures are shared: whoever shows or keeps one holds a `std::shared_ptr`; queued work holds a
// `Handle<Texture2D>` and tests it first. `Destroy` frees the pixels at once and kills the
// handles, so a late upload finds a dead handle (or a destroyed texture) and does nothing.
//
//     auto texture = Texture2D::Create(width, height);
//     texture->SetPixels32(pixels);
//     texture->Apply();                 // tells the renderer which rows changed
class Texture2D {
public:
    static std::shared_ptr<Texture2D> Create(
        int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    // A texture of the image's size holding its pixels, applied.
    static std::shared_ptr<Texture2D> FromImage(const Image& image, TextureFormat format = TextureFormat::RGBA32);
    // A texture that takes over `pixels` (exactly width x height, row 0 the bottom), applied, so a
    // layer prepared on a worker becomes a texture without a copy. Null (logged) when the count
    // does not match the size.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, std::vector<Color32> pixels,
        TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    TextureFormat GetFormat() const { return _format; }
    bool HasMipMaps() const { return _mipChain; }
    int GetMipmapCount() const;
    bool IsDestroyed() const { return _destroyed; }
    FilterMode GetFilterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode) { _filterMode = mode; }

    // Pixel access. Coordinates outside the texture are clamped on reads; writes that do not fit
    // are refused with a logged error and change nothing.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::vector<Color32> GetPixels32() const;
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32(const RectInt& block) const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels32(std::span<const Color32> pixels); // exactly width x height
    void SetPixels(std::span<const Color> pixels);
    void SetPixels32(const RectInt& block, std::span<const Color32> pixels);
    // A whole-texture array of which only `changed` differs from what the texture holds: copies
    // just that block, so a small fill in a large layer costs the fill, not the layer.
    void SetPixels32(std::span<const Color32> pixels, const RectInt& changed);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> pixels);
    // Bilinear sample at normalised coordinates (0,0 bottom-left .. 1,1 top-right), edges clamped.
    Color GetPixelBilinear(float u, float v) const;
    // Read-only view of the stored pixels for the renderer and codecs.
    std::span<const Color32> GetRawPixels() const { return _pixels; }

    // Publishes the pixels set since the last Apply. The renderer redraws only what changed.
    void Apply(bool updateMipmaps = true);
    // Counts Apply calls that changed something (and size changes).
    uint64_t GetUpdateCount() const { return _updateCount; }
    // The pixels changed since a consumer last saw `updateCount`: none when nothing changed,
    // the whole texture when the history no longer reaches back that far.
    std::optional<RectInt> GetChangesSince(uint64_t updateCount) const;

    // Replaces size and pixels with a PNG or JPEG file's; the format stays. False (texture
    // unchanged) when the bytes are no image this engine reads.
    bool LoadImage(std::span<const uint8_t> bytes);
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int quality = 75) const;
    Image ToImage() const;

    // Changes the size; the pixels become transparent black.
    bool Reinitialize(int width, int height);
    // Frees the pixels; the texture reads as 0 x 0 and every handle to it tests false.
    void Destroy();

    const AliveToken& GetAliveToken() const { return _alive; }

private:
    bool CheckBlock(const RectInt& block, size_t count, const char* operation) const;
    void MarkChanged(const RectInt& block);
    void RecordUpdate(const RectInt& rect);
    Color32 Store(Color32 color) const;

    static constexpr size_t kHistory = 16;

    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::RGBA32;
    bool _mipChain = true;
    bool _destroyed = false;
    FilterMode _filterMode = FilterMode::Bilinear;
    std::vector<Color32> _pixels;
    RectInt _pending {}; // set since the last Apply
    uint64_t _updateCount = 0;
    std::array<RectInt, kHistory> _history {}; // rect of update i at [i % kHistory]
    AliveToken _alive;
};

}
