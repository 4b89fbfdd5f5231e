/*
 * Fills a pop-up from the honor bean set beforehand and handles its claim and share buttons.
 * Sharing takes two passes through OnShare: the first starts a capture and stores its path, the
 * second, half a second later, hands that file to the share service. The stored path tells the
 * passes apart, so UpdateInfos and Closed clear it to start over.
 */
#include "screens/HonorClaim.h"

#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/routine/Routine.h"
#include "foundation/Const.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/Localization.h"
#include "foundation/MessageManager.h"
#include "foundation/ShareUtil.h"
#include "screens/HonorTexts.h"
#include "services/SpriteManager.h"

namespace Logic::Scripts::V2::Honor {

using ::Logic::Scripts::Manger::SpriteManager;

namespace {

// The path is taken by value because the routine resumes after ScreenShot has returned. Waiting
// for the end of the frame lets the watermark, switched on just before, be drawn into the picture.
engine::Routine CaptureAtEndOfFrame(std::string path)
{
    co_await engine::EndOfFrame {};
    engine::ScreenCapture::CaptureScreenshot(path);
}

}

void HonorClaim::OnEnable()
{
    if (!_honorBeans)
        return;
    UpdateInfos();
    BaseShowAniObject::OnEnable();
}

void HonorClaim::UpdateInfos()
{
    if (!_honorBeans)
        return;
    const auto& honor = *_honorBeans;
    if (auto* next = nextTransform.Get())
        next->GetGameObject()->SetActive(honor.HasNextLevel());
    if (auto* text = currentLevelText.Get())
        text->SetText(HonorTexts::SubTitle(honor, honor.CurrentTarget()));
    if (auto* text = nextLevelText.Get())
        text->SetText(HonorTexts::SubTitle(honor, honor.LevelTarget(honor.currLevel + 1)));
    if (auto* icon = honorIcon.Get())
        icon->SetSprite(SpriteManager::Instance().GetSprite(honor.icon, SpriteManager::SpriteType::Honor));
    // A path kept from before would make OnShare send the old picture.
    _screenShotPath.clear();
}

void HonorClaim::OnClaim()
{
    if (_claimAction)
        _claimAction();
    OnClose();
}

void HonorClaim::OnShare()
{
    if (_screenShotPath.empty()) {
        _screenShotPath = ScreenShot();
        BaseFramework::CoroutineTaskExtension::Delay(this, kShareRetrySeconds, [self = engine::Handle(this)] {
            if (self)
                self->OnShare();
        });
        return;
    }
    const bool shared = Base::Native::NativeShare::ShareUtil::ShareImage(_screenShotPath, "", "", "", "");
    const auto* key = shared ? Const::TextKey::SHARE_SUCCESS : Const::TextKey::SHARE_FAILED;
    MessageManager::Instance()->ShowMessage(
        BaseFramework::Localization::Instance()->GetText(key), 0.5f, 0.75f, 1, 0.5f);
}

std::string HonorClaim::ScreenShot()
{
    // The mark has to outlast this call, since the capture runs later in the frame; Closed hides
    // it.
    if (auto* mask = waterMask.Get())
        mask->SetActive(true);
    auto path = (engine::Application::GetPersistentDataPath() / kScreenShotFile).string();
    engine::StartRoutine(this, CaptureAtEndOfFrame(path));
    return path;
}

void HonorClaim::Closed()
{
    BaseShowAniObject::Closed();
    if (auto* mask = waterMask.Get())
        mask->SetActive(false);
    GetGameObject()->SetActive(false);
    _screenShotPath.clear();
}

}
