#pragma once
#include "engine/core/Math.h"
#include "engine/gfx/Forward.h"

#include <filesystem>
#include <memory>

namespace engine {

// Reading what the running engine's screen shows. Headless, the frame is rendered on demand.
namespace ScreenCapture {
// The screen as a PNG file; a relative path lands in the persistent data folder. False on failure.
bool CaptureScreenshot(const std::filesystem::path& path);
// The screen as a new RGBA32 texture of screen size.
std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
// Copies the screen rectangle `source` (pixels, bottom-left origin) into `target` with its
// lower-left corner at (destX, destY); the part outside either is skipped. Apply is the caller's.
void ReadPixels(Texture2D& target, RectInt source, int destX, int destY);
}

}
