/*
 * Meets the picture helper interface with fixed answers and does no work: the saves report success
 * without writing a file, and vibration and events are dropped.
 */
#pragma once
#include "picturefiles/IPluginHelper.h"

namespace Logic::ColorLib::Plugins::IOS {

// The iOS counterpart: empty in this build, and nothing creates it.
class ColorIOSHelper : public IPluginHelper {
public:
    // Gives one zero pixel whatever size is asked for; the result is not empty, which in the
    // interface means a failed decode.
    std::vector<std::int32_t> GetBitmapPixels(bool, const std::string&, int, int) override { return { 0 }; }
    bool SaveImageToGallery(const std::string&, const std::string&) override { return true; }
    bool SavePdfToPng(const std::string&, const std::string&, int, int) override { return true; }
    bool SaveThumbImage(const std::string&, const std::string&, const std::string&, int, int) override { return true; }
    void FreePixels() override { }
    void Vibration() override { }
    void EventWithLabel(const std::string&, const std::string&) override { }
    void EventWithAttributes(const std::string&, const StringDictionary&) override { }

    // {"k":"v",...} without escaping; an empty dictionary gives "}".
    static std::string DictionaryToJson(const StringDictionary& values);

private:
    [[maybe_unused]] const std::int32_t* _pdfPixes = nullptr;
    [[maybe_unused]] const std::int32_t* _pngPixes = nullptr;
};

class ColorIOSNative { };

}
