#pragma once
#include "engine/java/JavaClass.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace BaseFramework {

// The maker's Android helper classes, reached through the Java bridge. Every call is made on
// the main thread and answers at once; none of them calls back.
class AndroidNative {
public:
    // The engine's current activity, read once and kept.
    static engine::JavaObjectRef currentActivity();
    // A new java.util.HashMap holding the entries in the map's order; null for no map.
    static engine::JavaObjectRef ConvertDictToHashMap(const std::map<std::string, std::string>* map);

    class Local {
    public:
        // The answers of the locale helper as they come; the defaults are applied by LocalUtil.
        static std::string GetCountry(const std::string& defaultCountry);
        static std::string GetLanguage(const std::string& defaultLanguage);
    };

    class Notification {
    public:
        // `activityClass`: the full class name of the activity a tapped notification opens.
        static void Init(const std::string& activityClass);
        // Repeats every `intervalDay` days from `addDay` days after today, at hour:minute local time.
        static void Set(const std::string& titles, const std::string& messages, int addDay, int intervalDay, int hour,
            int minute, const std::string& loopKey, int loopIndex);
        static void Set(std::int64_t triggerAtMillis, std::int64_t intervalMillis, const std::string& title,
            const std::string& text, const std::string& loopKey, int loopIndex);
        static void Clean();
        // Milliseconds since the epoch of today's local date plus `addDay` days at hour:minute:00.
        static std::int64_t TriggerAtMillis(std::int64_t nowMillis, int addDay, int hour, int minute);
    };

    class Quit {
    public:
        static void KillProcess();
    };

    class AssetBundleUtil {
    public:
        // Null (nullopt) for an empty name, without a call.
        static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& name);
    };

private:
    static const engine::JavaClass& Class(std::optional<engine::JavaClass>& slot, const char* name);

    static inline std::optional<engine::JavaObjectRef> _currentActivity;
    static inline std::optional<engine::JavaClass> _localUtil;
    static inline std::optional<engine::JavaClass> _notificationClass;
    static inline std::optional<engine::JavaClass> _quitUtil;
    static inline std::optional<engine::JavaClass> _assetBundleUtil;
};

// The iOS counterpart; every operation is empty in this build.
class iOSNative {
public:
    class Notification {
    public:
        static void OpenSystemSetting() { }
        static void Register() { }
        static bool IsEnabled() { return false; }
        static void Set(const std::string&, int, int, bool, bool) { }
        static void Set(const std::string&, std::int64_t, bool, bool) { }
        static void Clean() { }
    };
    class Local { };
    class SystemSetting { };
};

}
