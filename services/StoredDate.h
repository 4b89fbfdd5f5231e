#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Local calendar arithmetic over the device clock, and the stored date text
// "yyyy-MM-dd HH:mm:ss" (local time).
namespace StoredDate {

using TimePoint = std::chrono::system_clock::time_point;

std::string Format(TimePoint time);
std::optional<TimePoint> Parse(std::string_view text);
bool IsSameLocalDay(TimePoint a, TimePoint b);
// Whole calendar days from the local date of `start` to that of `end`.
int LocalDayDiff(TimePoint start, TimePoint end);
int SecondOfMinute(TimePoint time);
// A local date and time, for callers and tests that think in calendar terms.
TimePoint FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

}
