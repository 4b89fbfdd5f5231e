/*
 * Loads image files and PDF pages as textures or sprites, and saves textures as PNG. The plain
 * loaders do all their work in the call, while LoadTexture2dAsync reads and decodes on a worker
 * and returns to the main thread to make the texture. PDF pixels are reordered first and then
 * share GetTexture2DByColors with other callers. A load that fails yields null.
 */
#include "foundation/TextureUtil.h"

#include "engine/core/Engine.h"
#include "engine/core/FileIo.h"
#include "foundation/BaseFrameworkLoom.h"
#include "foundation/Log.h"
#include "foundation/Texture2DExtension.h"
#include "host/PdfRasteriser.h"

#include <filesystem>
#include <optional>

namespace {

bool Exists(const std::string& path)
{
    // With an error code, a file system error makes this false instead of throwing. The file can
    // still disappear afterwards, so the loaders also check the read itself.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::shared_ptr<engine::Texture2D> Decode(const std::string& path, int width, int height, engine::TextureFormat format)
{
    auto bytes = engine::ReadFileBytes(path);
    // A file that cannot be read gives null without a message here; one that reads but does not
    // decode is logged.
    if (!bytes)
        return nullptr;
    auto texture = engine::Texture2D::Create(width, height, format, false);
    if (!texture->LoadImage(*bytes)) {
        BaseFramework::Log::W(BaseFramework::LogTag::Named { "TextureUtil" }, "{0} is no image", path);
        return nullptr;
    }
    texture->Apply();
    return texture;
}

}

std::shared_ptr<engine::Texture2D> TextureUtil::LoadTexture2d(const std::string& fileName, int width, int height)
{
    if (!Exists(fileName))
        return nullptr;
    return Decode(fileName, width, height, engine::TextureFormat::RGBA32);
}

void TextureUtil::LoadTexture2dAsync(const std::string& filePath, TextureCallback finishAction)
{
    // With nobody to receive the texture, no work is started.
    if (!finishAction)
        return;
    if (!Exists(filePath)) {
        // Runs inside this call, so the caller must be ready for the answer before
        // LoadTexture2dAsync returns.
        finishAction(nullptr);
        return;
    }
    // Reading and decoding run on a worker (a saved colour layer is a large PNG, and a picture
    // opens while other decodes run); the texture is made, and the answer given, on the main
    // thread in a later frame, as a local file request would answer.
    BaseFramework::Loom::RunAsync([filePath, finishAction = std::move(finishAction)]() mutable {
        // Stays empty when either the read or the decoding fails, so both end in the same warning
        // and a null answer.
        std::optional<engine::Image> image;
        if (auto bytes = engine::ReadFileBytes(filePath))
            image = engine::DecodeImage(*bytes);
        // Image and callback are moved along, which spares a copy of all the pixels.
        engine::Engine::PostToMainThread(
            [filePath, image = std::move(image), finishAction = std::move(finishAction)]() mutable {
                if (!image) {
                    BaseFramework::Log::W(BaseFramework::LogTag::Named { "TextureUtil" }, "{0} is no image", filePath);
                    finishAction(nullptr);
                    return;
                }
                // The decoded pixels become the texture's own; nothing else holds them.
                finishAction(engine::Texture2D::FromPixels(image->width, image->height, std::move(image->pixels)));
            });
    });
}

std::shared_ptr<engine::Texture2D> TextureUtil::PdfLoadTexture2d(const std::string& fileName, int width, int height)
{
    if (!Exists(fileName))
        return nullptr;
    auto bytes = engine::ReadFileBytes(fileName);
    if (!bytes)
        return nullptr;
    auto pixels = host::RasterisePdf(*bytes, width, height);
    if (!pixels)
        return nullptr;
    // The raster runs top row first; textures run bottom row first.
    std::vector<engine::Color32> colours(pixels->size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Flips the rows: at height 3, y = 0 reads raster row 2. This relies on the raster
            // holding width x height values.
            uint32_t p = (*pixels)[static_cast<size_t>(height - 1 - y) * width + x];
            // The lowest byte becomes the first component: 0x80332211 gives 0x11, 0x22, 0x33,
            // 0x80.
            colours[static_cast<size_t>(y) * width + x]
                = { static_cast<uint8_t>(p & 0xFF), static_cast<uint8_t>((p >> 8) & 0xFF),
                      static_cast<uint8_t>((p >> 16) & 0xFF), static_cast<uint8_t>(p >> 24) };
        }
    return GetTexture2DByColors(colours, width, height);
}

std::shared_ptr<engine::Texture2D> TextureUtil::GetTexture2DByColors(
    const std::vector<engine::Color32>& pixels, int width, int height)
{
    auto texture = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false);
    // The pixels must number width x height, bottom row first.
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Sprite> TextureUtil::LoadSprite(const std::string& fileName)
{
    if (!Exists(fileName))
        return nullptr;
    auto texture = Decode(fileName, 400, 400, engine::TextureFormat::RGB24);
    return texture ? engine::Sprite::Create(texture) : nullptr;
}

void TextureUtil::SaveSprite(const std::string& fileName, const engine::Texture2D& texture)
{
    // Encoding before the worker starts means it holds only the path and bytes, so the caller may
    // change or release the texture on return. A failed write shows up only in the log.
    auto bytes = texture.EncodeToPNG();
    BaseFramework::Loom::RunAsync(
        [fileName, bytes = std::move(bytes)] { GameUtil::Texture2DExtension::WriteFileAtomically(fileName, bytes); });
}
