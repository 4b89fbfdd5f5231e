#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/BaseShowAniObject.h"
#include "services/HonorBean.h"

#include <functional>
#include <memory>
#include <string>

namespace Logic::Scripts::V2::Honor {

// The pop-up that announces a claimable honor level: the level reached, the next one, and
// buttons to claim (which runs the owner's action) and to share a screenshot of it.
class HonorClaim : public ::Logic::ColorLib::UI::BaseShowAniObject {
public:
    using HonorBeanPtr = std::shared_ptr<::Logic::Scripts::V2::Honor::Logic::HonorBean>;

    engine::Handle<engine::Transform> nextTransform; // the next-level block
    engine::Handle<engine::ui::Text> currentLevelText;
    engine::Handle<engine::ui::Text> nextLevelText;
    engine::Handle<engine::ui::Image> honorIcon;
    engine::Handle<engine::GameObject> waterMask; // shown only for the screenshot

    void OnClaimAction(std::function<void()> claimAction) { _claimAction = std::move(claimAction); }
    void SetShowBean(HonorBeanPtr honorBean) { _honorBeans = std::move(honorBean); }
    const HonorBeanPtr& GetShowBean() const { return _honorBeans; }

    void UpdateInfos();
    // Bound to the buttons by the template.
    void OnClaim();
    void OnShare();
    // Captures the screen with the watermark into "screenshare.png" under the persistent data
    // folder at the end of this frame, and returns that path.
    std::string ScreenShot();

    static constexpr const char* kScreenShotFile = "screenshare.png";

protected:
    void OnEnable() override;
    void Closed() override;

private:
    static constexpr float kShareRetrySeconds = 0.5f; // covers the end-of-frame write

    HonorBeanPtr _honorBeans;
    std::string _screenShotPath;
    std::function<void()> _claimAction;
};

}
