/*
 * Forwards each helper call to a static method of one of three Java classes and hands its result
 * back unchanged. The two event calls also pass the current activity, which is read from the
 * engine once and then kept as long as the helper lives.
 */
#include "picturefiles/ColorAndroidHelper.h"

#include "foundation/Log.h"

namespace Logic::ColorLib::Plugins::Android {

engine::JavaObjectRef ColorAndroidHelper::CurrentActivity()
{
    // The lock covers both the test and the fill, so two threads arriving together cannot both
    // write the optional.
    std::lock_guard lock(_activityMutex);
    if (!_currentActivity)
        _currentActivity = engine::GetJavaCurrentActivity();
    return *_currentActivity;
}

std::vector<std::int32_t> ColorAndroidHelper::GetBitmapPixels(
    bool pdf, const std::string& filePath, int width, int height)
{
    // The flag also decides the packing of the result: red sits in the low byte for a PDF, but in
    // bits 16 to 23 for an image.
    const char* method = pdf ? "getBitmapPixelsPdf" : "getBitmapPixelsF";
    return PluginUtils().CallStatic<std::vector<std::int32_t>>(method, filePath, width, height);
}

bool ColorAndroidHelper::SaveImageToGallery(const std::string& filePath, const std::string& fileName)
{
    return ImageUtils().CallStatic<bool>("saveToGallery", filePath, fileName);
}

// Callers do not check the two saves, so a failure is logged here where it is seen.
bool ColorAndroidHelper::SavePdfToPng(const std::string& pdfPath, const std::string& targetPath, int width, int height)
{
    bool saved = PluginUtils().CallStatic<bool>("savePdfToPng", pdfPath, targetPath, width, height);
    if (!saved)
        BaseFramework::Log::W(this, "savePdfToPng failed for {0}", targetPath);
    return saved;
}

bool ColorAndroidHelper::SaveThumbImage(
    const std::string& pngPath, const std::string& editPath, const std::string& targetPath, int width, int height)
{
    bool saved = PluginUtils().CallStatic<bool>("saveThumbImage", pngPath, editPath, targetPath, width, height);
    if (!saved)
        BaseFramework::Log::W(this, "saveThumbImage failed for {0}", targetPath);
    return saved;
}

void ColorAndroidHelper::Vibration()
{
    BaseFramework::Log::D(this, "Vibration");
    PluginUtils().CallStatic("vibration");
}

void ColorAndroidHelper::EventWithLabel(const std::string& key, const std::string& label)
{
    UmengUtils().CallStatic("EventWithLabel", CurrentActivity(), key, label);
}

void ColorAndroidHelper::EventWithAttributes(const std::string& key, const StringDictionary& attributes)
{
    UmengUtils().CallStatic("EventWithAttributes", CurrentActivity(), key, ToJavaHashMap(attributes));
}

engine::JavaObjectRef ColorAndroidHelper::ToJavaHashMap(const StringDictionary& values)
{
    auto map = engine::JavaClass("java.util.HashMap").New();
    // Without a map object there is nothing to put the pairs into, so the null goes back to the
    // caller.
    if (!map)
        return nullptr;
    // HashMap.put replaces an earlier value, so the pairs a=1, a=2 leave a=2.
    for (const auto& [key, value] : values)
        map->Call("put", key, ToJavaObject(value));
    return map;
}

}
