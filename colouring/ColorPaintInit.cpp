/*
 * Drives the colouring screen from opening a picture to leaving it. SetUpColorManager shows the
 * finish page of a finished picture at once or starts a load, and OnLoadFinished then picks the
 * colouring page, the finish page or the way out. Back presses, failed loads and the continue
 * button leave through ShowInterstitial and Back, which releases the picture. Delayed callbacks
 * hold handles and test them first, because the screen may be gone by then. Hints and the debug
 * filling work on the same open picture through ColorManager.
 */
#include "colouring/ColorPaintInit.h"

#include "ads/placements/BannerAdUtil.h"
#include "ads/placements/GameAdID.h"
#include "ads/placements/InterstitialAdUtil.h"
#include "ads/placements/RewardPlacement.h"
#include "colouring/ColorManager.h"
#include "colouring/ColorPaintTemplate.h"
#include "colouring/ColouringEvents.h"
#include "colouring/ColouringHooks.h"
#include "colouring/FillColorMachine.h"
#include "colouring/FinishColorPanel.h"
#include "colouring/NumbersListView.h"
#include "colouring/PinchZoom.h"
#include "picturefiles/ImageBean.h"
#include "picturefiles/PluginHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "foundation/AppSetting.h"
#include "foundation/Const.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/EventManager.h"
#include "foundation/Loading.h"
#include "foundation/Localization.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "foundation/MoveView.h"
#include "foundation/SaveStatus.h"
#include "foundation/StringExtension.h"
#include "services/Analyze.h"
#include "services/HomeEvents.h"
#include "services/HttpCache.h"
#include "services/ImageItemBean.h"
#include "services/SpriteCacheManager.h"
#include "services/StatusInfo.h"
#include "services/TimeInfo.h"
#include "services/UserData.h"

