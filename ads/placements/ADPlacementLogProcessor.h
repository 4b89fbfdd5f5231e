#pragma once
#include <map>
#include <string>
#include <vector>

enum class ADLogEventType {
    None = 0,
    Start = 1,
    OnAdLoad = 2,
    OnAdLoadFailed = 3,
    OnAdClicked = 4,
    OnAdClosed = 5,
    OnAdLeavingApplication = 6,
    OnAdShow = 7,
    OnAdShowFailed = 8,
    OnADRewarded = 9,
};

// One analytics event template: name, key and value, each with the placeholders "%p"
// (placement id), "%k" (the task's network), "%t" (ad type) and "%s" (the task id's last 4
// characters).
struct ADPlacementLogEvent {
    std::string category;
    std::string action;
    std::string lable;
};

// Turns one placement's notifications into the analytics events registered for them.
class ADPlacementLogProcessor {
public:
    ADPlacementLogProcessor(std::string placementId, std::string adType, std::string category);

    // Once: the show event "<category or %p_ad_%t>" / "show" / "%k_%s".
    void AddDefaultLogEvent();
    void AddLogEvent(ADLogEventType type, std::string action, std::string lable);
    // Sends every template of `type`, filled in for `taskId` ("" when there is no task).
    void OnEvent(ADLogEventType type, const std::string& taskId);

    static void SendLog(const std::string& category, const std::string& action, const std::string& lable);

    std::string mAdPlacementId;
    std::string mAdType;
    std::string mCategory;
    bool hasAddDefaultLog = false;
    std::map<ADLogEventType, std::vector<ADPlacementLogEvent>> logEvents;

private:
    std::string Fill(std::string text, const std::string& taskId) const;
};
