#pragma once
#include "foundation/MonoSingleton.h"
#include "services/ABTestSettings.h"
#include "services/ConfigEntity.h"
#include "services/ConfigHelper.h"
#include "services/IAbTest.h"

#include <filesystem>
#include <memory>
#include <optional>

// The remotely tuned configuration: the cached one from the last run at start, replaced once this run's
// fetch brings a configuration with another version tag. Placed in the first scene.
class AbTestManager : public BaseFramework::MonoSingleton<AbTestManager>, public ABTest::Interface::IAbTest {
public:
    int GetAnTest(const std::string& key, int defaultInt);
    std::string GetAnTest(const std::string& key, const std::string& defaultString) override;
    std::string GetAppConfig() override;
    int GetGroupId() const;

    static std::filesystem::path CacheFilePath();

protected:
    void Awake() override;
    void Start() override;

private:
    void InitConfig(const std::optional<std::string>& text);
    void ApplyInterstitialTime();

    std::shared_ptr<ABTest::ABTestSettings> _abTestSettings;
    std::optional<ABTest::Entity::ConfigEntity> _configEntity;
    ABTest::Helper::ConfigHelper _configHelper;
};