namespace Logic::Scripts::Color {

using BaseFramework::Log;
using BaseFramework::StringExtension::Format;
using ColorLib::ColorManager;
using ColorLib::ColorStatus;
using ColorLib::ColouringHooks;
using engine::Handle;
using Logic::Base::Analyze;

namespace {

bool IsDebugBuild() { return ::Base::AppSetting::AppSetting::instance().debug; }

void ShowNoAdsToast()
{
    ColouringHooks::ShowToast(BaseFramework::Localization::Instance()->GetText(Const::TextKey::ERROR_NO_ADS));
}

}

// --- HintCount ---

void HintCount::Refresh()
{
    if (!hintCount)
        return;
    // Zero or less shows "AD", in line with OnHintClick, which then offers the hint for a reward
    // ad outside debug builds.
    const int count = UserData::Instance().HintCount();
    hintCount->SetText(count <= 0 ? "AD" : std::to_string(count));
}

// Only accounts for the hint and bounces the button; finding a region to show is the work of
// ColorPaintInit::DoHint. With useHint the count is lowered first, so the label and the event both
// carry what is left.
void HintCount::DoHint(bool useHint)
{
    namespace Hint = Const::Analytics::HINT;
    if (useHint) {
        auto& user = UserData::Instance();
        user.SetHintCount(user.HintCount() - 1);
        Refresh();
        Analyze::TrackEvent(Hint::ACT_HINT, Hint::KEY_USE_FREE_HINT, Format(Hint::VALUE_HINT_COUNT, user.HintCount()));
    } else {
        Analyze::TrackEvent(Hint::ACT_HINT, Hint::KEY_CLICK_HINT, "");
    }
    if (!aniTransform)
        return;
    auto* target = aniTransform.Get();
    // A bounce cut short would leave the button at some scale in between, so the old one is killed
    // and the scale set back to 1 first.
    engine::Tweens::Kill(target);
    target->SetLocalScale({ 1, 1, 1 });
    auto bounce = engine::Tweens::NewSequence();
    bounce->SetTarget(target);
    const float scales[] = { 0.75f, 1, 0.75f, 1 };
    // The parts start at 0, 0.2, 0.4 and 0.6 s and last 0.2 s each, so the scale goes 1, 0.75, 1,
    // 0.75, 1 within 0.8 s.
    for (int i = 0; i < 4; ++i)
        bounce->Insert(0.2f * static_cast<float>(i),
            engine::Tweens::Scale(target, scales[i], 0.2f)->SetEase(engine::Ease::Linear));
}

// --- ColorPaintInit: creation ---

void ColorPaintInit::Awake()
{
    // Children are found by path and may be missing; the handle then stays empty, which is why
    // later code tests the handles before use.
    auto* root = GetGameObject();
    if (auto* view = root->Find("ColorView"))
        _fillColorMachine = Handle(view->GetComponent<ColorLib::Machine::FillColorMachine>());
    if (auto* list = root->Find("NumberPanel/NumbersList"))
        _numbersListView = Handle(list->GetComponent<ColorLib::View::NumbersListView>());
    if (auto* picture = root->Find("ColorView/RawImage"))
        _pinchZoom = Handle(picture->GetComponent<ColorLib::PinchZoom>());
    if (auto* loading = root->Find("Loading"))
        _loading = Handle(loading->GetComponent<Loading>());

    for (auto* panel : { topPanel.Get(), numberView.Get(), adView.Get() })
        if (panel)
            panel->Stop(false);
    if (_loading)
        _loading->GetGameObject()->SetActive(true);
}

void ColorPaintInit::OnDestroy() { DetachProgress(); }

// The progress callback shares ownership of the sink and may outlive the screen, so only the
// pointer in it is cleared. Taking the lock waits for a Progress call still running on the worker;
// later ones find null.
void ColorPaintInit::DetachProgress()
{
    std::lock_guard guard(_progressSink->lock);
    _progressSink->loading = nullptr;
}

// --- Opening ---

void ColorPaintInit::SetUpColorManager(ImageItemBeanPtr bean)
{
    _currentImageBean = std::move(bean);
    // Without an id there is nothing to load, so the screen leaves at once instead of staying on
    // the loading view.
    if (!_currentImageBean || !_currentImageBean->id) {
        Log::W(this, "SetUpColorManager without a picture id");
        ShowInterstitial();
        return;
    }
    if (_loading) {
        _loading->SetIsProgressStyle(true);
        std::lock_guard guard(_progressSink->lock);
        _progressSink->loading = _loading.Get();
    }
    // A finished picture is not decoded: SetImageId only provides the paths and sizes for the
    // finish page. A restart from there needs the full load that OnRestartClick starts.
    if (_currentImageBean->IsFinish()) {
        _startFinishPanel = false;
        ColorManager::Instance()->SetImageId(
            *_currentImageBean->id, _currentImageBean->wallpaper, static_cast<int>(_currentImageBean->GetImageType()));
        DoGotoColorFinish(false);
        return;
    }
    BaseFramework::CoroutineTaskExtension::Delay(this, 0.1f, [self = Handle(this)] {
        // Left meanwhile (back pressed twice at once): nothing to open for.
        if (self && !self->_leaving)
            self->SetUpImage();
    });
}

void ColorPaintInit::SetUpImage()
{
    const auto& bean = *_currentImageBean;
    ColorManager::Instance()->SetUpColorManager(
        *bean.id, bean.wallpaper, static_cast<int>(bean.GetImageType()),
        [self = Handle(this)] {
            if (self)
                self->GotoColorFinishPage();
        },
        [self = Handle(this)](bool success) {
            if (self)
                self->OnLoadFinished(success);
        },
        // Called from the parse worker as well: it only logs and hands the value on, under the
        // sink's lock so that the screen cannot go away meanwhile.
        [sink = _progressSink](float progress) {
            engine::Debug::Log(Format("setup.....{0}", progress));
            std::lock_guard guard(sink->lock);
            if (sink->loading)
                sink->loading->Progress(progress);
        });
}

void ColorPaintInit::OnLoadFinished(bool success)
{
    // A cancelled load ends here too: CancelLoading delivers false, and that is what takes the
    // player off the screen.
    if (!success) {
        ShowInterstitial();
        return;
    }
    Loom::QueueOnMainThread([self = Handle(this)] {
        if (!self || self->_leaving)
            return;
        auto* manager = ColorManager::Instance();
        if (manager->IsFilled()) {
            // The saved progress can be complete while the bean is not yet marked finished. That
            // is caught up here, and the status change is sent only in that case.
            if (!self->_currentImageBean->finished) {
                self->_currentImageBean->SetFinished(true);
                ColouringHooks::ColorStatusChange(ColorStatus::Finished);
            }
            self->_startFinishPanel = true;
            self->ShowColorFinishPage();
        } else {
            self->_startFinishPanel = false;
            self->ShowColorPage(false);
        }
    });
}

// --- Colouring page ---

void ColorPaintInit::ShowColorPage(bool restart)
{
    if (auto* panel = GetFileColorPanel())
        panel->GetGameObject()->SetActive(false);
    if (_loading)
        _loading->GetGameObject()->SetActive(false);
    if (hintTransform)
        hintTransform->GetGameObject()->SetActive(true);

    auto filler = ColorManager::Instance()->ColorFiller;
    if (_fillColorMachine) {
        _fillColorMachine->GetGameObject()->SetActive(true);
        _fillColorMachine->SetHintTipsClick([self = Handle(this)] {
            if (self)
                self->OnHintClick();
        });
        // Set to 0 before the fade to 1, so the picture does not start from whatever alpha an
        // earlier fade left.
        if (colorCanvasGroup)
            colorCanvasGroup->SetAlpha(0);
        FadeColorView(1, nullptr);
        _fillColorMachine->SetUpColorImage();
        if (_pinchZoom)
            FitPictureViews(*_fillColorMachine, *_pinchZoom);
    }
    if (_numbersListView && filler)
        _numbersListView->InitNumberList(filler->GetNotFillNumberBeans(), restart);
    PlayIn();

    auto& status = StatusInfo::Instance();
    if (TimeInfo::Instance().isTodayFirstLogin && !status.PaintItemSend) {
        status.PaintItemSend = true;
        namespace Life = Const::Analytics::UserLife;
        Analyze::TrackEvent(Life::ACT_PAINT_ITEM, Life::KEY_COUNTRY, "");
    }
}

// Without a canvas group finish runs at once, inside this call; otherwise it runs when the fade
// completes. OnBackClick counts on getting it in both cases.
void ColorPaintInit::FadeColorView(float alpha, Action finish)
{
    if (!colorCanvasGroup) {
        if (finish)
            finish();
        return;
    }
    // The tween works on its own copy of the handle and tests it at each step, as the group may be
    // destroyed during the fade.
    Handle<engine::ui::CanvasGroup> group = colorCanvasGroup;
    const float seconds = topPanel ? topPanel->moveTime : 0.5f;
    // Only one fade may drive the alpha; an older one still running would pull against the new
    // one.
    engine::Tweens::Kill(group.Get());
    auto tween = engine::Tweens::Float([group] { return group ? group->GetAlpha() : 0.0f; },
        [group](float value) {
            if (group)
                group->SetAlpha(value);
        },
        alpha, seconds)
                     ->SetEase(engine::Ease::OutQuad)
                     ->SetTarget(group.Get());
    if (finish)
        tween->OnComplete(std::move(finish));
}

void ColorPaintInit::PlayIn()
{
    if (topPanel)
        topPanel->PlayIn(topPanel->delay);
    if (numberView)
        numberView->PlayIn(numberView->delay);
    // The banner is asked for in the callback given to the ad panel's PlayIn, so without that
    // panel no banner is shown.
    if (adView)
        adView->PlayIn(adView->delay, [] { BannerAdUtil::ShowBannerAd(); });
}

void ColorPaintInit::PlayOut()
{
    BannerAdUtil::DestroyAd();
    for (auto* panel : { topPanel.Get(), numberView.Get(), adView.Get() })
        if (panel)
            panel->PlayOut(panel->delay);
}

// --- Finish page ---

void ColorPaintInit::GotoColorFinishPage() { DoGotoColorFinish(true); }

void ColorPaintInit::ShowColorFinishPage()
{
    if (_loading)
        _loading->GetGameObject()->SetActive(false);
    FadeColorView(0, nullptr);
    DoGotoColorFinish(false);
}

// Painting is switched off first, and the edit is saved before the finish animation starts, since
// that is given the thumbnail's path. colorFinishing is true when the manager's finish action led
// here; a picture that was already finished when opened passes false and is not saved again.
void ColorPaintInit::DoGotoColorFinish(bool colorFinishing)
{
    if (_fillColorMachine)
        _fillColorMachine->SetEnableColor(false);
    PlayOut();
    if (colorFinishing)
        SaveEditInfo();
    // May run later, after the animation, so the panel and the bean are looked up at that moment
    // instead of being captured, and may be missing.
    auto show = [self = Handle(this), colorFinishing] {
        if (!self)
            return;
        auto* panel = self->GetFileColorPanel();
        const auto* bean = ColorManager::Instance()->GetImageBean();
        if (!panel || !bean)
            return;
        panel->Init(*bean, colorFinishing);
        panel->GetGameObject()->SetActive(true);
        panel->PlayInAni(nullptr);
    };
    if (_pinchZoom)
        _pinchZoom->DoFinishColor(ThumbFilePath(), Wallpaper(), ColorManager::Instance()->Inited(), std::move(show));
    else
        show();
}

FinishColorPanel* ColorPaintInit::GetFileColorPanel() const
{
    const bool wallpaper = _currentImageBean && _currentImageBean->wallpaper == 1;
    return wallpaper ? finishColorPanelWallpaper.Get() : finishColorPanel.Get();
}

// --- Saving ---

std::string ColorPaintInit::ThumbFilePath() const
{
    const auto* bean = ColorManager::Instance()->GetImageBean();
    return bean ? bean->ThumbFile : std::string();
}

int ColorPaintInit::Wallpaper() const { return _currentImageBean ? _currentImageBean->wallpaper : 0; }

void ColorPaintInit::SaveEditInfo()
{
    auto* manager = ColorManager::Instance();
    auto filler = manager->ColorFiller;
    if (!filler)
        return;
    // Skipped until the load has completed, so that a half-loaded state does not overwrite the
    // saved progress.
    if (manager->Inited())
        filler->OnSaveData(nullptr);
    if (!filler->IsEdited())
        return;
    const auto& bean = filler->GetImageBean();
    const auto& size = manager->GetImageSize();
    if (!size)
        return;
    if (!ColorLib::Plugins::PluginHelper::Instance().SaveThumbImage(
            bean.Png, bean.EditBitmap, bean.ThumbFile, size->ThumbSizeX, size->ThumbSizeY))
        BaseFramework::SaveStatus::Failed("the thumbnail", bean.ThumbFile);
    // Lists show the thumbnail from the cache: drop it so that they read the new one.
    Manger::SpriteCacheManager::Instance()->RemoveSprite(API::HttpCache::GetHashCode(bean.ThumbFile));
}

void ColorPaintInit::OnApplicationPause(bool paused)
{
    Log::I(this, "OnApplicationPause: {0}", paused);
    // The app may be ended while it is paused, so going into the pause is when the edit is saved.
    if (!paused)
        return;
    auto filler = ColorManager::Instance()->ColorFiller;
    if (filler && filler->IsEdited() && _pinchZoom)
        SaveEditInfo();
}

// --- Leaving ---

void ColorPaintInit::OnBackClick()
{
    if (_loading) {
        _loading->GetGameObject()->SetActive(true);
        _loading->SetIsProgressStyle(false);
        _loading->StartLoading();
    }
    PlayOut();
    if (!ColorManager::Instance()->Inited()) {
        // Still loading: a first press only arms the latch.
        GoBackIfNeed(false);
        return;
    }
    if (_fillColorMachine) {
        _fillColorMachine->SetEnableColor(false);
        _fillColorMachine->CancelHintTask();
    }
    const bool edited = ColorManager::Instance()->IsEdited();
    if (_pinchZoom)
        _pinchZoom->OnSaveData(ThumbFilePath(), edited, nullptr);
    // Leaving takes two GoBackIfNeed calls: the end of the fade makes one, the last line of this
    // method the other. The first sets _needBack and the second leaves, so the screen goes when
    // the fade and the save are both over, in whichever order they end.
    FadeColorView(0, [self = Handle(this)] {
        if (self)
            self->GoBackIfNeed(false);
    });
    SaveEditInfo();
    GoBackIfNeed(false);
}

void ColorPaintInit::GoBackIfNeed(bool force)
{
    if (force || _needBack)
        ShowInterstitial();
    else
        _needBack = true;
}

void ColorPaintInit::ShowInterstitial()
{
    // One way out per screen: a second trigger (a late fade, a second press while the ad
    // shows) would release the picture again and hand control back twice.
    if (_leaving)
        return;
    _leaving = true;
    // Back is handed to the ad as its callback; when no ad is shown nothing would call it, so it
    // is called directly below.
    const bool shown = InterstitialAdUtil::ShowInterAd([self = Handle(this)] {
        if (self)
            self->Back();
    });
    if (!shown)
        Back();
}

void ColorPaintInit::Back()
{
    for (auto* panel : { topPanel.Get(), numberView.Get(), adView.Get() })
        if (panel)
            panel->GetGameObject()->SetActive(false);
    _needBack = false;
    // Progress is detached before the loading view is hidden. The manager is released next, which
    // makes late load results stale, and after that the machine that shows the picture is released
    // and destroyed. HideEventAction comes last, when the screen has nothing left to clean up.
    DetachProgress();
    if (_loading)
        _loading->GetGameObject()->SetActive(false);
    ColorManager::Instance()->OnRelease();
    if (_fillColorMachine) {
        _fillColorMachine->OnRelease(nullptr);
    }
    if (auto* panel = GetFileColorPanel())
        panel->GetGameObject()->SetActive(false);
    if (_fillColorMachine)
        engine::Object::DestroyImmediate(_fillColorMachine->GetGameObject());
    if (HideEventAction)
        HideEventAction();
}

void ColorPaintInit::OnRelease() { BannerAdUtil::DestroyAd(); }

void ColorPaintInit::OnCancelLoading()
{
    // The manager stops its own picture fetch; the home's requests (thumbnails, lists) go on.
    ColorManager::Instance()->CancelLoading();
}

void ColorPaintInit::OnContinueClick()
{
    // When no picture is loaded, as on the finish page of an already finished one, OnSaveData
    // calls back at once, so the button still leaves.
    ColorManager::Instance()->OnSaveData([self = Handle(this)] {
        engine::Debug::Log("finish coloring ....");
        if (self)
            self->ShowInterstitial();
    });
}

// --- Restart ---

void ColorPaintInit::OnRestartClick()
{
    auto* manager = ColorManager::Instance();
    if (manager->Inited()) {
        manager->OnRestartColor();
        // If the load went straight to the finish page, the number strip has not been set up yet,
        // so it is built as new, with restart false.
        ShowColorPage(!_startFinishPanel);
        if (_pinchZoom)
            _pinchZoom->DoRestartColor();
        engine::Debug::Log("restart Inited DeleteEditInfo:restart ");
        ColouringHooks::ColorStatusChange(ColorStatus::Restart);
        return;
    }
    // Nothing is loaded here, as for a picture shown straight on the finish page. The saved files
    // go first, since the load that SetUpImage starts would otherwise bring the old progress back.
    manager->DoDelete(manager->GetImageBean());
    ColouringHooks::ColorStatusChange(ColorStatus::Restart);
    SetUpImage();
    engine::Debug::Log("restart DeleteEditInfo:restart ");
}

// --- Hints ---

void ColorPaintInit::OnHintClick()
{
    // Palette numbers start at 1, so 0 or less means that none is selected.
    if (!_fillColorMachine || _fillColorMachine->GetSelectNumber() <= 0)
        return;
    if (UserData::Instance().HintCount() > 0 || IsDebugBuild()) {
        DoHint();
        Analyze::TrackEvent(Const::Analytics::App::ActClickHints, _currentImageBean->id.value_or(""), "");
        if (hintCount)
            hintCount->DoHint(true);
        return;
    }
    auto placement = std::make_shared<RewardPlacement>(GameAdID::RewardGame);
    placement->onAdShowFailed = ShowNoAdsToast;
    placement->onAdLoadFailed = ShowNoAdsToast;
    placement->onAdRewarded = [self = Handle(this)](const std::string&, bool rewarded) {
        if (self && rewarded)
            self->DoHint();
    };
    if (!placement->ShowAD())
        ShowNoAdsToast();
    // The hint itself waits for the reward callback. Passing false leaves the count alone and only
    // records the click and bounces the button.
    if (hintCount)
        hintCount->DoHint(false);
}

void ColorPaintInit::OnRewardedVideoEvent(const Event::RewardedVideoEvent& evt)
{
    if (evt.adUnitId == Const::AD::AD_REWARD_UNIT_ID())
        DoHint();
}

void ColorPaintInit::DoHint()
{
    auto* manager = ColorManager::Instance();
    auto filler = manager->ColorFiller;
    if (!_fillColorMachine || !filler)
        return;
    const int number = _fillColorMachine->GetSelectNumber();
    // The strip counts from 1 and the plan from 0: number 3 looks up plan index 2.
    auto task = manager->GetHintTask(number - 1);
    if (!task) {
        // Nothing open is left of the number: let the strip count it complete.
        BaseFramework::EventManager::Instance()->DispatchEvent(
            ColorLib::Event::ColorFillEvent { number, 0, engine::Color::Clear() });
        filler->DoFilled(-1);
        return;
    }
    auto center = filler->GetRegionCenter(task->RegionId);
    if (!center)
        return;
    if (_pinchZoom)
        _pinchZoom->DoHint(*center);
    namespace Hint = Const::Analytics::HINT;
    Analyze::TrackEvent(
        Hint::ACT_HINT, Hint::KEY_REWARD_HINT, Format(Hint::VALUE_HINT_COUNT, UserData::Instance().HintCount()));
}

// --- ColorDebug ---

void ColorDebug::FillAll()
{
    if (!IsDebugBuild())
        return;
    auto* manager = ColorManager::Instance();
    auto filler = manager->ColorFiller;
    if (!filler)
        return;
    const auto beans = filler->GetNotFillNumberBeans();
    if (!beans)
        return;
    // c counts steps of 0.2 s. Three regions of the first number are painted at 0.2, 0.4 and 0.6
    // s; the 5 added after a number makes the next one start at 1.8 s.
    int c = 0;
    for (const auto& bean : *beans) {
        if (!bean || bean->Filled())
            continue;
        auto tasks = manager->GetFillColorAreas(bean->Number - 1, ColorLib::Abstract::TaskType::Fill);
        if (tasks) {
            for (const auto& task : *tasks) {
                if (!filler->GetRegionCenter(task.RegionId))
                    continue;
                ++c;
                // The task is captured by value, as the list it comes from is gone when the delay
                // ends.
                BaseFramework::CoroutineTaskExtension::Delay(this, static_cast<float>(c) * 0.2f, [task] {
                    BaseFramework::EventManager::Instance()->DispatchEvent(ColorLib::DebugHelper::FillColorEvent(task));
                });
            }
        }
        c += 5;
    }
}

void ColorDebug::FillAll_1()
{
    auto filler = ColorManager::Instance()->ColorFiller;
    if (!filler)
        return;
    const auto& blocks = filler->GetPreColorBlocks();
    for (size_t b = 0; b < blocks.size(); ++b) {
        const auto& areas = blocks[b].Areas;
        size_t count = areas.size();
        // The last block but one keeps its last two areas open: of 10 areas 8 are taken, of 1
        // none. With a single block the test does not match and nothing is held back.
        if (b + 2 == blocks.size())
            count = count >= 2 ? count - 2 : 0;
        for (size_t i = 0; i < count; ++i) {
            const int region = areas[i];
            auto* area = filler->GetFillColorAreas(region);
            if (!area || !filler->GetRegionCenter(region))
                continue;
            BaseFramework::EventManager::Instance()->DispatchEvent(
                ColorLib::DebugHelper::FillColorEvent(ColorLib::Bean::FillColorTask(region, blocks[b].Color, *area)));
        }
    }
}

// --- ComboEffect ---

void ComboEffect::PlayShow()
{
    // A repeated call while the panel is showing does nothing until Hide clears the flag.
    if (_showing)
        return;
    _showing = true;
    if (contentPanel)
        contentPanel->SetActive(true);
}

void ComboEffect::Hide()
{
    _showing = false;
    if (contentPanel)
        contentPanel->SetActive(false);
}

}
