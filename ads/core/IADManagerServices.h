#pragma once
#include "ads/core/ADEnums.h"
#include "ads/core/Forward.h"

#include <map>
#include <string>

namespace ADSDK {

using ADEventFields = std::map<std::string, std::string>;

// What the tasks and placements ask of the ad manager. The manager sets itself here when it
// starts and clears it when it goes; until then a stand-in answers as a run without a manager
// would: every network starts, no analytics are sent, error codes read as CommonErrorHelper
// words them, and a placement request still makes sure the dispatcher's one-second tick runs.
class IADManagerServices {
public:
    virtual ~IADManagerServices() = default;

    // The network's settings object, made when missing, started for this run; true when the
    // network has none.
    virtual bool InitPlatformSetting(ADPlatform platform) = 0;
    virtual void SendEvent(const std::string& name, const ADEventFields& fields) = 0;
    // Sent only when this user is sampled.
    virtual void SendSampleEvent(const std::string& name, const ADEventFields& fields) = 0;
    // Every placement request: makes sure Loom and its one-second tick exist.
    virtual void OnADGroupSetStartRequest(ADGroupSet& groupSet) = 0;
    // The log text of an error code: CommonErrorHelper::GetMsgFromMsg.
    virtual std::string GetMsgFromMsg(ErrorCode code) = 0;

    static IADManagerServices& Get();
    // Null puts the stand-in back.
    static void Set(IADManagerServices* services);
};

}
