#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Logic::Base {

// Text parameters of an event, in the order they are sent.
using EventContent = std::vector<std::pair<std::string, std::string>>;

// Every analytics event of the game goes through here, to Firebase (once it is set up), UMeng
// and, when asked, the event tracker. Main thread only.
class Analyze {
public:
    static void TrackEvent(
        const std::string& eventName, const std::string& key, const std::string& value, bool needQuell = false);
    // Key "info", empty value.
    static void TrackEvent(const std::string& eventName, bool needQuell = false);
    // Nothing is sent without a map; an empty map is still an event.
    static void TrackEvent(
        const std::string& eventName, const std::optional<EventContent>& eventContent, bool needQuell = false);
    // Firebase only: a missing value becomes "unknown", a long one keeps its last 36 characters.
    static void SetUserProperty(const std::string& name, const std::optional<std::string>& property);

    static std::string DictionaryToJson(const EventContent& map);
    static void PrintLog(const std::string& eventName, const EventContent& eventContent, const std::string& tag);
};

}

namespace BaseFramework::Core::EzUtil::Common {

// Events sent at most once per install: the flag is a preference named after the event.
class UserLifeEvent {
public:
    static void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
    static void TrackEvent(const std::string& eventName, const Logic::Base::EventContent& eventContent);

private:
    static bool MarkSent(const std::string& eventName);
};

}
