#pragma once
#include "ads/core/IADGroupSetNotify.h"
#include "ads/placements/ADPlacementLogProcessor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The game's side of one show of a placement: a screen makes one, sets the callbacks it needs
// and calls ShowAD. It then hears the placement's notifications until another show of that
// placement or GameAdManager::RemoveNotify replaces it, so a late close still reaches the
// screen that asked. Make it with std::make_shared: the facade keeps it while it listens.
class AdPlacement : public ADSDK::IADGroupSetNotify, public std::enable_shared_from_this<AdPlacement> {
public:
    using TaskCallback = std::function<void(const std::string& taskId)>;

    explicit AdPlacement(std::string placementId);

    void OnAdClicked(ADSDK::ADTask& task) override;
    void OnAdClosed(ADSDK::ADTask& task) override;
    void OnAdLeavingApplication(ADSDK::ADTask& task) override;
    void OnAdGroupLoad(ADSDK::ADTask& task) override;
    void OnAdLoadFailed() override;
    void OnAdShow(ADSDK::ADTask& task) override;
    // True when the ad shows, or for formats that report success without one.
    virtual bool ShowAD();
    void OnAdLoad(ADSDK::ADTask& task) final;
    // Not an SDK notification: GameAdManager::ShowAD calls it when nothing was ready.
    void OnAdShowFailed();

    // The processor of this placement's analytics templates, made with the default one.
    ADPlacementLogProcessor& RegisterLogEvent(const std::string& category);
    bool IsShow() const;

    std::string placementID;
    std::optional<ADPlacementLogProcessor> placementLog;

    TaskCallback onAdClicked;
    TaskCallback onAdClosed;
    TaskCallback onAdLeavingApplication;
    TaskCallback onAdLoad;
    TaskCallback onAdGroupLoad;
    TaskCallback onAdShow;
    std::function<void()> onAdLoadFailed;
    std::function<void()> onAdShowFailed;

protected:
    // The readiness of `placementId`; when nothing is ready and `requestIfFail`, a finished
    // request is started again.
    static bool IsReadyOrRequest(const std::string& placementId, bool requestIfFail);
    void Report(ADLogEventType type, const std::string& taskId);
    static void Call(const TaskCallback& callback, const std::string& taskId);

    std::string _adType; // "banner", "interstitial", "reward" or "splash"
};
