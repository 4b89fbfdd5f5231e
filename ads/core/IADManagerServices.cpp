/*
 * Holds the current ad manager services and hands out a do-little substitute while none are set.
 */
#include "ads/core/IADManagerServices.h"

#include "ads/core/CommonErrorHelper.h"
#include "foundation/Loom.h"

namespace ADSDK {

namespace {

class NoManager final : public IADManagerServices {
public:
    bool InitPlatformSetting(ADPlatform) override { return true; }
    void SendEvent(const std::string&, const ADEventFields&) override { }
    void SendSampleEvent(const std::string&, const ADEventFields&) override { }
    void OnADGroupSetStartRequest(ADGroupSet&) override { Loom::Initialize(); }
    std::string GetMsgFromMsg(ErrorCode code) override { return CommonErrorHelper::GetMsgFromMsg(code); }
};

NoManager noManager;
// Not owned: the object must stay alive until Set replaces or clears it, or Get would return a
// dangling reference.
IADManagerServices* current = nullptr;

}

IADManagerServices& IADManagerServices::Get() { return current ? *current : noManager; }

void IADManagerServices::Set(IADManagerServices* services) { current = services; }

}
