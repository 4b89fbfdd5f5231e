#pragma once
#include "ads/core/IADLoadConfig.h"

namespace ADSDK {

// A listener that only logs each step; a game derives from it and answers the end of the
// server load itself.
class SimpleADLoadConfig : public IADLoadConfig {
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
    void OnInitSendEventSimpleSize(bool isSendSimpleSizeAnalyze, const std::string& description) override;
};

}
