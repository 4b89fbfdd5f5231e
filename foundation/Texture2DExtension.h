#pragma once
#include "engine/core/Math.h"
#include "engine/gfx/Texture2D.h"

#include <memory>
#include <string>

namespace GameUtil {

// Copies, resizes, blends and saves textures. Rows count from the bottom, as textures do.
class Texture2DExtension {
public:
    // Blends `watermark` 20 pixels in from the source's right edge and 20 rows above its bottom;
    // the part that would fall outside the source is clipped.
    static void AddWatermark(engine::Texture2D& source, const engine::Texture2D& watermark);
    // JPEG at quality 75 for ".jpg" or ".jpeg" (exact case), PNG otherwise. Written to a temporary
    // file and renamed, so a reader never sees half a file. False, logged, when it fails.
    static bool Save(const engine::Texture2D& texture, const std::string& path);
    static bool SaveToJPG(const engine::Texture2D& texture, const std::string& path);
    static bool SaveToPNG(const engine::Texture2D& texture, const std::string& path);

    static std::shared_ptr<engine::Texture2D> NewCopy(const engine::Texture2D& texture);
    static std::shared_ptr<engine::Texture2D> GetResized(const engine::Texture2D& texture, int width, int height);
    // Sizes rounded to the nearest int, halves to even.
    static std::shared_ptr<engine::Texture2D> GetScaled(const engine::Texture2D& texture, float scaleX, float scaleY);
    // Blends `target` (resized to width x height first when it differs) onto the source at (x, y), clipped.
    static void Overlay(
        engine::Texture2D& source, const engine::Texture2D& target, int x, int y, int width, int height);
    static void Overlay(engine::Texture2D& source, const engine::Texture2D& target, int x, int y);

    // Reads the screen rectangle `fromRect` (pixels, bottom-left origin) into the texture at (toX, toY).
    static void CaptureScreen(engine::Texture2D& source, const engine::Rect& fromRect, int toX, int toY);

    // Writes bytes to a temporary file beside `path`, then renames it over `path`.
    static bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
};

}
