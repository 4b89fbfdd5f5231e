#pragma once
#include "picturefiles/IPluginHelper.h"

#include <memory>
#include <mutex>

namespace Logic::ColorLib::Plugins {

// The one native helper of the process. Start-up calls Init before anything else uses it.
// Installing another helper never pulls the old one from under a call still running on a
// worker (a decode of a picture that was just closed): each call holds the helper it began with.
class PluginHelper {
public:
    static PluginHelper& Instance();

    // Installs the Android helper, which goes through the Java bridge on every platform.
    void Init();
    // Installs another helper (tests).
    void SetHelper(std::unique_ptr<IPluginHelper> helper);

    std::vector<std::int32_t> GetBitmapPixels(bool pdf, const std::string& filePath, int width, int height);
    bool SaveImageToGallery(const std::string& filePath, const std::string& fileName);
    bool SavePdfToPng(const std::string& pdfPath, const std::string& targetPath, int width, int height);
    bool SaveThumbImage(
        const std::string& pngPath, const std::string& editPath, const std::string& targetPath, int width, int height);
    void FreePixels();
    void Vibration();
    void EventWithLabel(const std::string& key, const std::string& label);
    void EventWithAttributes(const std::string& key, const StringDictionary& attributes);

private:
    std::shared_ptr<IPluginHelper> Helper();

    std::mutex _helperMutex;
    std::shared_ptr<IPluginHelper> m_ColorPluginHelper;
};

}
