#pragma once
#include "ads/core/IADLoadConfig.h"

// The game's listener of the SDK's configuration loads: logs each step under "AdConfig" and
// makes the first requests after every load that brought a configuration in use.
class MyADLoadConfig : public ADSDK::IADLoadConfig {
public:
    void OnBeginLoadDefaultConfig() override;
    void OnLoadDefaultConfigSuccess(const std::string& config) override;
    void OnLoadDefaultConfigFailed() override;
    void OnLoadDefaultConfigFinish() override;
    void OnBeginLoadLocalConfig() override;
    void OnLoadLocalConfigSuccess(const std::string& config) override;
    void OnLoadLocalConfigFailed() override;
    void OnLoadLocalConfigFinish() override;
    void OnBeginLoadServerConfig(const std::string& url) override;
    void OnLoadServerConfigSuccess(const std::string& config) override;
    void OnLoadServerConfigFailed() override;
    void OnLoadServerConfigFinishWithoutNew() override;
    void OnLoadServerConfigFinish() override;
    void OnInitSendEventSimpleSize(bool isSendSimpleSizeAnalyze, const std::string& description) override;
};
