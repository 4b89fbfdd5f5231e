#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseContent;
class LoadAD;
class MoveView;
class RateUs;
class TabLayout;
namespace Logic::Scripts::Home::Base {
class ImageItemBean;
}
namespace Logic::Scripts::Home::Event {
struct HonorClickEvent;
struct HonorDataLoadedEvent;
struct ImageItemClickEvent;
struct TabClickEvent;
struct ThemeItemClickEvent;
}
namespace Logic::Scripts::Event {
struct RewardedVideoEvent;
}
namespace Logic::Scripts::ListView {
class BaseItemBean;
}
namespace Logic::Scripts::V2::Discovery::ThemeDetails {
class ThemeDetailsContent;
}
namespace Logic::Scripts::V2::Honor {
class HonorClaim;
}

// Stands in for the colouring screen's component, for tests of the home alone: `setUp` gets
// the created screen, the picture and the action to run once it has closed, `release` is
// called just before the screen is destroyed. Unset, the home drives the ColorPaintInit on the
// screen's root.
struct ColorPaintLink {
    using SetUp = std::function<void(engine::GameObject& screen,
        std::shared_ptr<Logic::Scripts::Home::Base::ImageItemBean> bean, std::function<void()> hideEventAction)>;
    using Release = std::function<void(engine::GameObject& screen)>;
    static inline SetUp setUp;
    static inline Release release;
};

// The controller of the home scene: the tabs and their panels, the honors overlay and the theme
// page, the colouring screen it opens for a tapped picture (after a rewarded video for a locked
// one) and removes on return, then the rate prompt or the claimable-honor pop-up.
class HomeManager : public engine::Component {
public:
    using ImageItemBeanPtr = std::shared_ptr<Logic::Scripts::Home::Base::ImageItemBean>;

    // Set by the scene.
    engine::Handle<TabLayout> tabLayout;
    std::vector<engine::Handle<BaseContent>> contents; // one per tab; 0 is the category page
    engine::Handle<engine::Transform> homeContentTransform;
    engine::Handle<engine::Transform> colorPaintContent; // the colouring screen's parent
    std::string colorPaintPrefab = "ColorPaint"; // templates, phone and tablet
    std::string colorPaintPadPrefab = "ColorPaintPad";
    engine::Handle<MoveView> honorContentMoveView;
    engine::Handle<MoveView> continueTipsMoveView;
    engine::Handle<Logic::Scripts::V2::Discovery::ThemeDetails::ThemeDetailsContent> themeDetails;
    engine::Handle<Logic::Scripts::V2::Honor::HonorClaim> honorClaim;

    static constexpr int kHonorTab = 3; // carries the red dot while an honor can be claimed
    static constexpr float kTipDelaySeconds = 0.5f;
    static constexpr float kClaimDelaySeconds = 0.5f;
    static constexpr const char* kRewardFrom = "HomeImageClick";

    // Whether this return from colouring should ask for a rating: from the second return of a
    // day, once per run, until the player went to the store page; after a low rating only on
    // the login day it was postponed to, at the return where stars plus returns make 5.
    static bool NeedShowRateUs();
    // Opens the rate dialog under the home object when it is due; true when it did.
    bool ShowRateIfNeed();

    void SelectTab(int index);
    // The colouring screen's HideEventAction.
    void OnColorPaintHide();
    // The claim pop-up's claim: opens the honors overlay.
    void OnClaimAction();
    // The honors overlay's close button.
    void OnHonorCloseClick();
    // The first claimable honor not announced yet pops up, once.
    void CheckoutClaim();
    void OnRewardedVideoEvent(const Logic::Scripts::Event::RewardedVideoEvent& evt);

    engine::GameObject* GetColorPaint() const { return _colorPaintManager.Get(); }
    const ImageItemBeanPtr& GetCurrentColorBean() const { return _currentColorBean; }
    LoadAD* GetLoadingAD() const { return _loadingAD.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ItemClick(const Logic::Scripts::Home::Event::ImageItemClickEvent& evt);
    void ThemeClick(const Logic::Scripts::Home::Event::ThemeItemClickEvent& evt);
    void TabClick(const Logic::Scripts::Home::Event::TabClickEvent& evt);
    void HonorClick(const Logic::Scripts::Home::Event::HonorClickEvent& evt);
    void HonorDataLoaded(const Logic::Scripts::Home::Event::HonorDataLoadedEvent& evt);
    void DoImageClick(const std::shared_ptr<Logic::Scripts::ListView::BaseItemBean>& itemBean);
    void OnTabChanged(int oldIndex, int newIndex);
    void StartColoring(const ImageItemBeanPtr& bean);
    void DestroyColorPaint();
    void ShowHomeContent(bool show);

    engine::Handle<engine::GameObject> _colorPaintManager; // the open colouring screen
    ImageItemBeanPtr _currentColorBean; // the picture being opened
    engine::Handle<LoadAD> _loadingAD; // the last wait dialog
    engine::Handle<RateUs> _rateUs; // the last rate dialog
};
