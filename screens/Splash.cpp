/*
 * Runs the start screen: it starts the loading of the app's resources and saved lists, fades out
 * and opens the home scene. Start calls Prepare, whose callback comes back on the main thread once
 * the lists are read and begins FadeOut; the end of the fade calls Complete. Only the lists hold
 * up the fade. ShowSplash stands apart from this chain and handles the splash ad.
 */
#include "screens/Splash.h"

#include "ads/placements/GameAdID.h"
#include "ads/placements/GameAdManager.h"
#include "ads/placements/SplashPlacement.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/AssetBundleManager.h"
#include "foundation/Const.h"
#include "foundation/DeviceUtils.h"
#include "foundation/EventManager.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "foundation/SceneHelper.h"
#include "foundation/SoundManager.h"
#include "services/APIManager.h"
#include "services/HomeEvents.h"
#include "services/HonorManager.h"
#include "services/MyWorkManger.h"
#include "services/SpriteManager.h"

using BaseFramework::Log;

namespace Logic::Scripts {

void Splash::Start()
{
    // The lists may be read after this component is gone, so the callback holds a handle and then
    // does nothing.
    Prepare([self = engine::Handle<Splash>(this)] {
        if (self)
            self->FadeOut();
    });
}

void Splash::Prepare(std::function<void()> listsRead)
{
    Base::Util::Device::DeviceUtils::CheckTheCurrentDevice();
    ::Logic::ColorLib::ColorFileLocalStorage::Instance().GetBaseFilePath();
    ResFramework::AssetBundleManager::Instance()->Init([](bool) {
        // Whatever the bundles said; none of these is waited for.
        Logic::Scripts::Manger::SpriteManager::Instance().LoadSpriteHonor([] {
            if (auto* events = BaseFramework::EventManager::Instance())
                events->DispatchEvent(Logic::Scripts::Home::Event::HonorDataLoadedEvent {});
        });
        Logic::Scripts::Manger::SoundManager::Instance()->Load();
        Logic::Scripts::V2::Honor::Logic::HonorManager::Instance().LoadHonorConfig();
    });
    Logic::Scripts::API::APIManager::Instance()->CopyAssetsCache();
    // The lists' worker hands its end to the dispatcher, which drops what a worker queues
    // before the main thread made it: without it the start screen would never fade.
    ::Loom::Initialize();
    // The callback is moved into the closure, so listsRead must not be used in Prepare after this
    // call.
    Logic::Scripts::Home::MyWork::MyWorkManger::Instance().Init([listsRead = std::move(listsRead)] {
        ::Loom::QueueOnMainThread(listsRead); // parsed on a worker
    });
}

engine::ui::CanvasGroup* Splash::CanvasGroup()
{
    // Looked up on first use and kept; while none is found, each call looks again and returns
    // null.
    if (!_canvasGroup)
        _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    return _canvasGroup.Get();
}

void Splash::FadeOut()
{
    auto* group = CanvasGroup();
    // Sets full opacity first, so the fade starts from 1 whatever alpha the group had.
    if (group)
        group->SetAlpha(1);
    auto group_ = engine::Handle<engine::ui::CanvasGroup>(group);
    // The tween is made even without a group: the getter then gives 0 and the setter does nothing,
    // but the completion hook that opens the home scene is still attached.
    auto fade = engine::Tweens::Float([group_] { return group_ ? group_->GetAlpha() : 0.0f; },
        [group_](float alpha) {
            if (group_)
                group_->SetAlpha(alpha);
        },
        kFadedAlpha, kFadeSeconds);
    fade->SetTarget(this);
    fade->OnComplete([self = engine::Handle<Splash>(this)] {
        if (self)
            self->Complete();
    });
    // Lasts as long as the fade and is optional; Complete hangs on the alpha tween alone.
    if (iconTransform)
        engine::Tweens::Scale(iconTransform.Get(), kIconScale, kFadeSeconds);
}

void Splash::Complete()
{
    BaseFramework::SceneHelper::Instance()->LoadScene(
        Const::Scene::HOME, kSceneMinSeconds, nullptr, nullptr, BaseFramework::SceneHelper::WaitCallback {});
}

void Splash::ShowSplash()
{
    // Read before the placement is made and captured by value, so the load callback acts on the
    // state at this moment and not on the state when the ad arrives.
    const bool ready = GameAdManager::IsCanShowAD(GameAdID::Splash);
    adPlacement = std::make_shared<SplashPlacement>(GameAdID::Splash);
    // The placement stores this callback, so a shared pointer captured here would form a cycle and
    // keep the placement alive for good.
    adPlacement->onAdLoad = [ready, placement = std::weak_ptr<SplashPlacement>(adPlacement)](const std::string&) {
        Log::I(typeid(Splash), "Vireo Ads Show ShowSplash show....");
        // An ad that was ready has been handled by the direct ShowAD call below, so a load
        // reported later does not show it again.
        if (ready)
            return;
        if (auto shown = placement.lock())
            shown->ShowAD();
        GameAdManager::RemoveNotify(GameAdID::Splash);
    };
    Log::I(typeid(Splash), "Vireo Ads Show ShowSplash ....");
    // Called in both cases; when no ad was ready, the load callback calls it once more and removes
    // the notification then.
    adPlacement->ShowAD();
    if (ready)
        GameAdManager::RemoveNotify(GameAdID::Splash);
}

}
