#pragma once
#include "ads/core/ADEnums.h"

#include <string>

namespace ADSDK {

// What the game may read of one ad-unit task. Reading the state also finds out whether a loaded
// ad has expired, so the state reads are not const.
class IADTask {
public:
    virtual ~IADTask() = default;

    virtual std::string GetID() const = 0;
    virtual ADTask_State GetState() = 0;
    virtual std::string GetStateDescribe() = 0;
    virtual ADType GetADType() const = 0;
    virtual ADPlatform GetADPlatform() const = 0;
};

}
