/*
 * Logs the progress of the SDK's default, local and server configuration loads and tells
 * GameAdManager when a load has gone far enough to use. The default and local loads call
 * GameAdManager::InitFinished from their success step, the server load from its finish step.
 * InitFinished can therefore run several times in one session, once for each load that gets that
 * far.
 */
#include "ads/placements/MyADLoadConfig.h"

#include "ads/placements/GameAdManager.h"
#include "foundation/Log.h"

using BaseFramework::Log;

namespace {

void Info(const std::string& line) { Log::I(BaseFramework::LogTag::Named { "AdConfig" }, line); }

}

void MyADLoadConfig::OnBeginLoadDefaultConfig() { Info("OnBeginLoadDefaultConfig"); }

void MyADLoadConfig::OnLoadDefaultConfigSuccess(const std::string& config)
{
    Info("OnLoadDefaultConfigSuccess: " + config);
    GameAdManager::InitFinished();
}

void MyADLoadConfig::OnLoadDefaultConfigFailed() { Info("OnLoadDefaultConfigFailed"); }

void MyADLoadConfig::OnLoadDefaultConfigFinish() { Info("OnLoadDefaultConfigFinish"); }

void MyADLoadConfig::OnBeginLoadLocalConfig() { Info("OnBeginLoadLocalConfig"); }

void MyADLoadConfig::OnLoadLocalConfigSuccess(const std::string& config)
{
    Info("OnLoadLocalConfigSuccess: " + config);
    GameAdManager::InitFinished();
}

void MyADLoadConfig::OnLoadLocalConfigFailed() { Info("OnLoadLocalConfigFailed"); }

void MyADLoadConfig::OnLoadLocalConfigFinish() { Info("OnLoadLocalConfigFinish"); }

void MyADLoadConfig::OnBeginLoadServerConfig(const std::string&) { Info("OnBeginLoadServerConfig"); }

// Logs the text and leaves InitFinished to OnLoadServerConfigFinish.
void MyADLoadConfig::OnLoadServerConfigSuccess(const std::string& config)
{
    Info("OnLoadServerConfigSuccess: " + config);
}

void MyADLoadConfig::OnLoadServerConfigFailed() { Info("OnLoadServerConfigFailed"); }

// A server load that ends here does not call InitFinished, unlike one that ends in
// OnLoadServerConfigFinish.
void MyADLoadConfig::OnLoadServerConfigFinishWithoutNew() { Info("OnLoadServerConfigFinishWithoutNew"); }

void MyADLoadConfig::OnLoadServerConfigFinish()
{
    Info("OnLoadServerConfigFinish");
    GameAdManager::InitFinished();
}

void MyADLoadConfig::OnInitSendEventSimpleSize(bool, const std::string&) { Info("OnInitSendEventSimpleSize"); }
