/*
 * Draws one honor into its row and plays the reward animation when a level is claimed. InitUi
 * casts the row's bean and UpdateUi sets each widget from it. A tap runs the animation, then the
 * base click that leads to the claim, then UpdateUi again to show the level that follows.
 */
#include "screens/HonorItemView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/StringExtension.h"
#include "screens/HonorTexts.h"
#include "services/SpriteManager.h"

namespace Logic::Scripts::V2::Honor {

using ::Logic::Scripts::Manger::SpriteManager;
using ::Logic::Scripts::V2::Honor::Logic::HonorBean;

void HonorItemView::InitUi()
{
    _honorBean = std::dynamic_pointer_cast<HonorBean>(ItemBean);
    UpdateUi();
}

void HonorItemView::UpdateUi()
{
    // The bean is null when the cast in InitUi fails; the row then keeps what it showed.
    if (!_honorBean)
        return;
    const auto& honor = *_honorBean;
    const bool claimable = honor.CanReward();
    const bool ended = honor.End();
    const int target = honor.CurrentTarget();
    if (auto* image = rewardImg.Get())
        image->SetSprite(rewardSprite[claimable ? 1 : 0]);
    if (auto* icon = iconImage.Get()) {
        // The colored icon is for honors that can be claimed or are finished; others add a suffix,
        // so an icon "a" becomes "a_gray".
        const auto name = claimable || ended ? honor.icon : honor.icon + "_gray";
        icon->SetSprite(SpriteManager::Instance().GetSprite(name, SpriteManager::SpriteType::Honor));
        icon->SetNativeSize();
    }
    if (auto* text = title.Get())
        text->SetText(HonorTexts::Title(honor));
    if (auto* text = subText.Get())
        text->SetText(HonorTexts::SubTitle(honor, target));
    const auto reward = BaseFramework::StringExtension::Format("+{0}", honor.CurrentReward());
    for (auto* text : { rewardText.Get(), rewardText2.Get() })
        if (text)
            text->SetText(reward);
    // With 3 counted towards a target of 10 the text reads "3/10"; a finished honor hides it.
    if (auto* text = progressText.Get()) {
        text->GetGameObject()->SetActive(!ended);
        text->SetText(BaseFramework::StringExtension::Format("{0}/{1}", honor.currCount, target));
    }
    // An honor without levels has no target; its bar stands full rather than at an undefined ratio.
    if (auto* bar = progressBar.Get())
        bar->UpdateProgress(target > 0 ? static_cast<float>(honor.currCount) / target : 1.0f, kProgressSeconds);
    if (auto* dots = reachProgress.Get())
        dots->Init(_honorBean);
    // Passed in both cases, because a reused row may still be pulsing for the honor it showed
    // before.
    if (auto* pulse = breathingAni.Get())
        pulse->Breathing(claimable);
}

void HonorItemView::DoItemClick()
{
    // Checked on each tap, so a row whose next level is already reached needs another tap to claim
    // it.
    if (!_honorBean || !_honorBean->CanReward())
        return;
    DoRewardAni();
    BaseItemView::DoItemClick();
    UpdateUi();
}

void HonorItemView::DoRewardAni()
{
    // Only a pause: the UpdateUi that ends DoItemClick starts the pulse again if a further level
    // is claimable.
    if (auto* pulse = breathingAni.Get())
        pulse->Breathing(false);
    auto* group = rewardAni.Get();
    if (!group)
        return;
    auto* transform = group->GetTransform();
    if (_originPosition == engine::Vector2 {}) {
        const auto position = transform->GetPosition();
        _originPosition = { position.x, position.y };
    } else {
        transform->SetPosition({ _originPosition.x, _originPosition.y, transform->GetPosition().z });
    }
    // The previous run faded the group to 0 and deactivated it, so both are undone before it plays
    // again.
    group->SetAlpha(1);
    group->GetGameObject()->SetActive(true);
    // A quick second claim would otherwise leave two sequences moving the same transform.
    if (_rewardSequence)
        _rewardSequence->Kill();
    const auto start = transform->GetPosition();
    _rewardSequence = engine::Tweens::NewSequence();
    // Join runs the three tweens side by side: growth ends after 0.7 seconds, rise and fade after
    // 1, and only then is the group hidden.
    _rewardSequence
        ->Append(engine::Tweens::Move(transform, start + engine::Vector3 { 0, kRiseWorldUnits, 0 }, kRiseSeconds))
        ->Join(engine::Tweens::Scale(transform, kGrowScale, kGrowSeconds))
        ->Join(engine::Tweens::Fade(group, 0, kFadeSeconds))
        ->OnComplete([group = engine::Handle(group)] {
            if (group)
                group->GetGameObject()->SetActive(false);
        });
    _rewardSequence->SetTarget(this);
}

}
