#pragma once
#include "engine/core/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "screens/BaseListView.h"
#include "services/BannerBean.h"

#include <functional>
#include <string>

namespace Logic::Scripts::UI::Banner {

// The banner carousel's snapping horizontal list: it slides by itself every few seconds, back and
// forth between its ends (0, 1, 2, 1, 0, ...), a swipe moves it one page, and a tap on the daily
// picture banner opens the recommend tab. Each banner type has its own row template.
class BannerListView : public BaseListView {
public:
    using BannerType = V2::Banner::BannerBean::BannerType;
    using BaseListView::Clicked;

    static constexpr const char* kCounterKey = "BannerListViewFresh";

    void InitBaseListView(ItemBeanListPtr data, ImageClickAction onImageClick,
        const engine::ui::ListViewParams* initParam = nullptr) override;
    engine::ui::ListItem* NewListViewItem(engine::ui::RecyclingListView& list, int position) override;
    void Clicked(int position) override;

    // The row template of a record: its banner type's, else `itemPrefabName`.
    std::string GetPrefabName(const std::shared_ptr<ListView::BaseItemBean>& bean) const;

    // Slides every `duration` one-second ticks and tells `selectAction` each new page; a negative
    // duration stops the sliding. Lists of fewer than two banners never slide.
    void StartAutoScroll(int duration, std::function<void(int)> selectAction);
    void OnCount();
    void DoFreshBanner();
    void ScrollToNext();
    void ScrollToPre();
    // Clamps the page and moves there, smoothly with `anim`, at once otherwise.
    void MoveToItemIndex(bool anim);
    // The list view's end of a drag: a fast swipe turns one page, a slow one snaps to the nearest.
    void OnEndDrag();
    void OnBeginDrag() { }

    // For buttons a banner template may bind.
    void GotoRecommend();
    void HandlePaint(const std::string& imageId, const std::string& imagePng, int special);
    void HandRemoveAd() { }
    void DoNothings() { }
    void StartLastWork();
    engine::Vector2 GetAncPosByIndex(int index);
    void ScrollTo() { MoveToItemIndex(true); }

    int IndexSelected() const { return _indexSelected; }

    engine::ui::ListItemTemplate itemPrefabConfData; // the template whose width is a page
    float minScrollDis = 100; // nothing reads it

private:
    engine::Vector2 _startPosition {}, _targetPosition {}; // nothing reads them
    bool _shouldScroll = false; // nothing reads it
    int _indexSelected = 0;
    float _itemSize = 0;
    int _duration = 0;
    int _countTime = 0;
    bool _directRight = true; // the automatic direction: towards higher pages
    std::function<void(int)> _pageSelectAction;
};

}
