/*
 * Blends, resamples, copies and captures textures, and writes them out as image files. Watermarks
 * and overlays all end in Blend, which does the clipping, while both file formats end in
 * WriteFileAtomically, which does the logging. Methods taking a non-const source change it in
 * place; the copying and resizing ones return a new texture and leave their input alone.
 */
#include "foundation/Texture2DExtension.h"

#include "engine/core/FileIo.h"
#include "engine/render/ScreenCapture.h"
#include "foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace GameUtil {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size test must come first: the subtraction is unsigned and would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Blends `top` onto `base` at (x0, y0) with top's alpha, clipped to `base`.
void Blend(engine::Texture2D& base, const engine::Texture2D& top, int x0, int y0)
{
    // Clips to the overlap. For a base 100 wide and a top 30 wide, x0 = 80 gives columns 80 to 99,
    // and x0 = -10 gives columns 0 to 19.
    int left = std::max(0, x0), bottom = std::max(0, y0);
    int right = std::min(base.GetWidth(), x0 + top.GetWidth());
    int topRow = std::min(base.GetHeight(), y0 + top.GetHeight());
    // Without overlap the width or height would be zero or negative, so the base is left
    // untouched.
    if (left >= right || bottom >= topRow)
        return;
    engine::RectInt block { left, bottom, right - left, topRow - bottom };
    auto pixels = base.GetPixels(block.x, block.y, block.width, block.height);
    for (int row = 0; row < block.height; ++row)
        for (int column = 0; column < block.width; ++column) {
            // Turns the base position back into one inside the top: at x0 = -10, base column 0
            // reads top column 10.
            auto over = top.GetPixel(left + column - x0, bottom + row - y0);
            auto& under = pixels[static_cast<size_t>(row) * block.width + column];
            // Alpha 0 keeps the base pixel, alpha 1 replaces it.
            under = engine::Color::Lerp(under, over, over.a);
        }
    base.SetPixels(block.x, block.y, block.width, block.height, pixels);
    base.Apply();
}

}

bool Texture2DExtension::WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes)
{
    auto written = engine::WriteFileAtomically(path, bytes);
    if (written.failure == engine::FileWriteResult::Failure::Write)
        BaseFramework::Log::E(BaseFramework::LogTag::Named { "Texture2DExtension" }, "cannot write {0}", path);
    else if (written.failure == engine::FileWriteResult::Failure::Replace)
        BaseFramework::Log::E(BaseFramework::LogTag::Named { "Texture2DExtension" }, "cannot replace {0}: {1}", path,
            written.error.message());
    return static_cast<bool>(written);
}

void Texture2DExtension::AddWatermark(engine::Texture2D& source, const engine::Texture2D& watermark)
{
    // For a source 1000 wide and a watermark 200 wide, x is 780, so columns 780 to 979 are
    // covered. A watermark too wide for this gets a negative x and loses its left side.
    Blend(source, watermark, source.GetWidth() - watermark.GetWidth() - 20, 20);
}

bool Texture2DExtension::Save(const engine::Texture2D& texture, const std::string& path)
{
    if (EndsWith(path, ".jpg") || EndsWith(path, ".jpeg"))
        return SaveToJPG(texture, path);
    return SaveToPNG(texture, path);
}

bool Texture2DExtension::SaveToJPG(const engine::Texture2D& texture, const std::string& path)
{
    return WriteFileAtomically(path, texture.EncodeToJPG(75));
}

bool Texture2DExtension::SaveToPNG(const engine::Texture2D& texture, const std::string& path)
{
    return WriteFileAtomically(path, texture.EncodeToPNG());
}

std::shared_ptr<engine::Texture2D> Texture2DExtension::NewCopy(const engine::Texture2D& texture)
{
    // The copy is RGBA32 whatever format the source has.
    auto copy = engine::Texture2D::Create(texture.GetWidth(), texture.GetHeight(), engine::TextureFormat::RGBA32, true);
    copy->SetPixels32(texture.GetRawPixels());
    copy->Apply();
    return copy;
}

std::shared_ptr<engine::Texture2D> Texture2DExtension::GetResized(
    const engine::Texture2D& texture, int width, int height)
{
    // An unchanged size needs no resampling. This way out gives NewCopy's RGBA32, while the path
    // below keeps the source's format.
    if (width == texture.GetWidth() && height == texture.GetHeight())
        return NewCopy(texture);
    // A size of zero or less becomes one pixel, which also keeps the divisions below valid.
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto resized = engine::Texture2D::Create(width, height, texture.GetFormat(), false);
    // Widened before multiplying, so the product is not computed as an int.
    std::vector<engine::Color> pixels(static_cast<size_t>(width) * height);
    // Samples start at 0 and stop short of 1: a width of 4 reads at 0, 0.25, 0.5 and 0.75.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x]
                = texture.GetPixelBilinear(static_cast<float>(x) / width, static_cast<float>(y) / height);
    resized->SetPixels(pixels);
    resized->Apply();
    return resized;
}

std::shared_ptr<engine::Texture2D> Texture2DExtension::GetScaled(
    const engine::Texture2D& texture, float scaleX, float scaleY)
{
    // In the default rounding mode, 5 x 0.5 = 2.5 becomes 2 and 7 x 0.5 = 3.5 becomes 4. A result
    // of 0 is raised to 1 by GetResized.
    return GetResized(texture, static_cast<int>(std::nearbyint(texture.GetWidth() * scaleX)),
        static_cast<int>(std::nearbyint(texture.GetHeight() * scaleY)));
}

void Texture2DExtension::Overlay(
    engine::Texture2D& source, const engine::Texture2D& target, int x, int y, int width, int height)
{
    // The resized texture lives only for this blend; the target itself does not change.
    if (target.GetWidth() != width || target.GetHeight() != height) {
        auto resized = GetResized(target, width, height);
        Blend(source, *resized, x, y);
        return;
    }
    Blend(source, target, x, y);
}

void Texture2DExtension::Overlay(engine::Texture2D& source, const engine::Texture2D& target, int x, int y)
{
    Overlay(source, target, x, y, target.GetWidth(), target.GetHeight());
}

void Texture2DExtension::CaptureScreen(engine::Texture2D& source, const engine::Rect& fromRect, int toX, int toY)
{
    // The casts drop fractions: a width of 99.8 reads 99 pixels.
    engine::RectInt block { static_cast<int>(fromRect.x), static_cast<int>(fromRect.y),
        static_cast<int>(fromRect.width), static_cast<int>(fromRect.height) };
    engine::ScreenCapture::ReadPixels(source, block, toX, toY);
    source.Apply();
}

}
