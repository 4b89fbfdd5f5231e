#pragma once
#include "engine/java/JavaClass.h"

#include <mutex>
#include <optional>
#include <string>

namespace ADSDK {

// What the SDK asks of the platform, each a Java bridge call on the calling thread. The class
// handles, the activity and its application context are looked up once and kept; a lookup
// that gave null is tried again on the next call.
class ADSDK_Android_Helper {
public:
    static constexpr const char* kPluginUtilsClass = "com.vek.base_plugin.adcommon.PluginUtils";
    static constexpr const char* kUtilsClass = "com.example.zem.vireo_android_helper.Utils";
    static constexpr const char* kBaseBridgeClass = "com.vek.base_plugin.adcommon.BaseBridge";
    static constexpr const char* kPluginLogClass = "com.vek.base_plugin.adcommon.ADSDKLog";

    static engine::JavaObjectRef GetActivity();
    static engine::JavaObjectRef GetContext();
    static engine::JavaClass GetPluginUtils();
    static engine::JavaClass getUtils();

    static std::string GetSimCountry();
    // The Android API level as decimal text; none when the Java call failed.
    static std::optional<std::string> GetPhoneVersion();
    // A packaged asset's text; none when there is no such asset or the call failed.
    static std::optional<std::string> GetFromAssets_Android(const std::string& fileName);
    static std::string GetAdMobTestDeviceID();
    static std::string GetFacebookTestDeviceID();
    static void AndroidLog(const std::string& text);
    // Turns on the ad plugins' own logging.
    static void EnableAndroidLog();
    static int GetRealSceenHeightPix();
    static void SetRequestedOrientation_Portrait();

private:
    static inline std::mutex _mutex;
    static inline std::optional<engine::JavaClass> _pluginUtils;
    static inline std::optional<engine::JavaClass> _utils;
    static inline engine::JavaObjectRef _context;
    static inline engine::JavaObjectRef _activity;
    static inline std::optional<engine::JavaClass> _log; // never set: the log switch opens its class per call
};

}
