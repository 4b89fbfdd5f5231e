#pragma once
#include <functional>
#include <string>
#include <vector>

namespace BaseFramework {

// The two daily reminders, at 11:40 and 19:00 local time, with localized titles and texts.
class NotificationUtil {
public:
    static constexpr int notificationTime1 = 11;
    static constexpr int notificationTime1Minute = 40;
    static constexpr int notificationTime2 = 19;
    static constexpr int notificationTime2Minute = 0;

    // Cancels what is pending and schedules both reminders again, the texts rotated to a random start.
    static void SetNotification();
    static void CleanNotification();
    static bool IsNotificationAllow() { return true; }
    static void DealNotificationText();

    // The start index of the text rotation, given the number of texts (uniform by default).
    using StartPicker = std::function<int(int count)>;
    static void SetStartPicker(StartPicker picker); // null restores the default

    // The joined titles and texts for a rotation that starts at text `start`.
    static std::pair<std::string, std::string> Rotate(
        const std::vector<std::string>& titles, const std::vector<std::string>& texts, int start);

private:
    static void DoSetNotification();

    static inline std::vector<std::string> _notificationText;
    static inline std::vector<std::string> _notificationTitle;
};

}
