/*
 * Forwards calls to static methods of Java helper classes through the engine's Java bridge. Each
 * class wrapper is created at its first use and kept in a static slot, and the current activity is
 * kept in the same way. The slots are filled without a lock, which relies on the calls staying on
 * one thread.
 */
#include "foundation/AndroidNative.h"

#include <chrono>
#include <ctime>

namespace BaseFramework {

// `name` matters only while the slot is empty, so a slot must be used with the same class name
// everywhere.
const engine::JavaClass& AndroidNative::Class(std::optional<engine::JavaClass>& slot, const char* name)
{
    if (!slot)
        slot.emplace(name);
    return *slot;
}

engine::JavaObjectRef AndroidNative::currentActivity()
{
    // A null activity is not kept for good: the next call asks the engine again.
    if (!_currentActivity || !*_currentActivity)
        _currentActivity = engine::GetJavaCurrentActivity();
    return *_currentActivity;
}

engine::JavaObjectRef AndroidNative::ConvertDictToHashMap(const std::map<std::string, std::string>* map)
{
    if (!map)
        return nullptr;
    auto hashMap = engine::JavaClass("java.util.HashMap").New();
    if (!hashMap)
        return nullptr;
    // HashMap.put returns the previous value as an object, so the call names a return type
    // although the result is dropped.
    for (const auto& [key, value] : *map)
        hashMap->Call<engine::JavaValue>("put", key, value);
    return hashMap;
}

std::string AndroidNative::Local::GetCountry(const std::string&)
{
    return Class(_localUtil, "com.kestrel.util.LocaleUtil").CallStatic<std::string>("getCountry");
}

std::string AndroidNative::Local::GetLanguage(const std::string&)
{
    return Class(_localUtil, "com.kestrel.util.LocaleUtil").CallStatic<std::string>("getLanguage");
}

void AndroidNative::Notification::Init(const std::string& activityClass)
{
    Class(_notificationClass, "com.kestrel.util.NotificationUtil")
        .CallStatic("initContextInfo", currentActivity(), activityClass);
}

// Works in the device's time zone and lets mktime carry days over the end of a month: 30 January
// plus 3 days becomes day 33, which is 2 February. A time already past today is returned as it is.
std::int64_t AndroidNative::Notification::TriggerAtMillis(std::int64_t nowMillis, int addDay, int hour, int minute)
{
    std::time_t now = static_cast<std::time_t>(nowMillis / 1000);
    std::tm local {};
    localtime_r(&now, &local);
    local.tm_mday += addDay;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    local.tm_isdst = -1; // let the day's own offset apply across a daylight-saving change
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

void AndroidNative::Notification::Set(const std::string& titles, const std::string& messages, int addDay,
    int intervalDay, int hour, int minute, const std::string& loopKey, int loopIndex)
{
    auto nowMillis
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    // The interval is computed in 64 bits, since 30 days are 2,592,000,000 milliseconds, more than
    // a 32-bit int holds.
    Set(TriggerAtMillis(nowMillis, addDay, hour, minute), static_cast<std::int64_t>(intervalDay) * 86400000LL, titles,
        messages, loopKey, loopIndex);
}

void AndroidNative::Notification::Set(std::int64_t triggerAtMillis, std::int64_t intervalMillis,
    const std::string& title, const std::string& text, const std::string& loopKey, int loopIndex)
{
    Class(_notificationClass, "com.kestrel.util.NotificationUtil")
        .CallStatic("setNotificationRepeating", triggerAtMillis, intervalMillis, title, text, loopKey, loopIndex);
}

void AndroidNative::Notification::Clean()
{
    Class(_notificationClass, "com.kestrel.util.NotificationUtil").CallStatic("cancelNotification");
}

void AndroidNative::Quit::KillProcess() { Class(_quitUtil, "com.kestrel.util.QuitUtil").CallStatic("quit"); }

std::optional<std::vector<std::uint8_t>> AndroidNative::AssetBundleUtil::ReadAllBytes(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    return Class(_assetBundleUtil, "com.kestrel.util.AssetBundleUtil")
        .CallStatic<std::vector<std::uint8_t>>("loadBytes", name);
}

}
