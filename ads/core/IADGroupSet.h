#pragma once
#include "ads/core/Forward.h"

#include <string>

namespace ADSDK {

// What the game holds of a placement.
class IADGroupSet {
public:
    virtual ~IADGroupSet() = default;

    virtual void StartRequest() = 0;
    virtual bool IsRequestFinish() = 0;
    virtual bool IsShowing() = 0;
    // Null for none; the listener must outlive the placement or be cleared first.
    virtual void SetNotify(IADGroupSetNotify* notify) = 0;
    virtual bool IsCanShowAD() = 0;
    virtual void ShowAD() = 0;
    virtual void RefreshAD() = 0;
    virtual void CloseAD() = 0;
    virtual void SetAutoDisplay(bool autoDisplay) = 0;
    virtual bool IsAutoDisplay() = 0;
    virtual void SetAutoRequestWhenConsume(bool autoRequest) = 0;
    virtual bool IsAutoRequestWhenConsume() = 0;
    // Null when the placement has no unit with that id.
    virtual IADTask* GetADTaskByTaskID(const std::string& taskID) = 0;
};

}
