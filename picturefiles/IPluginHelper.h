#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Logic::ColorLib::Plugins {

// Text pairs in the caller's order (the order a dictionary was filled in).
using StringDictionary = std::vector<std::pair<std::string, std::string>>;

// The native picture helper: decoding, rasterising, thumbnails, gallery, vibration and the
// UMeng events. Pixel arrays hold one int per pixel, top row first, index x + y * width.
class IPluginHelper {
public:
    virtual ~IPluginHelper() = default;

    // pdf: page 0 packed A<<24|B<<16|G<<8|R with 0 for transparent paper; otherwise the image
    // packed A<<24|R<<16|G<<8|B with exact colours. Empty when decoding failed.
    virtual std::vector<std::int32_t> GetBitmapPixels(bool pdf, const std::string& filePath, int width, int height) = 0;
    virtual bool SaveImageToGallery(const std::string& filePath, const std::string& fileName) = 0;
    virtual bool SavePdfToPng(const std::string& pdfPath, const std::string& targetPath, int width, int height) = 0;
    virtual bool SaveThumbImage(
        const std::string& pngPath, const std::string& editPath, const std::string& targetPath, int width, int height)
        = 0;
    virtual void FreePixels() = 0;
    virtual void Vibration() = 0;
    virtual void EventWithLabel(const std::string& key, const std::string& label) = 0;
    virtual void EventWithAttributes(const std::string& key, const StringDictionary& attributes) = 0;
};

}
