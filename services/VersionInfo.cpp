#include "services/VersionInfo.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Const.h"
#include "services/ADVersionSetting.h"
#include "services/Analyze.h"
#include "services/StatusInfo.h"

namespace PlayerPrefs = engine::PlayerPrefs;

namespace {
constexpr const char* kAppVersion = Const::PrefsKey::APP_VERSION;
constexpr const char* kFirstInstallVersion = Const::PrefsKey::FIRST_INSTALL_VERSION;
}

VersionInfo::VersionInfo(engine::Engine&) { CheckVersion(); }

VersionInfo& VersionInfo::Instance() { return engine::Engine::Current().GetService<VersionInfo>(); }

void VersionInfo::CheckVersion()
{
    auto storedVersion = PlayerPrefs::GetString(kAppVersion, "");
    _firstInstallVersion = PlayerPrefs::GetString(kFirstInstallVersion, "");
    auto running = appVersion();
    if (storedVersion.empty()) {
        SetFirstInstallVersion(running);
        SetAppVersion(running);
        return;
    }
    // Data from a build that stored only the version: that version was the first one we know.
    if (_firstInstallVersion.empty())
        SetFirstInstallVersion(storedVersion);
    if (storedVersion != running) {
        SetAppVersion(running);
        OnUpgrade(storedVersion, running);
    }
}

void VersionInfo::OnUpgrade(const std::string&, const std::string&)
{
    // A new build may not understand the cached ad configuration: take the next server one
    // whatever its MD5, and keep the cached file out of this run.
    ADSDK::ADVersionSetting::SetConfigMd5("");
    StatusInfo::Instance().DisableLocalAdConfig = true;
    Logic::Base::Analyze::TrackEvent("sys.up.user", "info", "", true);
}

void VersionInfo::SetFirstInstallVersion(const std::string& version)
{
    _firstInstallVersion = version;
    PlayerPrefs::SetString(kFirstInstallVersion, version);
}

std::string VersionInfo::appVersion() const { return engine::Application::GetVersion(); }

void VersionInfo::SetAppVersion(const std::string& version) { PlayerPrefs::SetString(kAppVersion, version); }
