/*
 * Schedules two daily notifications that share one set of titles and texts. DoSetNotification
 * clears the old ones, reads the localized strings, splits them at bars, picks a starting text,
 * and has Rotate build the bar-joined lists passed to the native side for both times.
 */
#include "foundation/NotificationUtil.h"

#include "foundation/AndroidNative.h"
#include "foundation/Localization.h"

#include <mutex>
#include <random>

namespace BaseFramework {

namespace {

std::mutex pickerMutex;
NotificationUtil::StartPicker picker;

// Needs a count of at least 1, as the distribution's range is 0 to count - 1. The lock also guards
// the shared random engine and is held while the picker runs, so a picker must not call
// SetStartPicker.
int PickStart(int count)
{
    std::lock_guard lock(pickerMutex);
    if (picker)
        return picker(count);
    static std::mt19937 engine { std::random_device {}() };
    return std::uniform_int_distribution<int>(0, count - 1)(engine);
}

// Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return pieces;
        start = bar + 1;
    }
}

std::string Join(const std::vector<std::string>& pieces)
{
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            joined.push_back('|');
        joined += pieces[i];
    }
    return joined;
}

}

void NotificationUtil::SetStartPicker(StartPicker newPicker)
{
    std::lock_guard lock(pickerMutex);
    picker = std::move(newPicker);
}

void NotificationUtil::SetNotification() { DoSetNotification(); }

void NotificationUtil::CleanNotification() { AndroidNative::Notification::Clean(); }

void NotificationUtil::DealNotificationText()
{
    auto* localization = Localization::Instance();
    _notificationText = SplitAtBars(localization->GetText("notif_content", "Bring color to your day～"));
    _notificationTitle = SplitAtBars(localization->GetText("notif_title", "Let’s relax!"));
}

// Only the texts rotate; titles keep their order and are padded or cut to the number of texts.
// Titles A, B with texts x, y, z and start 2 give "A|B|" and "z|x|y".
std::pair<std::string, std::string> NotificationUtil::Rotate(
    const std::vector<std::string>& titles, const std::vector<std::string>& texts, int start)
{
    const int count = static_cast<int>(texts.size());
    // Also keeps the remainder below from dividing by zero.
    if (count == 0)
        return {};
    // Brings any start into range, negative ones included: -1 with 3 texts gives (-1 + 3) % 3 = 2.
    start = ((start % count) + count) % count;
    std::vector<std::string> title(count), text(count);
    for (int i = 0; i < count; ++i) {
        title[i] = i < static_cast<int>(titles.size()) ? titles[i] : std::string();
        text[i] = texts[start];
        start = (start + 1) % count;
    }
    return { Join(title), Join(text) };
}

void NotificationUtil::DoSetNotification()
{
    AndroidNative::Notification::Clean();
    // Refills both lists, so it must come before the start is picked from their size.
    DealNotificationText();
    // Splitting always yields at least one piece, so there is always a text to start from.
    int start = PickStart(static_cast<int>(_notificationText.size()));
    auto [titles, texts] = Rotate(_notificationTitle, _notificationText, start);
    AndroidNative::Notification::Set(
        titles, texts, 1, 1, notificationTime1, notificationTime1Minute, "dailyNotification", 0);
    AndroidNative::Notification::Set(
        titles, texts, 1, 1, notificationTime2, notificationTime2Minute, "dailyNotification", 0);
}

}
