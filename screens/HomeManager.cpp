/*
 * Steers the home screen: it switches tabs, slides the theme page and the honors overlay in and
 * out, and opens and closes the colouring screen. Taps arrive as events that are registered while
 * the component is enabled. A picture tap goes through ItemClick and DoImageClick to
 * StartColoring, with a rewarded ad in between when the picture needs one, and OnColorPaintHide
 * leads back. `_currentColorBean` and the shared status info tie an ad's answer to the picture it
 * was asked for. Several paths switch input off, and each must reach a matching InputOn.
 */
#include "screens/HomeManager.h"

#include "ads/placements/GameAdID.h"
#include "ads/placements/LoadAD.h"
#include "ads/placements/LoadADTemplate.h"
#include "ads/placements/RewardPlacement.h"
#include "colouring/ColorPaintInit.h"
#include "colouring/ColorPaintTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/Const.h"
#include "foundation/DeviceUtils.h"
#include "foundation/EventManager.h"
#include "foundation/EventSystemManager.h"
#include "foundation/Log.h"
#include "foundation/MoveView.h"
#include "foundation/StringExtension.h"
#include "foundation/TabLayout.h"
#include "screens/BaseContent.h"
#include "screens/ClassifyContent.h"
#include "screens/HonorClaim.h"
#include "screens/ThemeDetailsContent.h"
#include "services/Analyze.h"
#include "services/HomeEvents.h"
#include "services/HonorManager.h"
#include "services/ImageItemBean.h"
#include "services/ImageRewardManager.h"
#include "services/MyWorkManger.h"
#include "services/PlayerDataManager.h"

using BaseFramework::EventManager;
using Logic::Scripts::Event::RewardedVideoEvent;
using Logic::Scripts::Home::Base::ImageItemBean;
using namespace Logic::Scripts::Home::Event;

namespace {

void InputOn()
{
    if (auto* manager = EventSystemManager::Instance())
        manager->EventEnable();
}

void InputOff()
{
    if (auto* manager = EventSystemManager::Instance())
        manager->EventDisable();
}

void SetActive(engine::Component* component, bool active)
{
    if (component)
        component->GetGameObject()->SetActive(active);
}

}

void HomeManager::Awake()
{
    // Templates of these names registered before (a layout of the scene's own) are kept.
    Logic::Scripts::Color::RegisterColorPaintTemplates(engine::Engine::Current());
    if (themeDetails)
        themeDetails->OnStop(false);
    if (continueTipsMoveView)
        continueTipsMoveView->Stop(false);
    if (honorContentMoveView)
        honorContentMoveView->Stop(false);
    if (tabLayout) {
        auto self = engine::Handle<HomeManager>(this);
        tabLayout->InitTab(
            [self](int oldIndex, int newIndex) {
                if (self)
                    self->OnTabChanged(oldIndex, newIndex);
            },
            [](int index) {
                // Only the honors tab can show a dot, and only while a reward is waiting.
                return index == kHonorTab && Logic::Scripts::V2::Honor::Logic::HonorManager::Instance().CanReward;
            });
    }
    if (honorClaim) {
        honorClaim->OnClaimAction([self = engine::Handle<HomeManager>(this)] {
            if (self)
                self->OnClaimAction();
        });
    }
}

void HomeManager::OnEnable()
{
    // Each registration needs its twin in OnDisable, or a disabled home would go on answering that
    // event.
    auto* events = EventManager::Instance();
    events->RegisterEvent<ImageItemClickEvent>(this, &HomeManager::ItemClick);
    events->RegisterEvent<ThemeItemClickEvent>(this, &HomeManager::ThemeClick);
    events->RegisterEvent<TabClickEvent>(this, &HomeManager::TabClick);
    events->RegisterEvent<HonorClickEvent>(this, &HomeManager::HonorClick);
    events->RegisterEvent<HonorDataLoadedEvent>(this, &HomeManager::HonorDataLoaded);
    if (continueTipsMoveView)
        continueTipsMoveView->PlayIn(kTipDelaySeconds, nullptr, engine::Ease::OutQuad);
    InputOn();
    CheckoutClaim();
}

