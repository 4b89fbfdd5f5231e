/*
 * Traces the ad configuration's loading by writing each callback's name to the log, across the
 * default, local and server sources. The handlers hold no state and start no further work, so a
 * derived class can override one without having to call the version here.
 */
#include "ads/networks/SimpleADLoadConfig.h"

#include "ads/core/ADSDKLog.h"

namespace ADSDK {

void SimpleADLoadConfig::OnBeginLoadDefaultConfig() { ADSDKLog::Log("OnBeginLoadDefaultConfig"); }
// The configuration text is left unnamed and unused, so the log shows that the step happened but
// not what was loaded. The local and server success handlers do the same, and the server begin
// handler leaves out its URL.
void SimpleADLoadConfig::OnLoadDefaultConfigSuccess(const std::string&) { ADSDKLog::Log("OnLoadDefaultConfigSuccess"); }
void SimpleADLoadConfig::OnLoadDefaultConfigFailed() { ADSDKLog::Log("OnLoadDefaultConfigFailed"); }
void SimpleADLoadConfig::OnLoadDefaultConfigFinish() { ADSDKLog::Log("OnLoadDefaultConfigFinish"); }
void SimpleADLoadConfig::OnBeginLoadLocalConfig() { ADSDKLog::Log("OnBeginLoadLocalConfig"); }
void SimpleADLoadConfig::OnLoadLocalConfigSuccess(const std::string&) { ADSDKLog::Log("OnLoadLocalConfigSuccess"); }
void SimpleADLoadConfig::OnLoadLocalConfigFailed() { ADSDKLog::Log("OnLoadLocalConfigFailed"); }
void SimpleADLoadConfig::OnLoadLocalConfigFinish() { ADSDKLog::Log("OnLoadLocalConfigFinish"); }
void SimpleADLoadConfig::OnBeginLoadServerConfig(const std::string&) { ADSDKLog::Log("OnBeginLoadServerConfig"); }
void SimpleADLoadConfig::OnLoadServerConfigSuccess(const std::string&) { ADSDKLog::Log("OnLoadServerConfigSuccess"); }
void SimpleADLoadConfig::OnLoadServerConfigFailed() { ADSDKLog::Log("OnLoadServerConfigFailed"); }
void SimpleADLoadConfig::OnLoadServerConfigFinishWithoutNew() { ADSDKLog::Log("OnLoadServerConfigFinishWithoutNew"); }

void SimpleADLoadConfig::OnInitSendEventSimpleSize(bool isSendSimpleSizeAnalyze, const std::string& description)
{
    // The explicit std::string makes the first + a string concatenation, as two C strings cannot
    // be added. With true and "x" the line reads "OnInitSendEventSimpleSize: True, x".
    ADSDKLog::Log(
        std::string("OnInitSendEventSimpleSize: ") + (isSendSimpleSizeAnalyze ? "True" : "False") + ", " + description);
}

}
