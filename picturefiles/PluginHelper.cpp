/*
 * Keeps the process's single native helper behind a mutex and passes calls on to it. Each
 * forwarder asks Helper() for its own shared pointer and calls through it with the mutex released,
 * so a long image call does not stop other threads from fetching or replacing the helper.
 */
#include "picturefiles/PluginHelper.h"

#include "picturefiles/ColorAndroidHelper.h"

#include "foundation/Log.h"

namespace Logic::ColorLib::Plugins {

PluginHelper& PluginHelper::Instance()
{
    static PluginHelper helper;
    return helper;
}

void PluginHelper::Init()
{
    std::shared_ptr<IPluginHelper> helper = std::make_shared<Android::ColorAndroidHelper>();
    // The helper is built before the mutex is taken, so the lock covers just the pointer swap.
    std::lock_guard lock(_helperMutex);
    m_ColorPluginHelper = std::move(helper);
}

void PluginHelper::SetHelper(std::unique_ptr<IPluginHelper> helper)
{
    std::lock_guard lock(_helperMutex);
    m_ColorPluginHelper = std::move(helper);
}

std::shared_ptr<IPluginHelper> PluginHelper::Helper()
{
    {
        // This block ends before Init is called below, because Init locks the same non-recursive
        // mutex and would deadlock if it were still held.
        std::lock_guard lock(_helperMutex);
        if (m_ColorPluginHelper)
            return m_ColorPluginHelper;
    }
    // Start-up runs Init before anything else; a call before it is a start-up bug, reported
    // rather than followed through a null helper.
    BaseFramework::Log::E(this, "used before Init; installing the Android helper now");
    Init();
    std::lock_guard lock(_helperMutex);
    return m_ColorPluginHelper;
}

std::vector<std::int32_t> PluginHelper::GetBitmapPixels(bool pdf, const std::string& filePath, int width, int height)
{
    // The temporary shared pointer lives until the whole call returns, so a helper replaced
    // meanwhile is not destroyed under it.
    return Helper()->GetBitmapPixels(pdf, filePath, width, height);
}

bool PluginHelper::SaveImageToGallery(const std::string& filePath, const std::string& fileName)
{
    return Helper()->SaveImageToGallery(filePath, fileName);
}

bool PluginHelper::SavePdfToPng(const std::string& pdfPath, const std::string& targetPath, int width, int height)
{
    return Helper()->SavePdfToPng(pdfPath, targetPath, width, height);
}

bool PluginHelper::SaveThumbImage(
    const std::string& pngPath, const std::string& editPath, const std::string& targetPath, int width, int height)
{
    return Helper()->SaveThumbImage(pngPath, editPath, targetPath, width, height);
}

void PluginHelper::FreePixels() { Helper()->FreePixels(); }

void PluginHelper::Vibration() { Helper()->Vibration(); }

void PluginHelper::EventWithLabel(const std::string& key, const std::string& label)
{
    Helper()->EventWithLabel(key, label);
}

void PluginHelper::EventWithAttributes(const std::string& key, const StringDictionary& attributes)
{
    Helper()->EventWithAttributes(key, attributes);
}

}
