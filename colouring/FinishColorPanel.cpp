/*
 * Presents a coloured picture at the end of colouring or on reopening, and hands out an image file
 * for sharing and saving. Init takes the picture's record, asks whether its watermark was already
 * removed, and starts the load that ends in OnPictureLoaded. That keeps a private copy of the
 * pixels, which GetShareImagePath stamps and writes out for OnShareClick and OnDownloadClick.
 * OnRemoveWaterClick leads to the unmarked file instead, for wallpapers at once and otherwise
 * after a rewarded ad. The firework methods are driven by animation events and share _count, which
 * ends the repeating counter. Views may be missing, and asynchronous callbacks hold handles
 * because the panel can be gone when they run.
 */
#include "colouring/FinishColorPanel.h"

#include "ads/placements/GameAdID.h"
#include "ads/placements/RewardPlacement.h"
#include "picturefiles/PluginHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GifImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/Const.h"
#include "foundation/CountdownCounter.h"
#include "foundation/ImageExtension.h"
#include "foundation/Localization.h"
#include "foundation/Log.h"
#include "foundation/MessageManager.h"
#include "foundation/ShareUtil.h"
#include "foundation/SoundManager.h"
#include "foundation/StringExtension.h"
#include "foundation/Texture2DExtension.h"
#include "foundation/TextureUtil.h"
#include "services/Analyze.h"
#include "services/HonorManager.h"
#include "services/ImageRewardManager.h"
#include "services/MyWorkManger.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Logic::Scripts::Color {

namespace {

using BaseFramework::Localization;
using Logic::Scripts::Manger::ImageRewardManager;
using Logic::Scripts::Manger::SoundManager;
namespace Page = Const::Analytics::ColoringPage;

// Spelling used for results in analytics events and the log.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The error_code overload reports trouble by returning false instead of throwing, so an unreadable
// path counts as missing. A directory does too.
bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Takes null, so callers can pass an unbound view without checking.
void SetActive(engine::Component* component, bool active)
{
    if (component)
        component->GetGameObject()->SetActive(active);
}

}

void FinishColorPanel::Init(Logic::ColorLib::ImageBean imageBean, bool colorFinishing)
{
    // Comes first because ImageId and LoadPicture read the stored record.
    _imageBean = std::move(imageBean);
    // A reward recorded in an earlier session of this panel or by RemoveWaterMask is found here by
    // image id, so the button stays hidden for that picture.
    _removeWaterMask = ImageRewardManager::Instance().IsReward(ImageId(), ImageRewardManager::Type::Water);
    LoadPicture(colorFinishing);
    SetActive(removeWaterTransform.Get(), !_removeWaterMask);
    engine::Debug::Log(ImageId() + " removeWaterMask========> " + TrueFalse(_removeWaterMask));
}

// Fades the panel in and then calls finish. Without a canvas group there is nothing to fade and
// finish runs at once, so a caller waiting on it is not left hanging.
void FinishColorPanel::PlayInAni(std::function<void()> finish)
{
    if (!canvasGroup) {
        if (finish)
            finish();
        return;
    }
    canvasGroup->SetAlpha(0);
    engine::Tweens::Fade(canvasGroup.Get(), 1, 0.5f)->SetEase(engine::Ease::OutQuad)->OnComplete([finish] {
        if (finish)
            finish();
    });
}

void FinishColorPanel::LoadPicture(bool colorFinishing)
{
    const auto& bean = *_imageBean;
    // The coloured picture is preferred and the thumbnail is the fallback. With neither on disk
    // the path is empty, nothing is loaded, and sharing without a watermark has no file to give.
    _FilePath = FileExists(bean.Colored) ? bean.Colored : FileExists(bean.ThumbFile) ? bean.ThumbFile : "";
    if (!_FilePath.empty())
        TextureUtil::LoadTexture2dAsync(_FilePath, [self = engine::Handle(this)](auto texture) {
            if (self)
                self->OnPictureLoaded(std::move(texture));
        });
    // Straight after colouring, the celebration and the count texts appear; the picture itself
    // follows from OnPictureLoaded. On reopening, a picture kept from an earlier load can be shown
    // without waiting.
    if (colorFinishing) {
        ShowGif();
        ShowTexts();
        return;
    }
    HideTexts();
    if (_wtexture2D)
        ShowPicture();
}

