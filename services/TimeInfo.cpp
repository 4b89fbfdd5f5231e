/*
 * Counts logins and login days and derives the install-age flags. The constructor loads the stored
 * dates and counts, UpdateLoginTime compares the last login date with the clock and moves them
 * forward, and the setters keep each member and its preference in step. The public flags are not
 * stored, so they hold their defaults until UpdateLoginTime has run.
 */
#include "services/TimeInfo.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AppSetting.h"
#include "foundation/Const.h"
#include "foundation/DateUtil.h"
#include "services/Analyze.h"
#include "services/HonorManager.h"
#include "services/UserData.h"

#include <ctime>
#include <string>

namespace PlayerPrefs = engine::PlayerPrefs;

namespace {

constexpr const char* kLastLoginNetTime = Const::PrefsKey::LAST_LOGIN_NET_TIME;
constexpr const char* kLastLoginTime = Const::PrefsKey::LAST_LOGIN_TIME;
constexpr const char* kFirstLoginTime = Const::PrefsKey::FIRST_LOGIN_TIME;
constexpr const char* kLoginDayCount = Const::PrefsKey::LOGIN_DAY_COUNT;
constexpr const char* kLoginTotalCount = Const::PrefsKey::LOGIN_TOTAL_COUNT;
constexpr auto kSevenDays = std::chrono::hours(7 * 24);

TimeInfo::TimePoint ReadDate(const char* key)
{
    return BaseFramework::DateUtil::GetDateTime(PlayerPrefs::GetString(key, ""));
}

void WriteDate(const char* key, TimeInfo::TimePoint time)
{
    PlayerPrefs::SetString(key, BaseFramework::DateUtil::GetDateString(time));
}

void TickLogin() { Logic::Scripts::V2::Honor::Logic::HonorManager::Instance().OnHonorTick("login"); }

}

TimeInfo::TimeInfo(engine::Engine&)
    : _lastLoginNetTime(ReadDate(kLastLoginNetTime))
    , _lastLoginTime(ReadDate(kLastLoginTime))
    , _firstLoginTime(ReadDate(kFirstLoginTime))
    , _loginDayCount(PlayerPrefs::GetInt(kLoginDayCount, 0))
    , _loginCount(PlayerPrefs::GetInt(kLoginTotalCount, 0))
{ }

TimeInfo& TimeInfo::Instance() { return engine::Engine::Current().GetService<TimeInfo>(); }

void TimeInfo::UpdateLoginTime()
{
    using Logic::Base::Analyze;
    // One clock reading serves the whole update, so a midnight passing meanwhile cannot split it
    // over two dates.
    auto now = Clock();
    if (!BaseFramework::DateUtil::IsToday(_lastLoginTime, now)) {
        isTodayFirstLogin = true;
        UserData::Instance().SetPaintBackCount(0);
        SetLoginDayCount(_loginDayCount + 1);
        // Kept in a variable because SetFirstLoginTime replaces the value, and the event further
        // down still needs the answer.
        bool firstEver = _firstLoginTime == Never();
        if (firstEver) {
            SetFirstLoginTime(now);
            isFirstLogin = true;
        }
        // Worked out before the events go out: the tracker keeps the first event's defaults for
        // the whole run, and they include the install-day count.
        UpdateInstallDays(now);
        if (firstEver)
            Analyze::TrackEvent("sys.new.user",
                "sys.in.date_" + std::to_string(BaseFramework::DateUtil::ToLocal(now).second), "", true);
        TickLogin();
        Analyze::TrackEvent("sys.at.user", "info", "", true);
    }
    if (Base::AppSetting::AppSetting::instance().debug)
        TickLogin();
    // A later run on the same day skips the branch above, yet its flags start from their defaults
    // and need this call.
    UpdateInstallDays(now);
    // Must follow the new-day test, which compares against the previous login; set any earlier, it
    // would make each run look like a repeat of today.
    SetLastLoginTime(now);
    SetLoginCount(_loginCount + 1);
}

void TimeInfo::UpdateInstallDays(TimePoint now)
{
    // The first day itself counts 1, so an install on the 3rd gives 3 on the 5th.
    installDayCount = BaseFramework::DateUtil::DateDayDiff(_firstLoginTime, now) + 1;
    isFirstDay = BaseFramework::DateUtil::IsToday(_firstLoginTime, now);
    // Measures elapsed time, 168 hours, not calendar days: after an install on Monday at 15:00,
    // the next Monday at 14:00 is still inside although installDayCount is already 8.
    isIn7Day = now - _firstLoginTime <= kSevenDays;
}

void TimeInfo::UpdateNetTime(TimePoint time) { SetLastLoginNetTime(time); }

void TimeInfo::SetLastLoginNetTime(TimePoint time)
{
    _lastLoginNetTime = time;
    WriteDate(kLastLoginNetTime, time);
}

void TimeInfo::SetLastLoginTime(TimePoint time)
{
    _lastLoginTime = time;
    WriteDate(kLastLoginTime, time);
}

void TimeInfo::SetFirstLoginTime(TimePoint time)
{
    _firstLoginTime = time;
    WriteDate(kFirstLoginTime, time);
}

void TimeInfo::SetLoginDayCount(int count)
{
    _loginDayCount = count;
    PlayerPrefs::SetInt(kLoginDayCount, count);
}

void TimeInfo::SetLoginCount(int count)
{
    _loginCount = count;
    PlayerPrefs::SetInt(kLoginTotalCount, count);
}
