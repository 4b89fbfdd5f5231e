#pragma once
#include <string>

namespace ADSDK {

// What the game hears of each configuration load: the cached copy ("local"), the packaged
// default and the server's. The manager calls these on the main thread, in the order the load
// takes.
class IADLoadConfig {
public:
    virtual ~IADLoadConfig() = default;

    virtual void OnBeginLoadDefaultConfig() = 0;
    virtual void OnLoadDefaultConfigSuccess(const std::string& config) = 0;
    virtual void OnLoadDefaultConfigFailed() = 0;
    virtual void OnLoadDefaultConfigFinish() = 0;
    virtual void OnBeginLoadLocalConfig() = 0;
    virtual void OnLoadLocalConfigSuccess(const std::string& config) = 0;
    virtual void OnLoadLocalConfigFailed() = 0;
    virtual void OnLoadLocalConfigFinish() = 0;
    virtual void OnBeginLoadServerConfig(const std::string& url) = 0;
    virtual void OnLoadServerConfigSuccess(const std::string& config) = 0;
    virtual void OnLoadServerConfigFailed() = 0;
    virtual void OnLoadServerConfigFinishWithoutNew() = 0;
    virtual void OnLoadServerConfigFinish() = 0;
    virtual void OnInitSendEventSimpleSize(bool isSendSimpleSizeAnalyze, const std::string& description) = 0;
};

}
