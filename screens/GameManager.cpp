/*
 * Runs the start-up of the process-wide services and sends the login and usage analytics.
 * OnSingletonInit reads the debug flag and calls Init, which prepares engine settings and platform
 * helpers and ends in InitGame; that one starts analytics, rewards, version data, ads and time,
 * then reports the login. Time in the foreground is measured apart from this, between calls of
 * OnApplicationPause.
 */
#include "screens/GameManager.h"

#include "ads/placements/GameAdManager.h"
#include "picturefiles/PluginHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/java/JavaClass.h"
#include "foundation/AndroidNative.h"
#include "foundation/AppSetting.h"
#include "foundation/BaseFrameworkLoom.h"
#include "foundation/Localization.h"
#include "foundation/Log.h"
#include "foundation/NotificationUtil.h"
#include "foundation/StringExtension.h"
#include "foundation/TimeUtil.h"
#include "services/APIManager.h"
#include "services/Analyze.h"
#include "services/ImageRewardManager.h"
#include "services/QuellAnalytics.h"
#include "services/TimeInfo.h"
#include "services/VersionInfo.h"

#include <utility>

using BaseFramework::Log;
using BaseFramework::StringExtension::Format;
using Logic::Base::Analyze;

namespace {

// The once-a-day event of an install day.
const char* InstallDayEvent(int installDay)
{
    // Days are matched exactly, so a player who does not log in on day 7 never sends that event.
    // The number in the name can differ from the case: day 2 sends a day1 event. Null means that
    // the day has no event.
    switch (installDay) {
    case 2:
        return "grt_1r_day1_active";
    case 7:
        return "user_tags_day7_active";
    case 15:
        return "user_tags_day15_active";
    case 28:
        return "user_tags_day28_active";
    default:
        return nullptr;
    }
}

}

void GameManager::OnSingletonInit()
{
    MonoSingleton::OnSingletonInit();
    // Must come before Init, because InitDebugConfig picks the log level from _debug.
    _debug = Base::AppSetting::AppSetting::instance().debug;
    Init();
}

void GameManager::OnSingletonDestroy()
{
    MonoSingleton::OnSingletonDestroy();
    if (auto* api = Logic::Scripts::API::APIManager::Instance())
        api->ClearAllRequests();
}

void GameManager::Init()
{
    const auto& setting = Base::AppSetting::AppSetting::instance();
    // Zero or a negative setting leaves the engine's frame rate as it is.
    if (setting.targetFrameRate > 0)
        engine::Application::SetTargetFrameRate(setting.targetFrameRate);
    engine::Screen::SetMultiTouchEnabled(false); // the colouring screen turns it on for itself
    BaseFramework::Loom::Instance()->Init();
    Logic::ColorLib::Plugins::PluginHelper::Instance().Init();
    InitDebugConfig();
    BaseFramework::Localization::Instance()->Init();
    const std::string player = engine::kJavaPlayerClass;
    // Joins the application identifier and the last part of the player class name: a class
    // `a.b.Player` would add `.Player`. For a name without a dot, npos + 1 wraps to 0 and the
    // whole name is used.
    BaseFramework::AndroidNative::Notification::Init(
        engine::Application::GetIdentifier() + "." + player.substr(player.rfind('.') + 1));
    InitGame();
}

void GameManager::InitDebugConfig()
{
    // Release builds keep their warnings and errors: on this platform the console is where a
    // player or a tester sees that something went wrong. Everything else is for debug builds.
    Log::logLevel = _debug ? Log::LogLevel::Verbose : Log::LogLevel::Warn;
}

void GameManager::InitGame()
{
    if (_inited)
        return;
    const auto& setting = Base::AppSetting::AppSetting::instance();
    QAnalyze::QuellAnalytics::Instance().Init(
        setting.quellAnalyzeUrl, setting.quellAnalyzeAppIdAndroid, setting.quellAnalyzesSecretAndroid);
    // Set before the calls below because TrackEvent calls InitGame again; with the flag still
    // false the two would call each other without end.
    _inited = true;
    Logic::Scripts::Manger::ImageRewardManager::Instance().OnInit();
    VersionInfo::Instance().Init();
    InitedAD();
    BaseFramework::TimeUtil::FetchNetTime([](auto time) { TimeInfo::Instance().UpdateNetTime(time); });
    // TrackEvent reads the login state from TimeInfo, so this update has to come first.
    TimeInfo::Instance().UpdateLoginTime();
    TrackEvent();
    BaseFramework::NotificationUtil::SetNotification();
}

void GameManager::InitedAD()
{
    engine::Debug::Log("AD.AdmobInited");
    GameAdManager::Init(Base::AppSetting::AppSetting::instance().debug, kAbTestId, kMediaSource);
}

void GameManager::TrackEvent()
{
    InitGame();
    const auto& time = TimeInfo::Instance();
    if (time.isFirstLogin)
        Analyze::TrackEvent("Login", "firstLogin", "");
    if (time.isTodayFirstLogin) {
        Analyze::TrackEvent("Login", "firstLoginToday", "");
        const std::string& version = VersionInfo::Instance().FirstInstallVersion();
        if (const char* event = InstallDayEvent(time.installDayCount))
            Analyze::TrackEvent(event, "version", version);
        if (time.installDayCount == 7 && time.loginDayCount() == 7)
            Analyze::TrackEvent("user_tags_active_7_days", "version", version);
        // The test is for equality: it holds on the fourth login day, if that falls within install
        // day 6, and fails again on the fifth.
        if (time.installDayCount <= 6 && time.loginDayCount() == 4)
            Analyze::TrackEvent("grt_7r_4active_7d", "version", version);
    }
    Analyze::TrackEvent("Login", "LoginToday", Format("day_{0}", time.loginCount()), true);
    Analyze::TrackEvent("Login", "InstallDayCount", Format("day_{0}", time.installDayCount));
}

void GameManager::OnApplicationPause(bool paused)
{
    MonoSingleton::OnApplicationPause(paused);
    const float now = engine::Engine::Current().GetRealtimeSinceStartup();
    if (!paused) {
        _durTime = now;
        return;
    }
    // Here _durTime turns from the moment of the last resume into the length of the period. A
    // resume at 100.0 and a pause at 130.7 give 30.7, sent as `s_30` because the cast drops the
    // fraction. Before any resume the field is 0, so the period counts from the clock's start.
    _durTime = now - _durTime;
    if (_durTime > 0)
        Analyze::TrackEvent("app_dur_time", Format("s_{0}", static_cast<int>(_durTime)), "");
}
