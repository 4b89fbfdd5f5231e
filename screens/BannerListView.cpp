/*
 * Keeps the carousel's current page in _indexSelected and moves the list to it. Timer callbacks
 * run through OnCount, DoFreshBanner and ScrollToNext or ScrollToPre to MoveToItemIndex, while a
 * finished drag sets the page itself in OnEndDrag. Both paths report the page through
 * _pageSelectAction. InitBaseListView has to fill the list before StartAutoScroll, which does
 * nothing for fewer than two banners.
 */
#include "screens/BannerListView.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/CountdownCounter.h"
#include "foundation/EventManager.h"
#include "foundation/StringExtension.h"
#include "services/HomeEvents.h"
#include "services/MyWorkManger.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Logic::Scripts::UI::Banner {

using V2::Banner::BannerBean;

namespace {

// Indexed by the numeric value of BannerType, so the order here must follow that enum, and each
// name must be a row template added to the list.
constexpr std::array<const char*, 3> kPrefabNames { "ItemBaseImgView", "ItemRemoveAdView", "ItemPlayPaintView" };

// Compared with the absolute horizontal velocity, so it holds for swipes both ways; exactly 50
// still counts as slow.
constexpr float kFastSwipeSpeed = 50; // units per second

}

void BannerListView::InitBaseListView(
    ItemBeanListPtr data, ImageClickAction onImageClick, const engine::ui::ListViewParams* initParam)
{
    BaseListView::InitBaseListView(std::move(data), std::move(onImageClick), initParam);
    if (!loopList)
        return;
    auto self = engine::Handle(this);
    loopList->onBeginDrag = [self] {
        if (self)
            self->OnBeginDrag();
    };
    loopList->onEndDrag = [self] {
        if (self)
            self->OnEndDrag();
    };
    // The first move is left to a zero-second delay instead of being made during setup. It also
    // reports the page, so a select action stored by then hears the starting page.
    BaseFramework::CoroutineTaskExtension::Delay(this, 0.0f, [self] {
        if (self)
            self->MoveToItemIndex(true);
    });
    _itemSize = loopList->GetTemplateSize(itemPrefabConfData.name).x;
}

std::string BannerListView::GetPrefabName(const std::shared_ptr<ListView::BaseItemBean>& bean) const
{
    auto banner = std::dynamic_pointer_cast<BannerBean>(bean);
    if (!banner)
        return itemPrefabName;
    const auto type = static_cast<size_t>(banner->type);
    // A value past the table falls back to itemPrefabName; so does a negative one, which the cast
    // turns into a huge index.
    return type < kPrefabNames.size() ? kPrefabNames[type] : itemPrefabName;
}

engine::ui::ListItem* BannerListView::NewListViewItem(engine::ui::RecyclingListView& list, int position)
{
    return list.NewListViewItem(GetPrefabName((*ListItemDataBeans)[position]));
}

void BannerListView::Clicked(int position)
{
    if (!CheckSafePosition(position))
        return;
    auto banner = std::dynamic_pointer_cast<BannerBean>((*ListItemDataBeans)[position]);
    if (!banner)
        return;
    if (banner->type == BannerType::PlayPaint)
        GotoRecommend();
    SelectedPosition = -1; // the same banner can be tapped again
}

void BannerListView::StartAutoScroll(int duration, std::function<void(int)> selectAction)
{
    if (TotalCount() <= 1)
        return;
    // OnCount slides when these two are equal, so they are set together and the first callback
    // already turns a page.
    _duration = _countTime = duration;
    // Only a start stores selectAction. A stop leaves the earlier one in place, so drags and
    // direct moves still report their page while the timer is off.
    if (duration >= 0) {
        _pageSelectAction = std::move(selectAction);
        CountdownCounter::Instance()->RegisterCounter(
            kCounterKey, duration,
            [self = engine::Handle(this)] {
                if (self)
                    self->OnCount();
            },
            false);
        return;
    }
    // Looked up, not made: stopping needs no counter service of its own.
    if (auto* counter = engine::Engine::Current().FindObjectOfType<CountdownCounter>())
        counter->UnRegisterCounter(kCounterKey);
}

void BannerListView::OnCount()
{
    if (_duration == _countTime)
        DoFreshBanner();
    else
        _countTime = _duration;
}

