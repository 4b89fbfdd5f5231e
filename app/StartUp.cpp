#include "app/StartUp.h"

#include "colouring/files/ColorFileLocalStorage.h"
#include "colouring/files/PluginHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/java/JavaClass.h"
#include "foundation/AndroidNative.h"
#include "foundation/AppSetting.h"
#include "foundation/AssetBundleManager.h"
#include "foundation/BaseFrameworkLoom.h"
#include "foundation/DeviceUtils.h"
#include "foundation/Localization.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "foundation/NotificationUtil.h"
#include "foundation/SoundManager.h"
#include "foundation/TimeUtil.h"
#include "host/PictureHelpers.h"
#include "host/SystemStandIns.h"
#include "services/APIManager.h"
#include "services/HonorManager.h"
#include "services/ImageRewardManager.h"
#include "services/MyWorkManger.h"
#include "services/QuellAnalytics.h"
#include "services/SpriteManager.h"
#include "services/TimeInfo.h"
#include "services/VersionInfo.h"

namespace app {

namespace {

using Base::AppSetting::AppSetting;
using BaseFramework::Log;

void InitGameManager(const AppSetting& setting)
{
    if (setting.targetFrameRate > 0)
        engine::Application::SetTargetFrameRate(setting.targetFrameRate);
    engine::Screen::SetMultiTouchEnabled(false); // the colouring screen turns it on for itself
    BaseFramework::Loom::Instance()->Init();
    ::Loom::Initialize();
    Logic::ColorLib::Plugins::PluginHelper::Instance().Init();
    Log::logLevel = setting.debug ? Log::LogLevel::Verbose : Log::LogLevel::Assert;
    BaseFramework::Localization::Instance()->Init();
    BaseFramework::AndroidNative::Notification::Init(engine::Application::GetIdentifier() + "."
        + std::string(engine::kJavaPlayerClass).substr(std::string(engine::kJavaPlayerClass).rfind(".") + 1));

    // The game's own initialisation.
    QAnalyze::QuellAnalytics::Instance().Init(
        setting.quellAnalyzeUrl, setting.quellAnalyzeAppIdAndroid, setting.quellAnalyzesSecretAndroid);
    Logic::Scripts::Manger::ImageRewardManager::Instance().OnInit();
    VersionInfo::Instance().Init();
    // The ad SDK starts here once it exists.
    BaseFramework::TimeUtil::FetchNetTime([](auto time) { TimeInfo::Instance().UpdateNetTime(time); });
    TimeInfo::Instance().UpdateLoginTime();
    BaseFramework::NotificationUtil::SetNotification();
}

void StartSplash(std::function<void()> ready)
{
    Base::Util::Device::DeviceUtils::CheckTheCurrentDevice();
    Logic::ColorLib::ColorFileLocalStorage::Instance().GetBaseFilePath();
    ResFramework::AssetBundleManager::Instance()->Init([](bool) {
        // Whatever the bundles said: none of these is waited for.
        Logic::Scripts::Manger::SpriteManager::Instance().LoadSpriteHonor();
        Logic::Scripts::Manger::SoundManager::Instance()->Load();
        Logic::Scripts::V2::Honor::Logic::HonorManager::Instance().LoadHonorConfig();
    });
    Logic::Scripts::API::APIManager::Instance()->CopyAssetsCache();
    Logic::Scripts::Home::MyWork::MyWorkManger::Instance().Init([ready = std::move(ready)] {
        ::Loom::QueueOnMainThread(ready, 0); // parsed on a worker
    });
}

}

bool StartUp(std::function<void()> ready, std::string& error)
{
    if (auto failed = AppSetting::GetLoadError()) {
        error = *failed;
        return false;
    }
    // The host's stand-ins for what the phone would provide.
    host::RegisterSystemStandIns();
    host::RegisterPictureHelpers();
    InitGameManager(AppSetting::instance());
    StartSplash(std::move(ready));
    return true;
}

}
