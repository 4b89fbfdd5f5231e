#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/MonoSingleton.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class Loading;
class MoveView;
namespace Logic::Scripts::Event {
struct RewardedVideoEvent;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}
namespace Logic::Scripts::Home::Base {
class ImageItemBean;
}
namespace Logic::ColorLib {
class ImageBean;
class PinchZoom;
}
namespace Logic::ColorLib::Machine {
class FillColorMachine;
}
namespace Logic::ColorLib::View {
class NumbersListView;
}

namespace Logic::Scripts::Color {

class FinishColorPanel;

// The hint button's counter: the free hints left, or "AD" when a hint costs a rewarded video.
class HintCount : public engine::Component {
public:
    engine::Handle<engine::ui::Text> hintCount;
    engine::Handle<engine::Transform> aniTransform;

    // A hint was given: with `useHint` one free hint is spent (the debug build may go below 0).
    // Either way the button bounces.
    void DoHint(bool useHint);
    void Refresh();

protected:
    void Awake() override { Refresh(); }
};

// The colouring screen: opens one catalogue record through the colour manager with a loading
// bar, shows the colouring page or the finish page, handles back, hint, restart, continue and
// cancel, saves progress and the thumbnail on leaving and on pause, and leaves through the
// interstitial to HideEventAction.
class ColorPaintInit : public engine::Component {
public:
    using ImageItemBeanPtr = std::shared_ptr<Home::Base::ImageItemBean>;
    using Action = std::function<void()>;

    // Set by the template.
    engine::Handle<MoveView> topPanel;
    engine::Handle<MoveView> numberView;
    engine::Handle<MoveView> adView;
    engine::Handle<FinishColorPanel> finishColorPanel;
    engine::Handle<FinishColorPanel> finishColorPanelWallpaper; // for records whose wallpaper is 1
    engine::Handle<engine::Transform> hintTransform;
    engine::Handle<engine::ui::CanvasGroup> colorCanvasGroup;
    engine::Handle<HintCount> hintCount;

    // Run when the screen has closed; the home screen destroys the screen there.
    Action HideEventAction;

    void SetUpColorManager(ImageItemBeanPtr bean);
    // Just before the screen is destroyed: the banner comes down.
    void OnRelease();

    // Buttons.
    void OnBackClick();
    void OnHintClick();
    void OnRestartClick();
    void OnContinueClick();
    void OnCancelLoading();

    // Leaves when `force` is set or the exit latch is armed, else arms it.
    void GoBackIfNeed(bool force);
    void OnRewardedVideoEvent(const Event::RewardedVideoEvent& evt);
    FinishColorPanel* GetFileColorPanel() const;
    void RegisterRewardEvent(bool) { }

    // Run by the model when the last region is filled.
    void GotoColorFinishPage();

    bool IsStartFinishPanel() const { return _startFinishPanel; }
    bool IsNeedBack() const { return _needBack; }
    const ImageItemBeanPtr& GetCurrentImageBean() const { return _currentImageBean; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // The loading bar as the loader's worker sees it: cleared on the main thread when the
    // screen leaves, so a late report never reaches a destroyed overlay.
    struct ProgressSink {
        std::mutex lock;
        Loading* loading = nullptr;
    };

    void SetUpImage();
    void OnLoadFinished(bool success);
    void ShowColorPage(bool restart);
    void ShowColorFinishPage();
    void DoGotoColorFinish(bool colorFinishing);
    void PlayIn();
    void PlayOut();
    void SaveEditInfo();
    void ShowInterstitial();
    void Back();
    void DoHint();
    void FadeColorView(float alpha, Action finish);
    void DetachProgress();
    std::string ThumbFilePath() const;
    int Wallpaper() const;

    engine::Handle<ColorLib::Machine::FillColorMachine> _fillColorMachine;
    engine::Handle<ColorLib::View::NumbersListView> _numbersListView;
    engine::Handle<ColorLib::PinchZoom> _pinchZoom;
    engine::Handle<Loading> _loading;
    ImageItemBeanPtr _currentImageBean;
    bool _startFinishPanel = false;
    bool _needBack = false;
    bool _leaving = false;
    std::shared_ptr<ProgressSink> _progressSink = std::make_shared<ProgressSink>();
};

// Debug builds: fills the open picture number by number, 0.2 s per region and 1 s more
// between numbers, through the fill machine's debug listener.
class ColorDebug : public BaseFramework::MonoSingleton<ColorDebug> {
public:
    void FillAll();
    // Every region of every plan block at once, but the last two of the second-to-last block.
    void FillAll_1();
};

// A combo banner; nothing shows it yet.
class ComboEffect : public engine::Component {
public:
    engine::Handle<engine::GameObject> contentPanel;

    void PlayShow();
    void Hide();

private:
    bool _showing = false;
};

}
