/*
 * Drives the dialog by a countdown. Enabling it calls CheckReward(true), which either shows the
 * watch state or starts the spinner and a counter registered under Key; each tick then calls
 * CheckReward(false). A ready video, a count that has run out and the disabling of the dialog each
 * unregister the counter. Part handles that are not set are skipped.
 */
#include "ads/placements/LoadAD.h"

#include "ads/placements/GameAdID.h"
#include "ads/placements/GameAdManager.h"
#include "ads/placements/RewardPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "foundation/Const.h"
#include "foundation/CountdownCounter.h"
#include "foundation/Localization.h"
#include "services/StatusInfo.h"

namespace {

constexpr const char* kFrom = "loadAD";

void SetShown(engine::Component* part, bool shown)
{
    if (part)
        part->GetGameObject()->SetActive(shown);
}

}

void LoadAD::OnEnable() { CheckReward(true); }

void LoadAD::OnDisable()
{
    if (auto* counter = CountdownCounter::Instance())
        counter->UnRegisterCounter(Key);
}

bool LoadAD::CheckReward(bool needRequest)
{
    RewardPlacement::IsCanShowAD(GameAdID::RewardGame, kFrom, true, true);
    if (GameAdManager::IsCanShowAD(GameAdID::RewardGame)) {
        SetEffectsEnabled(false);
        if (buttonText)
            buttonText->SetText(kWatchText);
        if (loadStatusBg)
            loadStatusBg->SetSprite(loadSuccessSprite);
        SetShown(loadAniTransform.Get(), false);
        SetShown(countDownText.Get(), false);
        if (descText)
            descText->SetText(kReadyText);
        if (button)
            button->SetInteractable(true);
        return true;
    }
    SetEffectsEnabled(true);
    // Only `needRequest` resets the count, so the ticks, which pass false, refresh the state
    // without starting the wait again.
    if (needRequest) {
        if (descText)
            descText->SetText(kLoadingText);
        _intervals = kCountdownSeconds;
        if (countDownText)
            countDownText->SetText(std::to_string(_intervals));
        // The 10 is already on screen, so the ticks go on from 9: ten of them show 9 down to 0,
        // and the tenth takes _intervals to -1 and ends the wait.
        --_intervals;
        StartCountDown();
        if (button)
            button->SetInteractable(false);
        RewardPlacement::IsCanShowAD(GameAdID::RewardGame, kFrom, true, true);
    }
    return false;
}

void LoadAD::StartCountDown()
{
    // _tweener holds a single tween, so a running one is killed first; once overwritten, its
    // endless loop could no longer be stopped from here.
    StopSpinner();
    if (loadAniTransform)
        _tweener = engine::Tweens::Rotate(loadAniTransform.Get(), { 0, 0, -360 }, 1)
                       ->SetEase(engine::Ease::Linear)
                       ->SetLoops(-1);
    if (auto* counter = CountdownCounter::Instance())
        counter->RegisterCounter(
            Key, intervalSeconds,
            [self = engine::Handle<LoadAD>(this)] {
                // The counter holds this callback apart from the dialog, so the handle is tested
                // before each use.
                if (self)
                    self->OnTick();
            },
            true);
}

void LoadAD::OnTick()
{
    auto* counter = CountdownCounter::Instance();
    // Tested before the count, so a video that arrives on the last tick wins over the failed
    // state.
    if (CheckReward(false)) {
        StopSpinner();
        if (counter)
            counter->UnRegisterCounter(Key);
        return;
    }
    if (countDownText)
        countDownText->SetText(std::to_string(_intervals));
    --_intervals;
    if (_intervals >= 0)
        return;
    SetEffectsEnabled(false);
    if (descText)
        descText->SetText(kFailedText);
    if (buttonText)
        buttonText->SetText(
            BaseFramework::Localization::Instance()->GetText(Const::TextKey::ContinueText, kContinueDefault));
    if (button)
        button->SetInteractable(true);
    if (counter)
        counter->UnRegisterCounter(Key);
    StopSpinner();
}

void LoadAD::OnButtonClick()
{
    // Asks again because readiness may have changed since the last tick. When nothing is ready
    // this also starts a new countdown, whose spinner Close stops.
    bool ready = CheckReward(true);
    StatusInfo::Instance().RewardUnlockImage = true;
    // The dialog is gone by the time the video closes: the placement keeps its own copy.
    auto action = OnRewardAction;
    if (ready) {
        auto placement = std::make_shared<RewardPlacement>(GameAdID::RewardGame);
        // Without a reward both arguments are false and the picture stays closed, unlike the
        // Continue path below, which passes (true, false).
        placement->onAdRewarded = [action](const std::string&, bool rewarded) {
            if (action)
                action(rewarded, rewarded);
        };
        placement->ShowAD();
        Close();
        return;
    }
    Close();
    if (action)
        action(true, false);
}

void LoadAD::OnCloseClick() { Close(); }

void LoadAD::Close()
{
    StopSpinner();
    if (loadAniTransform)
        loadAniTransform->SetLocalEulerAngles({ 0, 0, 0 });
    Destroy(GetGameObject());
}

void LoadAD::StopSpinner()
{
    if (_tweener)
        _tweener->Kill();
    _tweener = nullptr;
}

void LoadAD::SetEffectsEnabled(bool enabled)
{
    for (auto& effect : watchUiEffects)
        if (effect)
            effect->SetEnabled(enabled);
}