void HomeManager::OnDisable()
{
    auto* events = EventManager::Instance();
    events->UnRegisterEvent<ImageItemClickEvent>(this, &HomeManager::ItemClick);
    events->UnRegisterEvent<ThemeItemClickEvent>(this, &HomeManager::ThemeClick);
    events->UnRegisterEvent<TabClickEvent>(this, &HomeManager::TabClick);
    events->UnRegisterEvent<HonorClickEvent>(this, &HomeManager::HonorClick);
    events->UnRegisterEvent<HonorDataLoadedEvent>(this, &HomeManager::HonorDataLoaded);
}

void HomeManager::HonorDataLoaded(const HonorDataLoadedEvent&)
{
    // The honors tab's dot reads the honors, which were missing when the tab bar woke.
    if (tabLayout && kHonorTab < static_cast<int>(tabLayout->tabItems.size()) && tabLayout->tabItems[kHonorTab])
        tabLayout->tabItems[kHonorTab]->RefreshRedNotice();
}

void HomeManager::OnTabChanged(int oldIndex, int newIndex)
{
    // Stands before the checks so that input comes back even when the tab stays the same or the
    // index has no content.
    InputOn();
    const int count = static_cast<int>(contents.size());
    if (newIndex < 0 || newIndex >= count || newIndex == oldIndex)
        return;
    // An old index outside the list, such as -1, just means that there is nothing to hide; the new
    // content is still shown.
    if (oldIndex >= 0 && oldIndex < count)
        SetActive(contents[static_cast<size_t>(oldIndex)].Get(), false);
    SetActive(contents[static_cast<size_t>(newIndex)].Get(), true);
    if (continueTipsMoveView)
        continueTipsMoveView->PlayOut();
}

void HomeManager::SelectTab(int index)
{
    // Goes through the tab bar and does not switch `contents` directly, so that the bar's own
    // selection follows.
    if (tabLayout)
        tabLayout->OnItemClick(index);
}

void HomeManager::CheckoutClaim()
{
    // OnColorPaintHide leaves input off until its delayed call arrives here, so this has to run
    // before any return.
    InputOn();
    auto& honors = Logic::Scripts::V2::Honor::Logic::HonorManager::Instance();
    for (const auto& honor : honors.GetHonorBeans()) {
        if (!honor || !honor->CanReward())
            continue;
        auto progress = honors.FindProgressById(honor->id);
        // A reward that can be claimed is not enough: the honor's progress must also say that it
        // should still be shown.
        if (!progress || !progress->ShouldShow())
            continue;
        // The showing is recorded and saved even when there is no claim window to display it.
        progress->Showed();
        if (honorClaim) {
            honorClaim->SetShowBean(honor);
            honorClaim->GetGameObject()->SetActive(true);
        }
        honors.SaveHonorProgresses();
        // One honor at most is presented per call; others that qualify wait for the next check.
        return;
    }
}

void HomeManager::TabClick(const TabClickEvent& evt)
{
    SelectTab(evt.Index);
    // Only tab 0 can scroll to a named category, and an absent or empty name ends the work after
    // the tab switch.
    if (evt.Index != 0 || !evt.classify || evt.classify->empty())
        return;
    OnHonorCloseClick();
    // With no contents the cast gets null and yields null, and a first tab of another type also
    // gives null, so the scroll is skipped in both cases.
    if (auto* classify
        = dynamic_cast<Logic::Scripts::UI::Classify::ClassifyContent*>(contents.empty() ? nullptr : contents[0].Get()))
        classify->ScrollToSpecialClassify(*evt.classify);
}

void HomeManager::HonorClick(const HonorClickEvent&) { OnClaimAction(); }

