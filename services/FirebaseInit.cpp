/*
 * Brings up analytics in stages. Start requests the dependency check, the answer is posted to the
 * main thread, and OnDependencyChecked calls InitializeFirebase only for status 0. That step
 * enables collection, raises firebaseInitialized, runs the success callback and then sets the user
 * properties. Any other status leaves the flag down and is logged as an error.
 */
#include "services/FirebaseInit.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "foundation/LocalUtil.h"
#include "foundation/Log.h"
#include "host/FirebaseAnalytics.h"
#include "services/Analyze.h"
#include "services/PlayerDataManager.h"

#include <string>
#include <sys/utsname.h>

namespace Firebase {

namespace {

void LogInfo(const std::string& line) { BaseFramework::Log::I("{0}", line); }

struct DeviceFacts {
    std::string model;
    std::string operatingSystem;
    std::string name;
};

// When uname fails, all three texts are empty, and the user properties are still set with them.
// Otherwise the operating system text joins system name and release with a space.
DeviceFacts ReadDeviceFacts()
{
    utsname facts {};
    if (uname(&facts) != 0)
        return {};
    return { facts.machine, std::string(facts.sysname) + " " + facts.release, facts.nodename };
}

}

// The constructing thread is taken as the main thread, so the object must be created there for the
// later comparison to mean anything.
FirebaseInit::FirebaseInit()
    : MainThreadId(std::this_thread::get_id())
{ }

void FirebaseInit::Start()
{
    // A duplicate instance stops here, so the check is not requested a second time.
    if (!IsSingletonInstance())
        return;
    LogInfo("Firebase Init Begin");
    host::FirebaseAnalytics::Instance().CheckAndFixDependenciesAsync(
        [self = engine::Handle<FirebaseInit>(this)](int status) {
            // Worker thread: the answer moves to the main thread, where the object can be checked.
            engine::Engine::PostToMainThread([self, status] {
                if (self)
                    self->OnDependencyChecked(status);
            });
        });
    // This marks only that the check was requested; its answer may still be outstanding.
    LogInfo("Firebase Init Finish");
}

void FirebaseInit::OnDestroy()
{
    // The flag speaks for this run's set-up; a later engine checks again. A duplicate placed in
    // a later scene removes itself and leaves it alone.
    if (IsSingletonInstance())
        firebaseInitialized = false;
    MonoSingleton::OnDestroy();
}

void FirebaseInit::OnDependencyChecked(int status)
{
    dependencyStatus = status;
    if (status != 0) {
        LogInfo("Firebase Init InitializeFirebase Failed, dependencyStatus: " + std::to_string(status));
        BaseFramework::Log::E(BaseFramework::Log::TAG, "Could not resolve all Firebase dependencies: {0}", status);
        return;
    }
    LogInfo("Firebase Init InitializeFirebase");
    InitializeFirebase();
    LogInfo("Firebase Init InitializeFirebase Success");
}

void FirebaseInit::InitializeFirebase()
{
    using Logic::Base::Analyze;
    LogInfo("Firebase Init InitializeFirebase");
    host::FirebaseAnalytics::Instance().SetAnalyticsCollectionEnabled(true);
    // Raised before the callback and the property calls below, because the analytics facade they
    // may go through reads this flag.
    firebaseInitialized = true;
    // The action must be registered before this point: SetInitSuccess only stores it, so one set
    // later is not run for this set-up.
    if (_initSuccessAction)
        _initSuccessAction();
    LogInfo(std::string("#####IsMainThread") + (std::this_thread::get_id() == MainThreadId ? "True" : "False"));
    auto& time = PlayerDataManager::timeInfo();
    auto device = ReadDeviceFacts();
    // Day counts are sent as text with a prefix, so a login day count of 3 becomes "day_3".
    Analyze::SetUserProperty("use_day", "day_" + std::to_string(time.loginDayCount()));
    Analyze::SetUserProperty("country", BaseFramework::LocalUtil::GetCountry("us"));
    Analyze::SetUserProperty("app_Version", engine::Application::GetVersion());
    Analyze::SetUserProperty("systemModel", device.model);
    Analyze::SetUserProperty("systemVersion", device.operatingSystem);
    Analyze::SetUserProperty("userPhoneNameStr", device.name);
    Analyze::SetUserProperty("duration_day", "day_" + std::to_string(time.installDayCount));
}

}