void BannerListView::DoFreshBanner()
{
    // A callback that comes during a drag is dropped, not postponed, so the list is not pulled
    // from under the finger.
    if (loopList && loopList->IsDragging())
        return;
    if (_directRight)
        ScrollToNext();
    else
        ScrollToPre();
}

// At the last page it steps back and turns the direction round: with three banners, page 2 goes to
// 1 and _directRight becomes false. It needs at least two banners, because with one this method
// and ScrollToPre would call each other without end; StartAutoScroll registers no timer for such a
// list.
void BannerListView::ScrollToNext()
{
    if (_indexSelected + 1 < TotalCount()) {
        ++_indexSelected;
        MoveToItemIndex(true);
        return;
    }
    ScrollToPre();
    _directRight = false;
}

// The mirror of ScrollToNext: from page 0 it goes to 1 and the automatic direction is towards
// higher pages again.
void BannerListView::ScrollToPre()
{
    if (_indexSelected - 1 >= 0) {
        --_indexSelected;
        MoveToItemIndex(true);
        return;
    }
    ScrollToNext();
    _directRight = true;
}

void BannerListView::MoveToItemIndex(bool anim)
{
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs bounds in
    // order. Unlike OnEndDrag, this method reports the page even when it has not changed.
    _indexSelected = std::clamp(_indexSelected, 0, std::max(0, TotalCount() - 1));
    if (loopList) {
        if (anim)
            loopList->SetSnapTargetItemIndex(_indexSelected);
        else
            loopList->MovePanelToItemIndex(_indexSelected, 0);
    }
    if (_pageSelectAction)
        _pageSelectAction(_indexSelected);
}

void BannerListView::OnEndDrag()
{
    if (!loopList)
        return;
    auto* scroll = loopList->GetScrollRect();
    const float velocity = scroll ? scroll->GetVelocity().x : 0;
    int index = loopList->GetCurrentSnapNearestIndex();
    auto* item = loopList->GetShownItemByIndex(index);
    // With no shown row to measure there is nothing to snap to, so the snap data is cleared and
    // the selected page stays as it was.
    if (!item) {
        loopList->ClearSnapData();
        return;
    }
    // The sign of x tells whether the nearest row is already the one the swipe heads for, so a
    // swipe does not turn two pages. With velocity -300, nearest row 1 at x = -100 gives page 2,
    // but nearest row 2 at x = 200 stays at 2.
    if (std::fabs(velocity) > kFastSwipeSpeed) {
        const float x = loopList->GetItemCornerPositionInViewport(*item).x;
        if (x > 0)
            index = velocity > 0 ? index - 1 : index;
        else if (x == 0)
            index = velocity > 0 ? index - 1 : index + 1;
        else
            index = velocity <= 0 ? index + 1 : index;
    }
    // The step above can reach -1 or TotalCount(), as when page 0 is swiped backwards; the clamp
    // keeps the end page.
    index = std::clamp(index, 0, std::max(0, TotalCount() - 1));
    loopList->SetSnapTargetItemIndex(index);
    if (index != _indexSelected) {
        _indexSelected = index;
        if (_pageSelectAction)
            _pageSelectAction(index);
    }
}

void BannerListView::GotoRecommend()
{
    BaseFramework::EventManager::Instance()->DispatchEvent(Home::Event::TabClickEvent(2, std::string()));
}

void BannerListView::HandlePaint(const std::string&, const std::string&, int) { GotoRecommend(); }

void BannerListView::StartLastWork()
{
    // Opens the front entry of the progress list; with no work in progress nothing is dispatched.
    const auto& works = Home::MyWork::MyWorkManger::Instance().WorkProgressList;
    if (!works.empty())
        BaseFramework::EventManager::Instance()->DispatchEvent(Home::Event::ImageItemClickEvent(works.front()));
}

engine::Vector2 BannerListView::GetAncPosByIndex(int index)
{
    using BaseFramework::StringExtension::Format;
    engine::Debug::Log(Format("SIZE = {0} _itemSize + {1}", _itemSize, _indexSelected));
    engine::Debug::Log(Format("SIZE2 = {0}", _itemSize - _itemSize * static_cast<float>(_indexSelected)));
    // Depends on the selected page, so width 1000 with page 2 selected gives -1000.
    float x = _itemSize - _itemSize * static_cast<float>(_indexSelected);
    if (index > 0)
        x -= static_cast<float>(index);
    return { x, 0 };
}

}