void HomeManager::OnClaimAction()
{
    if (!honorContentMoveView)
        return;
    // The overlay is switched off when it closes, so it has to be activated again before it can
    // slide in.
    honorContentMoveView->GetGameObject()->SetActive(true);
    honorContentMoveView->PlayIn(
        0,
        [self = engine::Handle<HomeManager>(this)] {
            // The home content is hidden in the callback handed to PlayIn and not at once, so it
            // is not taken away before the overlay starts to move.
            if (self)
                self->ShowHomeContent(false);
        },
        engine::Ease::OutQuad);
}

void HomeManager::OnHonorCloseClick()
{
    InputOff();
    ShowHomeContent(true);
    if (!honorContentMoveView) {
        // Without an overlay there is no callback to restore input, so it is done here.
        InputOn();
        return;
    }
    // The callback holds the overlay's handle and not `this`, so it turns input on again even if
    // the home or the overlay has gone by then.
    honorContentMoveView->PlayOut(0, [overlay = honorContentMoveView] {
        if (overlay)
            overlay->GetGameObject()->SetActive(false);
        InputOn();
    });
}

void HomeManager::ThemeClick(const ThemeItemClickEvent& evt)
{
    if (!themeDetails)
        return;
    themeDetails->GetGameObject()->SetActive(true);
    themeDetails->OnPlayIn(evt.ItemBean);
}

void HomeManager::ItemClick(const ImageItemClickEvent& evt)
{
    if (!evt.ItemBean || !PlayerDataManager::statusInfo().CanItemClick())
        return;
    DoImageClick(evt.ItemBean);
}

void HomeManager::DoImageClick(const std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>& itemBean)
{
    auto bean = std::dynamic_pointer_cast<ImageItemBean>(itemBean);
    // Assigned before the null check on purpose of order: a record that is not a picture clears
    // the field, and an ad answer that comes later is then ignored by OnRewardedVideoEvent.
    _currentColorBean = bean;
    if (!bean)
        return;
    if (!bean->IsNeedReward()) {
        StartColoring(bean);
        return;
    }
    auto& status = PlayerDataManager::statusInfo();
    // Notes which picture the ad is for; OnRewardedVideoEvent compares it with the current one.
    status.ImageId = bean->id;
    auto self = engine::Handle<HomeManager>(this);
    auto onReward = [self](bool success) {
        if (self)
            self->OnRewardedVideoEvent(RewardedVideoEvent(Const::AD::AD_REWARD_UNIT_ID(), success));
    };
    if (RewardPlacement::IsCanShowAD(GameAdID::RewardGame, kRewardFrom, true, true)) {
        status.RewardUnlockImage = true;
        auto placement = std::make_shared<RewardPlacement>(GameAdID::RewardGame);
        placement->onAdRewarded = [onReward](const std::string&, bool rewarded) {
            // An ad that ends without a reward is dropped here, so the picture stays closed.
            if (rewarded)
                onReward(true);
        };
        placement->ShowAD();
        return;
    }
    // The template must be registered before Instantiate asks for it by name.
    LoadADTemplate::Register();
    auto* dialog = engine::Engine::Current().Instantiate(Const::Resources::LOAD_AD, GetGameObject());
    _loadingAD = dialog ? dialog->GetComponent<LoadAD>() : nullptr;
    if (!_loadingAD) {
        BaseFramework::Log::E(typeid(HomeManager), "no wait dialog \"{0}\"", Const::Resources::LOAD_AD);
        return;
    }
    _loadingAD->OnRewardAction = [onReward](bool go, bool rewarded) {
        // `go` decides whether to continue at all. With `go` true and `rewarded` false the answer
        // is still passed on, but as a failure that records no unlock.
        if (go)
            onReward(rewarded);
    };
}

