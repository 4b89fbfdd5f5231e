#pragma once
#include "picturefiles/IPluginHelper.h"
#include "engine/java/JavaClass.h"

#include <mutex>
#include <optional>

namespace Logic::ColorLib::Plugins::Android {

// The picture helper through the Java bridge: "com.vek.marlin.util.FillColorHelper" decodes,
// rasterises, makes thumbnails and vibrates, "com.vek.marlin.util.ImageUtil" saves to the
// gallery and "com.kestrel.util.UMengUtils" takes the events. Pictures are decoded on several
// workers at once, so the class handles are made with the helper and the current activity,
// read on first use, is kept under a lock.
class ColorAndroidHelper : public IPluginHelper {
public:
    std::vector<std::int32_t> GetBitmapPixels(bool pdf, const std::string& filePath, int width, int height) override;
    bool SaveImageToGallery(const std::string& filePath, const std::string& fileName) override;
    bool SavePdfToPng(const std::string& pdfPath, const std::string& targetPath, int width, int height) override;
    bool SaveThumbImage(const std::string& pngPath, const std::string& editPath, const std::string& targetPath,
        int width, int height) override;
    void FreePixels() override { }
    void Vibration() override;
    void EventWithLabel(const std::string& key, const std::string& label) override;
    void EventWithAttributes(const std::string& key, const StringDictionary& attributes) override;

    // A new java.util.HashMap holding every pair, in order.
    static engine::JavaObjectRef ToJavaHashMap(const StringDictionary& values);
    // The boxed Java value of a map entry; a bool is boxed as an Integer of 1 or 0.
    static engine::JavaValue ToJavaObject(const std::string& value) { return value; }
    static engine::JavaValue ToJavaObject(bool value) { return value ? 1 : 0; }
    static engine::JavaValue ToJavaObject(std::int32_t value) { return value; }
    static engine::JavaValue ToJavaObject(std::int64_t value) { return value; }
    static engine::JavaValue ToJavaObject(float value) { return value; }
    static engine::JavaValue ToJavaObject(double value) { return value; }

private:
    const engine::JavaClass& PluginUtils() const { return _pluginUtils; }
    const engine::JavaClass& ImageUtils() const { return _imageUtils; }
    const engine::JavaClass& UmengUtils() const { return _umengUtils; }
    engine::JavaObjectRef CurrentActivity();

    const engine::JavaClass _pluginUtils { "com.vek.marlin.util.FillColorHelper" };
    const engine::JavaClass _imageUtils { "com.vek.marlin.util.ImageUtil" };
    const engine::JavaClass _umengUtils { "com.kestrel.util.UMengUtils" };
    std::mutex _activityMutex;
    std::optional<engine::JavaObjectRef> _currentActivity;
};

}
