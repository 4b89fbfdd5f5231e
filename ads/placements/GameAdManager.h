#pragma once
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace ADSDK {
class IADGroupSet;
}
class AdPlacement;

// The game's entry to the ad SDK: starts it and wraps the operations of its placements (group
// sets), looked up by id. Main thread only. The component only keeps its scene object alive
// across scene loads.
class GameAdManager : public engine::Component {
public:
    // Starts the SDK: the configuration in use now (cached, else the packaged
    // "ad_android_debug.json" or "ad_android_release.json"), the server's in the background.
    // `abTestId` is handed on as text and not used by the SDK.
    static void Init(bool debug, int abTestId, const std::string& mediaSource);
    // The first requests after a configuration loaded: the rewarded video always; the banner and
    // the interstitial unless ads were removed (debug builds ask for them in any case).
    static void InitFinished();

    static void StartRequest(const std::string& placementId);
    static bool IsCanShowAD(const std::string& placementId);
    // Makes the placement the receiver of its group set's notifications and keeps it until it
    // is replaced or removed.
    static void SetNotify(std::shared_ptr<AdPlacement> placement);
    static void RemoveNotify(const std::string& placementId);
    // Shows the placement when it is ready; otherwise calls its OnAdShowFailed and starts a new
    // request when the last one has finished.
    static bool ShowAD(const std::string& placementId, std::shared_ptr<AdPlacement> placement);
    static void CloseAD(const std::string& placementId);
    static bool IsADShowing(const std::string& placementId);
    // "admob", "facebook", "vireoads", "buad", "huawei" or "other"; "" for an empty task id or
    // an unknown placement or task.
    static std::string GetADPlatformByADTaskID(const std::string& placementId, const std::string& taskId);

    // Drops the SDK's placements and network settings.
    static void UnInit();

    // The ad manager's placement of that id; null for an unknown one.
    static ADSDK::IADGroupSet* GetGroupSet(const std::string& placementId);

    // Run once after the first successful start, then cleared.
    static inline std::function<void()> onAdInited;
    static inline bool isAdInited = false;

protected:
    void Awake() override;
};
