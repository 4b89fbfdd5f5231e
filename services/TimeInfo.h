#pragma once
#include "engine/core/Forward.h"

#include <chrono>
#include <functional>

// Login days and times. The stored dates are local device times; a missing or unreadable one
// reads as 1970-01-01 00:00:00 UTC, which means never.
class TimeInfo {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    explicit TimeInfo(engine::Engine& engine);
    static TimeInfo& Instance();

    // Once per run at start-up: new-day counting, first login and the install-day count.
    void UpdateLoginTime();
    // The network time fetch stores its answer here.
    void UpdateNetTime(TimePoint time);

    TimePoint lastLoginNetTime() const { return _lastLoginNetTime; }
    void SetLastLoginNetTime(TimePoint time);
    TimePoint lastLoginTime() const { return _lastLoginTime; }
    void SetLastLoginTime(TimePoint time);
    TimePoint firstLoginTime() const { return _firstLoginTime; }
    void SetFirstLoginTime(TimePoint time);
    int loginDayCount() const { return _loginDayCount; }
    void SetLoginDayCount(int count);
    int loginCount() const { return _loginCount; }
    void SetLoginCount(int count);

    static TimePoint Never() { return TimePoint {}; }
    // The device clock; tests replace it.
    static inline std::function<TimePoint()> Clock = [] { return std::chrono::system_clock::now(); };

    int installDayCount = 0; // calendar days since the first run, that day counting as 1
    bool isIn7Day = false;
    bool isFirstDay = false;
    bool isTodayFirstLogin = false;
    bool isFirstLogin = false;

private:
    void UpdateInstallDays(TimePoint now);

    TimePoint _lastLoginNetTime;
    TimePoint _lastLoginTime;
    TimePoint _firstLoginTime;
    int _loginDayCount;
    int _loginCount;
};
