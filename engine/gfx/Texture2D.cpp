/*
 * Keeps a texture's pixels in CPU memory and tracks which rectangles changed, so a consumer can
 * redraw only those. Single-pixel and block writes pass CheckBlock, reduce colours to the format
 * and grow _pending; Apply then moves _pending into a numbered ring of recent updates, which
 * GetChangesSince merges for a consumer that remembers the last number it saw. Size changes,
 * FromPixels, LoadImage and Destroy record the whole texture themselves, without Apply. After
 * Destroy the size is 0 x 0, pixel writes are refused with a log, and reads give empty or clear
 * values.
 */
#include "engine/gfx/Texture2D.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {
namespace {

std::string Describe(const RectInt& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", "
        + std::to_string(r.height) + ")";
}

// Both sides run from 1 to twice kMaxImageDimension. Callers test this before they multiply the
// sides into a pixel count.
bool IsValidSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxImageDimension * 2 && height <= kMaxImageDimension * 2;
}

}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain)
{
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

// Create does not return null: a refused size gives a 1 x 1 texture, and the upload then fails the
// count check unless the image holds exactly one pixel.
std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image, TextureFormat format)
{
    auto texture = Create(image.width, image.height, format, false);
    texture->SetPixels32(image.pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(
    int width, int height, std::vector<Color32> pixels, TextureFormat format, bool mipChain)
{
    // The size is tested first, so a negative side never reaches the size_t multiplication.
    if (!IsValidSize(width, height) || pixels.size() != size_t(width) * height) {
        Debug::LogError("gfx: " + std::to_string(pixels.size()) + " pixels do not make a " + std::to_string(width)
            + "x" + std::to_string(height) + " texture");
        return nullptr;
    }
    // Starting at 1 x 1 avoids allocating and clearing a full-size buffer that the moved one would
    // replace at once.
    auto texture = Create(1, 1, format, mipChain);
    // RGBA32 and ARGB32 keep every bit, so they skip this pass; other formats convert the caller's
    // pixels in place, as a later write would.
    if (format != TextureFormat::RGBA32 && format != TextureFormat::ARGB32)
        for (auto& pixel : pixels)
            pixel = texture->Store(pixel);
    texture->_width = width;
    texture->_height = height;
    texture->_pixels = std::move(pixels);
    // The size was set without Reinitialize, so the new extent must be recorded here. The 1 x 1
    // start was update 1 and this is update 2.
    texture->RecordUpdate({ 0, 0, width, height });
    return texture;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : _format(format)
    , _mipChain(mipChain)
{
    // A refused size is logged and replaced by 1 x 1, so a new texture has at least one pixel.
    if (!Reinitialize(width, height))
        Reinitialize(1, 1);
}

int Texture2D::GetMipmapCount() const
{
    if (!_mipChain || _destroyed)
        return 1;
    // Counts the halvings of the longer side down to 1, including the full size: 256 x 64 gives 9
    // levels, 300 x 200 also 9.
    return std::bit_width(static_cast<unsigned>(std::max(_width, _height)));
}

// Both checks come before the first write, so a refused call leaves size, pixels and pending
// changes as they were.
bool Texture2D::Reinitialize(int width, int height)
{
    if (!IsValidSize(width, height)) {
        Debug::LogError("gfx: texture size " + std::to_string(width) + "x" + std::to_string(height)
            + " is invalid; sizes run from 1 to " + std::to_string(kMaxImageDimension * 2));
        return false;
    }
    if (_destroyed) {
        Debug::LogError("gfx: cannot resize a destroyed texture");
        return false;
    }
    _width = width;
    _height = height;
    _pixels.assign(size_t(width) * height, Color32 {});
    // Unpublished edits went with the old pixels, and their rectangle might not fit the new size;
    // the whole-texture record covers everything.
    _pending = {};
    RecordUpdate({ 0, 0, width, height });
    return true;
}

void Texture2D::Destroy()
{
    if (_destroyed)
        return;
    RecordUpdate({ 0, 0, _width, _height }); // viewers still listing it must repaint
    _destroyed = true;
    _alive.Kill();
    // clear alone would keep the capacity, so shrink_to_fit asks for the memory back as well.
    _pixels.clear();
    _pixels.shrink_to_fit();
    _width = 0;
    _height = 0;
    _pending = {};
}

Color32 Texture2D::Store(Color32 c) const
{
    switch (_format) {
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
        return c;
    case TextureFormat::RGB24:
        return { c.r, c.g, c.b, 255 };
    // For example 200 becomes 206 with five bits (200 | 6) and 203 with six (200 | 3), while 0 and
    // 255 stay exact. Storing a stored value again returns the same value, so writing back pixels
    // that were read is no change.
    case TextureFormat::RGB565: {
        // 5-6-5 bits, expanded back to 8 by repeating the high bits.
        auto five = [](uint8_t v) { return static_cast<uint8_t>((v >> 3) << 3 | v >> 5); };
        auto six = [](uint8_t v) { return static_cast<uint8_t>((v >> 2) << 2 | v >> 6); };
        return { five(c.r), six(c.g), five(c.b), 255 };
    }
    }
    return c;
}

Color32 Texture2D::GetPixel32(int x, int y) const
{
    // Without pixels the size is 0 x 0 and the clamps below would get an upper bound of -1, which
    // std::clamp does not allow.
    if (_pixels.empty())
        return {};
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    return _pixels[size_t(y) * _width + x];
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }

// Marks the pixel as changed even when the stored colour is the same; only the block writes
// compare first.
void Texture2D::SetPixel(int x, int y, Color color)
{
    RectInt block { x, y, 1, 1 };
    if (!CheckBlock(block, 1, "SetPixel"))
        return;
    _pixels[size_t(y) * _width + x] = Store(Color32::FromColor(color));
    MarkChanged(block);
}

std::vector<Color32> Texture2D::GetPixels32() const { return _pixels; }

std::vector<Color> Texture2D::GetPixels() const
{
    std::vector<Color> out;
    out.reserve(_pixels.size());
    for (const auto& p : _pixels)
        out.push_back(p.ToColor());
    return out;
}

std::vector<Color32> Texture2D::GetPixels32(const RectInt& block) const
{
    // The count is derived from the block itself, so only the destroyed and bounds checks can
    // refuse here. The max calls keep a negative side from turning into a huge size_t.
    if (!CheckBlock(block, size_t(std::max(block.width, 0)) * std::max(block.height, 0), "GetPixels32"))
        return {};
    std::vector<Color32> out(size_t(block.width) * block.height);
    for (int row = 0; row < block.height; ++row) {
        const Color32* from = &_pixels[size_t(block.y + row) * _width + block.x];
        std::copy(from, from + block.width, out.begin() + ptrdiff_t(row) * block.width);
    }
    return out;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const
{
    std::vector<Color> out;
    for (const auto& p : GetPixels32({ x, y, blockWidth, blockHeight }))
        out.push_back(p.ToColor());
    return out;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) { SetPixels32({ 0, 0, _width, _height }, pixels); }

void Texture2D::SetPixels(std::span<const Color> pixels) { SetPixels(0, 0, _width, _height, pixels); }

void Texture2D::SetPixels32(const RectInt& block, std::span<const Color32> pixels)
{
    if (!CheckBlock(block, pixels.size(), "SetPixels32"))
        return;
    // Only rows that really differ count as changed, so re-uploading a whole colour layer after
    // a small fill redraws just the fill.
    int firstChanged = -1, lastChanged = -1;
    bool plain = _format == TextureFormat::RGBA32 || _format == TextureFormat::ARGB32;
    for (int row = 0; row < block.height; ++row) {
        // The destination steps by the texture's width and the source by the block's, since
        // `pixels` is packed without gaps between rows.
        Color32* to = &_pixels[size_t(block.y + row) * _width + block.x];
        const Color32* from = pixels.data() + size_t(row) * block.width;
        if (plain) {
            if (std::memcmp(to, from, size_t(block.width) * sizeof(Color32)) == 0)
                continue;
            std::memcpy(to, from, size_t(block.width) * sizeof(Color32));
        } else {
            bool same = true;
            for (int i = 0; i < block.width; ++i) {
                Color32 stored = Store(from[i]);
                // Compares the converted colour, not the incoming one, and does so before the
                // overwrite. Otherwise re-uploading a full-precision picture to RGB565 would look
                // like a change every time.
                same = same && stored == to[i];
                to[i] = stored;
            }
            if (same)
                continue;
        }
        if (firstChanged < 0)
            firstChanged = row;
        lastChanged = row;
    }
    // Reports one span from the first to the last differing row: in a block at y 10 where rows 1
    // and 3 differ, it covers y 11 to 13, with the equal row 2 included.
    if (firstChanged >= 0)
        MarkChanged({ block.x, block.y + firstChanged, block.width, lastChanged - firstChanged + 1 });
}

// The array must cover the whole texture even though only `changed` is read from it. Parts of
// `changed` outside the texture are cut off, and an empty remainder is silently no change.
void Texture2D::SetPixels32(std::span<const Color32> pixels, const RectInt& changed)
{
    if (!CheckBlock({ 0, 0, _width, _height }, pixels.size(), "SetPixels32"))
        return;
    RectInt block = RectInt::Intersect(changed, { 0, 0, _width, _height });
    if (block.IsEmpty())
        return;
    // The block overload expects packed rows, so the block is first gathered out of the full-width
    // array.
    std::vector<Color32> rows(size_t(block.width) * block.height);
    for (int row = 0; row < block.height; ++row) {
        const Color32* from = pixels.data() + size_t(block.y + row) * _width + block.x;
        std::copy(from, from + block.width, rows.begin() + ptrdiff_t(row) * block.width);
    }
    SetPixels32(block, rows);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> pixels)
{
    std::vector<Color32> bytes;
    bytes.reserve(pixels.size());
    for (const auto& c : pixels)
        bytes.push_back(Color32::FromColor(c));
    SetPixels32({ x, y, blockWidth, blockHeight }, bytes);
}

// Gatekeeper for block access: a false result has already been logged, and callers must return
// without touching _pixels. The bounds test precedes the count test, so the multiplication there
// sees only positive sides.
bool Texture2D::CheckBlock(const RectInt& block, size_t count, const char* operation) const
{
    if (_destroyed) {
        Debug::LogError(std::string("gfx: ") + operation + " on a destroyed texture; ignored");
        return false;
    }
    if (block.IsEmpty() || block.x < 0 || block.y < 0 || block.XMax() > _width || block.YMax() > _height) {
        Debug::LogError(std::string("gfx: ") + operation + " block " + Describe(block) + " is outside the "
            + std::to_string(_width) + "x" + std::to_string(_height) + " texture; ignored");
        return false;
    }
    if (count != size_t(block.width) * block.height) {
        Debug::LogError(std::string("gfx: ") + operation + " got " + std::to_string(count) + " pixels for a block of "
            + std::to_string(size_t(block.width) * block.height) + "; ignored");
        return false;
    }
    return true;
}

// Pending edits are kept as one rectangle, so changing pixels (0, 0) and (9, 9) publishes the full
// 10 x 10 area between them.
void Texture2D::MarkChanged(const RectInt& block) { _pending = RectInt::Union(_pending, block); }

Color Texture2D::GetPixelBilinear(float u, float v) const
{
    if (_pixels.empty())
        return Color::Clear();
    // Texel centres sit at (i + 0.5) / size.
    float fx = std::clamp(u * _width - 0.5f, 0.0f, float(_width - 1));
    float fy = std::clamp(v * _height - 0.5f, 0.0f, float(_height - 1));
    // With width 4, u = 0.5 gives fx = 1.5, an even mix of columns 1 and 2. At u = 1, fx is
    // clamped to 3 and x1 stays 3, so the edge column blends with itself.
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = std::min(x0 + 1, _width - 1), y1 = std::min(y0 + 1, _height - 1);
    float tx = fx - x0, ty = fy - y0;
    Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x1, y0), tx);
    Color top = Color::Lerp(GetPixel(x0, y1), GetPixel(x1, y1), tx);
    return Color::Lerp(bottom, top, ty);
}

void Texture2D::Apply(bool)
{
    if (_destroyed) {
        Debug::LogError("gfx: Apply on a destroyed texture; ignored");
        return;
    }
    // An Apply without edits must not count as an update, or consumers would redraw for nothing
    // and a history slot would be spent.
    if (_pending.IsEmpty())
        return;
    RecordUpdate(_pending);
    _pending = {};
}

// The count rises first, so update 1 lands in slot 1 and update 17 overwrites it.
void Texture2D::RecordUpdate(const RectInt& rect)
{
    ++_updateCount;
    _history[_updateCount % kHistory] = rect;
}

std::optional<RectInt> Texture2D::GetChangesSince(uint64_t updateCount) const
{
    if (updateCount >= _updateCount)
        return std::nullopt;
    RectInt whole { 0, 0, _width, _height };
    // The merge below covers at most 15 updates, so no slot it reads has been overwritten. At
    // count 20, a consumer that saw 5 gets updates 6 to 20 merged; one that saw 4 gets the whole
    // texture.
    if (_updateCount - updateCount > kHistory - 1)
        return whole;
    RectInt changed {};
    for (uint64_t i = updateCount + 1; i <= _updateCount; ++i)
        changed = RectInt::Union(changed, _history[i % kHistory]);
    // Older records may date from a larger size, so the result is cut to the current one.
    return RectInt::Intersect(changed, whole);
}

Image Texture2D::ToImage() const
{
    bool alpha = _format == TextureFormat::RGBA32 || _format == TextureFormat::ARGB32;
    return { _width, _height, _pixels, alpha };
}

// Decoding comes before any change, so unreadable bytes leave the texture alone. On success the
// new pixels count as one update, and unpublished edits are dropped.
bool Texture2D::LoadImage(std::span<const uint8_t> bytes)
{
    if (_destroyed) {
        Debug::LogError("gfx: LoadImage on a destroyed texture; ignored");
        return false;
    }
    auto image = DecodeImage(bytes);
    if (!image)
        return false;
    if (!Reinitialize(image->width, image->height))
        return false;
    SetPixels32(image->pixels);
    _pending = {}; // Reinitialize already recorded the whole texture as changed
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const
{
    if (_destroyed) {
        Debug::LogError("gfx: EncodeToPNG on a destroyed texture");
        return {};
    }
    return EncodePng(ToImage());
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const
{
    if (_destroyed) {
        Debug::LogError("gfx: EncodeToJPG on a destroyed texture");
        return {};
    }
    return EncodeJpeg(ToImage(), quality);
}

}
