/*
 * Takes the current engine's Renderer and either hands it the path to write, or asks RenderNow for
 * a framebuffer and copies its pixels into a texture.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine::ScreenCapture {

bool CaptureScreenshot(const std::filesystem::path& path)
{
    return Engine::Current().GetService<Renderer>().CaptureScreenshot(path);
}

std::shared_ptr<Texture2D> CaptureScreenshotAsTexture()
{
    const Framebuffer& frame = Engine::Current().GetService<Renderer>().RenderNow();
    auto texture = Texture2D::Create(frame.GetWidth(), frame.GetHeight(), TextureFormat::RGBA32, false);
    texture->SetPixels32(frame.GetPixels());
    texture->Apply();
    return texture;
}

void ReadPixels(Texture2D& target, RectInt source, int destX, int destY)
{
    const Framebuffer& frame = Engine::Current().GetService<Renderer>().RenderNow();
    RectInt from = RectInt::Intersect(source, frame.GetBounds());
    // Keep only what also lands inside the target.
    RectInt to = RectInt::Intersect({ destX + from.x - source.x, destY + from.y - source.y, from.width, from.height },
        { 0, 0, target.GetWidth(), target.GetHeight() });
    if (to.IsEmpty())
        return;
    // The shift turns a target pixel back into a frame pixel. With source.x -10, width 50 and
    // destX 0, the clipped part starts at frame column 0 and target column 10, and 10 + shiftX
    // (-10) gives column 0 again.
    int shiftX = source.x - destX, shiftY = source.y - destY;
    std::vector<Color32> block(size_t(to.width) * to.height);
    for (int row = 0; row < to.height; ++row) {
        const Color32* line = frame.Row(to.y + row + shiftY) + to.x + shiftX;
        std::copy(line, line + to.width, block.begin() + ptrdiff_t(row) * to.width);
    }
    target.SetPixels32(to, block);
}

}
