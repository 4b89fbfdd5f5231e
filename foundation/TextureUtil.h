#pragma once
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Loading image files into textures and saving textures, shared by the picture model and the caches.
class TextureUtil {
public:
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

    // Null when the file is missing or is no image.
    static std::shared_ptr<engine::Texture2D> LoadTexture2d(const std::string& fileName, int width, int height);
    // Answers exactly once: at once (null) when the file is missing, otherwise in a later frame
    // with the texture, or null when the file cannot be read or decoded.
    static void LoadTexture2dAsync(const std::string& filePath, TextureCallback finishAction);
    // Page 0 of a PDF rendered to width x height; null when missing or no valid PDF.
    static std::shared_ptr<engine::Texture2D> PdfLoadTexture2d(const std::string& fileName, int width, int height);
    static std::shared_ptr<engine::Texture2D> GetTexture2DByColors(
        const std::vector<engine::Color32>& pixels, int width, int height);
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& fileName);
    // Encodes PNG now and writes it on a worker; the write replaces the file whole or not at all.
    static void SaveSprite(const std::string& fileName, const engine::Texture2D& texture);
};