void HomeManager::OnRewardedVideoEvent(const RewardedVideoEvent& evt)
{
    auto& status = PlayerDataManager::statusInfo();
    // Drops answers that no longer fit. If an ad was asked for picture 12 and the player has since
    // opened the free picture 15, ImageId is still 12 while the current id is 15, so nothing
    // happens.
    if (!_currentColorBean || _currentColorBean->id != status.ImageId || !status.RewardUnlockImage)
        return;
    // The id is optional and is dereferenced below, so a picture without one is opened but not
    // recorded as unlocked.
    if (evt.Success && _currentColorBean->id)
        Logic::Scripts::Manger::ImageRewardManager::Instance().AddImageId(
            *_currentColorBean->id, Logic::Scripts::Manger::ImageRewardManager::Type::Images);
    StartColoring(_currentColorBean);
}

// `bean` must not be null, since its id is read for the analytics; both callers check it first.
void HomeManager::StartColoring(const ImageItemBeanPtr& bean)
{
    Logic::Scripts::Home::MyWork::MyWorkManger::Instance().SetCurrentImageBean(bean);
    ShowHomeContent(false);
    SetActive(themeDetails.Get(), false);
    // Releases an earlier colouring screen before the next is made, so that the home holds one at
    // a time.
    DestroyColorPaint();
    const std::string& name = Base::Util::Device::DeviceUtils::BIsTablet ? colorPaintPadPrefab : colorPaintPrefab;
    auto* parent = colorPaintContent ? colorPaintContent->GetGameObject() : GetGameObject();
    _colorPaintManager = engine::Engine::Current().Instantiate(name, parent);
    if (!_colorPaintManager) {
        BaseFramework::Log::E(typeid(HomeManager), "no colouring screen \"{0}\"", name);
    } else {
        auto hide = [self = engine::Handle<HomeManager>(this)] {
            if (self)
                self->OnColorPaintHide();
        };
        // A `setUp` hook in ColorPaintLink takes precedence over the ColorPaintInit component.
        // Just one branch runs, so `hide` is moved only once.
        if (ColorPaintLink::setUp) {
            ColorPaintLink::setUp(*_colorPaintManager, bean, std::move(hide));
        } else if (auto* paint = _colorPaintManager->GetComponent<Logic::Scripts::Color::ColorPaintInit>()) {
            // Set before SetUpColorManager, so that the way back already exists while the screen
            // is being set up.
            paint->HideEventAction = std::move(hide);
            paint->SetUpColorManager(bean);
        }
    }
    Logic::Base::Analyze::TrackEvent(
        "startColoring", "startColoring", BaseFramework::StringExtension::Format("id_{0}", bean->id.value_or("")));
    if (continueTipsMoveView)
        continueTipsMoveView->PlayOut();
}

void HomeManager::DestroyColorPaint()
{
    // The field is emptied before the release runs. Should the release lead back into this method,
    // the second call finds no screen and returns.
    auto screen = std::move(_colorPaintManager);
    _colorPaintManager = nullptr;
    if (!screen)
        return;
    if (ColorPaintLink::release)
        ColorPaintLink::release(*screen);
    else if (auto* paint = screen->GetComponent<Logic::Scripts::Color::ColorPaintInit>())
        paint->OnRelease();
    // Tested again because the release above may already have destroyed the object.
    if (screen)
        engine::Object::Destroy(screen.Get());
}

void HomeManager::OnColorPaintHide()
{
    // Input stays off while the screens change over. It returns at once if the rating prompt is
    // shown, otherwise when CheckoutClaim runs after kClaimDelaySeconds; the prompt and the claim
    // window thus do not follow from the same return.
    InputOff();
    DestroyColorPaint();
    SetActive(themeDetails.Get(), true);
    ShowHomeContent(true);
    // Textures and other assets are reference-counted here: the screen's went with it.
    auto& user = PlayerDataManager::userdata();
    user.SetPaintBackCount(user.PaintBackCount() + 1);
    if (ShowRateIfNeed()) {
        InputOn();
        return;
    }
    Invoke(
        "CheckoutClaim", [this] { CheckoutClaim(); }, kClaimDelaySeconds);
}

// Switches only the home content; the theme page and the honors overlay are activated separately
// by their own paths.
void HomeManager::ShowHomeContent(bool show)
{
    if (homeContentTransform)
        homeContentTransform->GetGameObject()->SetActive(show);
}
