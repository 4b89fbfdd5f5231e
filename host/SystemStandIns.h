#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// One scheduled local notification, as the desktop keeps it.
struct ScheduledNotification {
    std::int64_t triggerAtMillis = 0;
    std::int64_t intervalMillis = 0;
    std::string title;
    std::string text;
    std::string loopKey;
    int loopIndex = 0;
};

// The desktop's notification service: it keeps every scheduled notification (two may share a
// loop key), writes them to "notifications.json" in the persistent data folder so a later run
// or a person can see them, and prints each in the log.
class NotificationCentre {
public:
    static NotificationCentre& Get();

    std::vector<ScheduledNotification> GetScheduled() const;
    std::string GetLaunchActivity() const;

    void SetLaunchActivity(std::string activityClass);
    void Schedule(ScheduledNotification notification);
    void CancelAll();

private:
    void Persist() const; // with _mutex held

    mutable std::mutex _mutex;
    std::string _launchActivity;
    std::vector<ScheduledNotification> _scheduled;
};

// Pages the game asked the desktop to open, in order, each also printed in the log.
class OpenedPages {
public:
    explicit OpenedPages(std::string what)
        : _what(std::move(what))
    { }

    std::vector<std::string> GetOpened() const;

    void Open(std::string page);
    void Clear();

private:
    const std::string _what;
    mutable std::mutex _mutex;
    std::vector<std::string> _opened;
};

// The app store: the app identifiers whose store page was asked for.
struct StorePage {
    static OpenedPages& Get();
};

// The app's own pages (the privacy policy): the page names asked for.
struct PrivacyPage {
    static OpenedPages& Get();
};

// Registers the system helper classes the game calls through the Java bridge: the player
// activity's currentActivity field (with getApplicationContext and setRequestedOrientation), locale, notifications,
// quit, packaged bytes, sharing, the store page and the privacy page. The locale comes from the process (LC_ALL, LC_MESSAGES, LANG);
// tests may override it.
void RegisterSystemStandIns();
void SetLocaleOverride(std::string language, std::string country); // empty: the process locale

// The locale of a POSIX locale name such as "zh_TW.UTF-8": language "zh", country "TW".
struct LocaleParts {
    std::string language;
    std::string country;
};
LocaleParts ParseLocaleName(const std::string& name);

// A name of the game's that stays inside the packaged folder: relative, with no "..".
bool IsPackagedAssetName(const std::string& name);

// Where the desktop share sheet puts what it shares: "shared" in the persistent data folder.
std::filesystem::path SharedFolder();

}