void FinishColorPanel::OnPictureLoaded(std::shared_ptr<engine::Texture2D> texture)
{
    if (!texture) {
        BaseFramework::Log::W(typeid(FinishColorPanel), "no picture to show from {0}", _FilePath);
        return;
    }
    // A separate copy, since the watermark is later blended into these pixels while the view shows
    // the loaded texture. Taken before the view check, so sharing works without a view.
    _wtexture2D = GameUtil::Texture2DExtension::NewCopy(*texture);
    // Chooses the larger watermark; a width of exactly kBigWidth still gets the small one.
    _bigSize = _wtexture2D->GetWidth() > kBigWidth;
    if (!coloredImage)
        return;
    coloredImage->SetTexture(texture);
    ShowPicture();
    if (IsWallpaper())
        BaseFramework::ImageExtension::ScaleToShowFix(
            coloredImage.Get(), static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    else
        coloredImage->GetTransform()->SetLocalScale({ 1, 1, 1 });
}

void FinishColorPanel::ShowPicture()
{
    SetActive(coloredImage.Get(), true);
    if (coloredBg)
        coloredBg->SetEnabled(true);
}

void FinishColorPanel::ShowGif()
{
    SetActive(gifImage.Get(), true);
    if (auto* sound = SoundManager::Instance())
        sound->Play(Const::Value::SOUND_FINISH, 0.2f);
}

// Counterpart of ShowGif: the finish sound belongs to the animation and stops with it.
void FinishColorPanel::HideGif()
{
    SetActive(gifImage.Get(), false);
    if (auto* sound = SoundManager::Instance())
        sound->Stop(Const::Value::SOUND_FINISH, false);
}

// Both texts use the same count of finished works. Without the first text the second is not
// touched either.
void FinishColorPanel::ShowTexts()
{
    if (!finishPicText)
        return;
    int count = Logic::Scripts::Home::MyWork::MyWorkManger::Instance().WorkListSize(true);
    const auto& texts = *Localization::Instance();
    finishPicText->SetText(BaseFramework::StringExtension::Format(
        texts.GetText("text_finish_count", "A total of {0} pics finished!"), count));
    SetActive(finishPicText.Get(), true);
    if (beatText) {
        beatText->SetText(BaseFramework::StringExtension::Format(
            texts.GetText("text_beat", "You beat {0} of global players"), GetPer(count)));
        SetActive(beatText.Get(), true);
    }
}

void FinishColorPanel::HideTexts()
{
    SetActive(finishPicText.Get(), false);
    SetActive(beatText.Get(), false);
}

// Turns a count into a share of players beaten: ln(count) * 0.12 + 0.125, capped at 0.9999. One
// picture gives 12.50%, ten give 0.2763 + 0.125 = 40.13%, and from about 1467 pictures on the cap
// holds it at 99.99%. The logarithm makes early pictures count far more than later ones.
std::string FinishColorPanel::GetPer(int count)
{
    // Nothing finished would give ln(0): show what one picture shows rather than "-Infinity%".
    float per = std::min(std::log(static_cast<float>(std::max(count, 1))) * 0.12f + 0.125f, 0.9999f);
    return BaseFramework::StringExtension::Format("{0:F2}%", per * 100);
}

// Returns the file to hand out, or nothing when there is no picture, no watermark texture or the
// write fails. The unmarked case is the picture's own file; the marked case is a temporary PNG,
// written on first use and reused afterwards.
std::optional<std::string> FinishColorPanel::GetShareImagePath()
{
    // Loaded only when a mark is needed, and kept for the next attempt.
    if (!_removeWaterMask && !_waterMask)
        _waterMask = engine::Resources::Load<engine::Texture2D>(_bigSize ? kWaterMaskBig : kWaterMask);
    // Tested before _waterMaskInit, so a picture shared with its mark and then cleared gives the
    // unmarked file from then on.
    if (_removeWaterMask) {
        if (_FilePath.empty())
            return std::nullopt;
        return _FilePath;
    }
    auto path = (engine::Application::GetPersistentDataPath() / kTempFileName).string();
    if (_waterMaskInit)
        return path;
    if (!_wtexture2D || !_waterMask) {
        BaseFramework::Log::W(typeid(FinishColorPanel), "nothing to share for {0}: {1}", ImageId(),
            _wtexture2D ? "no watermark" : "no picture");
        return std::nullopt;
    }
    // A fresh copy each attempt, so a failed write leaves nothing blended twice on the next try.
    auto marked = GameUtil::Texture2DExtension::NewCopy(*_wtexture2D);
    GameUtil::Texture2DExtension::AddWatermark(*marked, *_waterMask);
    if (!GameUtil::Texture2DExtension::SaveToPNG(*marked, path))
        return std::nullopt;
    // The marked pixels replace the copy only after the file is written, together with the flag
    // that prevents a second blend.
    _wtexture2D = std::move(marked);
    _waterMaskInit = true;
    return path;
}

void FinishColorPanel::OnShareClick()
{
    auto path = GetShareImagePath();
    // ShareImage is not called without a path, and a missing path is reported as a failed share.
    bool shared = path && ::Base::Native::NativeShare::ShareUtil::ShareImage(*path, "", "", "", "");
    ShowToast(shared ? "share_success" : "share_failed", 0.5f);
    Logic::Base::Analyze::TrackEvent(Page::ACT_COLOR_PAGE, Page::KEY_SHARE,
        BaseFramework::StringExtension::Format(Page::VALUE_ID_RESULT, ImageId(), TrueFalse(shared)));
    // One honour tick per panel object, whatever the result of the share; later clicks add none.
    if (!_shared) {
        _shared = true;
        Logic::Scripts::V2::Honor::Logic::HonorManager::Instance().OnHonorTick("share");
    }
}

void FinishColorPanel::OnDownloadClick()
{
    auto path = GetShareImagePath();
    // The picture's id names the gallery file, not the temporary file's name.
    bool saved
        = path && Logic::ColorLib::Plugins::PluginHelper::Instance().SaveImageToGallery(*path, ImageId() + ".png");
    Logic::Base::Analyze::TrackEvent(Page::ACT_COLOR_PAGE, Page::KEY_DOWNLOAD,
        BaseFramework::StringExtension::Format(Page::VALUE_ID_RESULT, ImageId(), TrueFalse(saved)));
    ShowToast(saved ? "download_success" : "download_error_tips");
}

void FinishColorPanel::OnRemoveWaterClick()
{
    if (!removeWaterTransform)
        return;
    // Wallpapers lose the mark without an ad.
    if (IsWallpaper()) {
        RemoveWaterMask();
        return;
    }
    auto placement = std::make_shared<RewardPlacement>(GameAdID::RewardGame);
    placement->onAdShowFailed = [] { ShowToast("error_no_ads"); };
    placement->onAdLoadFailed = [] { ShowToast("error_no_ads"); };
    // The id is copied now, because ImageId cannot be asked once the panel is gone.
    placement->onAdRewarded = [self = engine::Handle(this), id = ImageId()](const std::string&, bool rewarded) {
        // The callback also reports an ad that earned nothing; the mark then stays.
        if (!rewarded)
            return;
        if (self) {
            self->RemoveWaterMask();
            return;
        }
        // The panel went away during the video: the player still earned the clean picture.
        ImageRewardManager::Instance().AddImageId(id, ImageRewardManager::Type::Water);
    };
    if (!placement->ShowAD())
        ShowToast("error_no_ads");
}

// Switches GetShareImagePath to the unmarked file, hides the button and records the reward under
// the id that Init checks.
void FinishColorPanel::RemoveWaterMask()
{
    _removeWaterMask = true;
    SetActive(removeWaterTransform.Get(), false);
    ImageRewardManager::Instance().AddImageId(ImageId(), ImageRewardManager::Type::Water);
}

// Connects event names to methods; each string has to match the event's name in the animation.
// Four of the methods take no argument, so the event's number is dropped, while PlayFireSound
// receives it as its delay.
void FinishColorPanel::BindAnimationEvents(engine::ui::Animation& animation)
{
    auto bind = [&](const char* name, void (FinishColorPanel::*method)()) {
        animation.Bind(name, [self = engine::Handle(this), method](float) {
            if (self)
                (self.Get()->*method)();
        });
    };
    bind("ShowFireworks", &FinishColorPanel::ShowFireworks);
    bind("ShowFireworksLoop", &FinishColorPanel::ShowFireworksLoop);
    bind("ShowFirework", &FinishColorPanel::ShowFirework);
    bind("StopFirework", &FinishColorPanel::StopFirework);
    animation.Bind("PlayFireSound", [self = engine::Handle(this)](float delay) {
        if (self)
            self->PlayFireSound(delay);
    });
}

void FinishColorPanel::ShowFireworks()
{
    if (!effectTransform)
        return;
    // Off and on again, so that an effect already active starts over.
    effectTransform->GetGameObject()->SetActive(false);
    effectTransform->GetGameObject()->SetActive(true);
}

void FinishColorPanel::ShowFirework() { ++_count; }

// Repeats through the countdown counter until _count passes 3. Entered with _count at 0, it makes
// 1 here; the first two ticks make 2 and 3 and go on, and the third makes 4 and unregisters.
void FinishColorPanel::ShowFireworksLoop()
{
    if (IsWallpaper())
        return;
    ++_count;
    auto* counter = CountdownCounter::Instance();
    if (!counter)
        return;
    // The key is copied into the callback so that the counter can still be unregistered after the
    // panel is gone; in that case the first tick does it.
    counter->RegisterCounter(
        _key, 3,
        [self = engine::Handle(this), key = _key] {
            if (self && ++self->_count <= 3)
                return;
            if (auto* counter = CountdownCounter::Instance())
                counter->UnRegisterCounter(key);
        },
        true);
}

void FinishColorPanel::StopFirework()
{
    // Ends a running loop without touching the counter: its next tick makes 4 and unregisters
    // itself.
    _count = 3;
    if (effectTransform)
        effectTransform->GetGameObject()->SetActive(false);
    if (auto* sound = SoundManager::Instance())
        sound->Stop(Const::Value::SOUND_FINISH_FIRE, false);
}

void FinishColorPanel::PlayFireSound(float delay)
{
    if (auto* sound = SoundManager::Instance())
        sound->Play(Const::Value::SOUND_FINISH_FIRE, delay);
}

void FinishColorPanel::OnDisable()
{
    engine::Component::OnDisable();
    // Only a shown celebration has a sound to stop; asking the sound manager otherwise could
    // create one while the scene is being torn down.
    if (gifImage && gifImage->GetGameObject()->IsActiveSelf())
        HideGif();
}

const std::string& FinishColorPanel::ImageId() const
{
    // Returning a reference needs a string that outlives the call; this one answers before Init
    // has stored a record.
    static const std::string none;
    return _imageBean ? _imageBean->ImageId : none;
}

// Looks the key up in the current language. The delay is the only timing callers choose, and
// without a message manager nothing is shown.
void FinishColorPanel::ShowToast(const char* key, float delay)
{
    if (auto* messages = MessageManager::Instance())
        messages->ShowMessage(Localization::Instance()->GetText(key), 0.5f, 0.75f, 1, delay);
}

}
