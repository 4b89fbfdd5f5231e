/*
 * Makes the SDK's Java calls through handles that are cached under one mutex. The getters fill a
 * handle at first need and return it by value, so the calls made on it run after the lock is
 * released. The application context is derived from the activity, which makes GetContext depend on
 * GetActivity.
 */
#include "ads/core/ADSDK_Android_Helper.h"

namespace ADSDK {

using engine::JavaClass;
using engine::JavaObjectRef;

JavaObjectRef ADSDK_Android_Helper::GetActivity()
{
    std::lock_guard lock(_mutex);
    if (!_activity)
        _activity = engine::GetJavaCurrentActivity();
    return _activity;
}

JavaObjectRef ADSDK_Android_Helper::GetContext()
{
    {
        // This lock must end before GetActivity below, which takes the same non-recursive mutex
        // and would deadlock.
        std::lock_guard lock(_mutex);
        if (_context)
            return _context;
    }
    JavaObjectRef activity = GetActivity();
    JavaObjectRef context = activity ? activity->Call<JavaObjectRef>("getApplicationContext") : nullptr;
    // Two threads can both have fetched a context by now. The first non-null one stored is kept,
    // and both return it.
    std::lock_guard lock(_mutex);
    if (!_context)
        _context = context;
    return _context;
}

JavaClass ADSDK_Android_Helper::GetPluginUtils()
{
    std::lock_guard lock(_mutex);
    if (!_pluginUtils)
        _pluginUtils.emplace(kPluginUtilsClass);
    return *_pluginUtils;
}

JavaClass ADSDK_Android_Helper::getUtils()
{
    std::lock_guard lock(_mutex);
    if (!_utils)
        _utils.emplace(kUtilsClass);
    return *_utils;
}

std::string ADSDK_Android_Helper::GetSimCountry()
{
    return GetPluginUtils().CallStatic<std::string>("getSimCountry", GetContext());
}

std::optional<std::string> ADSDK_Android_Helper::GetPhoneVersion()
{
    // The kind is checked before reading, so a failed call or a result of another type gives none.
    // An Int of 30 becomes "30".
    auto result = JavaClass(kBaseBridgeClass).InvokeStatic("getApiVersion");
    if (!result || result->GetKind() != engine::JavaValue::Kind::Int)
        return std::nullopt;
    return std::to_string(result->AsInt());
}

std::optional<std::string> ADSDK_Android_Helper::GetFromAssets_Android(const std::string& fileName)
{
    // An empty asset still gives a value, an empty string; only a missing or non-string result
    // gives none.
    auto result = getUtils().InvokeStatic("getFromAssets", { GetContext(), fileName });
    if (!result || result->GetKind() != engine::JavaValue::Kind::String)
        return std::nullopt;
    return result->AsString();
}

std::string ADSDK_Android_Helper::GetAdMobTestDeviceID()
{
    return getUtils().CallStatic<std::string>("getAdMobTestDeviceID", GetContext());
}

std::string ADSDK_Android_Helper::GetFacebookTestDeviceID()
{
    return getUtils().CallStatic<std::string>("getFacebookTestDeviceID", GetContext());
}

void ADSDK_Android_Helper::AndroidLog(const std::string& text) { getUtils().CallStatic("Log", text); }

void ADSDK_Android_Helper::EnableAndroidLog() { JavaClass(kPluginLogClass).CallStatic("SetIsShowLog", true); }

int ADSDK_Android_Helper::GetRealSceenHeightPix()
{
    return getUtils().CallStatic<int>("getRealSceenHeightPix", GetActivity());
}

void ADSDK_Android_Helper::SetRequestedOrientation_Portrait()
{
    // 1 is Android's portrait constant. Without an activity the request is dropped, not
    // remembered.
    if (JavaObjectRef activity = GetActivity())
        activity->Call("setRequestedOrientation", 1);
}

}
