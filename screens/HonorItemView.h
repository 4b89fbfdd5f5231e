#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/BreathingButton.h"
#include "foundation/ProgressFillBar.h"
#include "screens/BaseItemView.h"
#include "screens/ReachProgress.h"
#include "services/HonorBean.h"

#include <array>
#include <memory>

namespace Logic::Scripts::V2::Honor {

// One row of the honors panel: icon, title, target, progress, level dots and the reward of the
// level being worked on. A claimable row pulses; tapping it claims the level through the panel
// and plays the reward rising from the row.
class HonorItemView : public ::Logic::Scripts::ListView::BaseItemView {
public:
    engine::Handle<engine::ui::Image> iconImage;
    engine::Handle<engine::ui::Text> title;
    engine::Handle<engine::ui::Text> subText;
    engine::Handle<engine::ui::Text> rewardText;
    engine::Handle<engine::ui::Text> rewardText2;
    engine::Handle<engine::ui::Image> rewardImg;
    std::array<std::shared_ptr<engine::Sprite>, 2> rewardSprite; // 0 not claimable, 1 claimable
    engine::Handle<engine::ui::CanvasGroup> rewardAni;
    engine::Handle<engine::ui::Text> progressText;
    engine::Handle<ProgressFillBar> progressBar;
    engine::Handle<ReachProgress> reachProgress;
    engine::Handle<::Base::View::Button::BreathingButton> breathingAni;

    void DoItemClick() override;
    void InitUi() override;
    void UpdateUi();
    void DoRewardAni();

    static constexpr float kProgressSeconds = 0.3f;
    static constexpr float kRiseWorldUnits = 0.8f;
    static constexpr float kRiseSeconds = 1;
    static constexpr float kGrowScale = 1.3f;
    static constexpr float kGrowSeconds = 0.7f;
    static constexpr float kFadeSeconds = 1;

private:
    std::shared_ptr<::Logic::Scripts::V2::Honor::Logic::HonorBean> _honorBean;
    engine::Vector2 _originPosition {}; // world position; zero until the animation first runs
    std::shared_ptr<engine::Sequence> _rewardSequence;
};

}
