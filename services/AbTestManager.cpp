#include "services/AbTestManager.h"

#include "engine/core/Application.h"
#include "engine/core/FileIo.h"
#include "foundation/Log.h"
#include "services/StatusInfo.h"

#include <algorithm>
#include <filesystem>

using BaseFramework::Log;

namespace {

const BaseFramework::LogTag::Named kTag { "AbTestManager" };

}

std::filesystem::path AbTestManager::CacheFilePath()
{
    return engine::Application::GetPersistentDataPath() / ABTest::ABTestSettings::LocalConfigCachePath;
}

void AbTestManager::Awake()
{
    MonoSingleton::Awake();
    // A duplicate instance stops here and keeps neither settings nor configuration; its getters
    // give defaults and group 0.
    if (!IsSingletonInstance())
        return;
    _abTestSettings = std::make_shared<ABTest::ABTestSettings>();
    auto cached = engine::ReadFileText(CacheFilePath());
    if (cached && !cached->empty()) {
        _configEntity = ABTest::Entity::ConfigEntity::Parse(*cached);
        if (_configEntity)
            ApplyInterstitialTime();
    }
}

void AbTestManager::Start()
{
    if (!IsSingletonInstance())
        return;
    _configHelper.Init(_abTestSettings);
    // The object is passed as a parameter, not captured: a coroutine copies its parameters into
    // its own frame, while captures would die with the temporary lambda at the first suspension.
    engine::StartRoutine(this, [](AbTestManager* self) -> engine::Routine {
        co_await self->_configHelper.Request();
        self->InitConfig(self->_configHelper.GetConfig());
    }(this));
}

void AbTestManager::InitConfig(const std::optional<std::string>& text)
{
    if (!text)
        return;
    auto entity = ABTest::Entity::ConfigEntity::Parse(*text);
    if (!entity)
        return;
    // Only real tags compare: two configurations without one are not the same version.
    if (_configEntity && !_configEntity->md5.empty() && _configEntity->md5 == entity->md5) {
        Log::I(kTag, " configHelper online config not changed. drop it!");
        return;
    }
    // A failure to create the folder is not checked here, since the write below then fails and is
    // logged. The new configuration is used for this run even if it could not be saved.
    std::error_code error;
    std::filesystem::create_directories(CacheFilePath().parent_path(), error);
    if (!engine::WriteFileAtomically(CacheFilePath(), *text, ".tmp"))
        Log::W(kTag, "cannot write {0}", CacheFilePath().string());
    // Must come before ApplyInterstitialTime, which reads the value through _configEntity.
    _configEntity = std::move(entity);
    ApplyInterstitialTime();
}

void AbTestManager::ApplyInterstitialTime()
{
    auto& status = StatusInfo::Instance();
    // A negative pause between interstitials means none.
    status.InterstitialTime = std::max(0, GetAnTest("interstitial_duration", status.InterstitialTime));
}

int AbTestManager::GetAnTest(const std::string& key, int defaultInt)
{
    return _configEntity ? _configEntity->GetAbTestInt(key, defaultInt) : defaultInt;
}

std::string AbTestManager::GetAnTest(const std::string& key, const std::string& defaultString)
{
    return _configEntity ? _configEntity->GetAbTestString(key, defaultString) : defaultString;
}

std::string AbTestManager::GetAppConfig()
{
    if (!_configEntity || _configEntity->appconfig.is_null())
        return std::string();
    return _configEntity->appconfig.dump();
}

int AbTestManager::GetGroupId() const { return _abTestSettings ? _abTestSettings->GetGroupId() : 0; }
