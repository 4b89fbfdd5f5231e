/*
 * Binds the manager's two work lists to two grids and keeps the tabs, the horizontal scrollbar and
 * the current index in step. Tab taps and finished drags both end in SelectPage, which repaints
 * the tabs and starts the tween. The tween moves the scrollbar, whose value 0 stands for the first
 * page and 1 for the second.
 */
#include "screens/MyWorkContent.h"

#include "engine/java/JavaClass.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/ChildScrollRect.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/EventManager.h"
#include "foundation/ParentScrollRect.h"
#include "screens/MyWorkListView.h"
#include "services/HomeEvents.h"
#include "services/MyWorkManger.h"

using Logic::Scripts::Home::MyWork::MyWorkManger;
using Logic::Scripts::ListView::MakeItemBeanList;

void MyWorkContent::Awake()
{
    // The callbacks hold a handle and test it, because they may run after this page is gone.
    auto self = engine::Handle(this);
    for (auto* grid : { progressListView.Get(), finishedListView.Get() }) {
        if (!grid)
            continue;
        if (grid->childscrollrect)
            grid->childscrollrect->parentScroll = parentScrollRect;
        grid->freshItemAction = [self] {
            if (self)
                self->InitOrRefresh();
        };
    }
    if (parentScrollRect)
        parentScrollRect->mOnEndDragAction = [self] {
            if (self)
                self->OnEndDragAction();
        };
}

void MyWorkContent::OnEnable()
{
    // Set at start and by every status change; the page never clears it, so it rebuilds each
    // time it is shown.
    if (MyWorkManger::Instance().IsChanged)
        InitOrRefresh();
}

void MyWorkContent::InitOrRefresh()
{
    auto& works = MyWorkManger::Instance();
    auto bind = [](MyWorkListView* grid, Logic::Scripts::ListView::ItemBeanListPtr& bound,
                    const std::vector<MyWorkManger::ImageItemBeanPtr>& pictures) {
        // A null list means the grid was not bound before, so it gets its one-time setup; later
        // calls refresh it. MakeItemBeanList makes a new list on each call, so the grid must be
        // given the new pointer, or it would go on showing the old records.
        const bool first = !bound;
        bound = MakeItemBeanList(pictures);
        if (!grid)
            return;
        if (first)
            grid->InitBaseListView(bound, nullptr, nullptr, nullptr);
        else
            grid->RefreshGridView(bound, false);
    };
    bind(progressListView.Get(), _progressItemBeans, works.WorkProgressList);
    bind(finishedListView.Get(), _finishedItemBeans, works.WorkFinishedList);
}

void MyWorkContent::OnTabClick(int index)
{
    if (index == _currentIndex || index < 0 || index > 1)
        return;
    SelectPage(index);
}

void MyWorkContent::OnEndDragAction()
{
    // The scrollbar is read after the delay, not at release, so the choice follows where the pager
    // stands by then. A value of 0.6 selects page 1, while exactly 0.5 selects page 0.
    BaseFramework::CoroutineTaskExtension::Delay(this, kSnapDelay, [self = engine::Handle(this)] {
        if (!self || !self->horizontalScrollbar)
            return;
        self->SelectPage(self->horizontalScrollbar->GetValue() > 0.5f ? 1 : 0);
    });
}

void MyWorkContent::SelectPage(int index)
{
    // An unchanged index skips the repaint but still runs the tween: a drag from page 0 that stops
    // at 0.3 has to be pulled back to 0.
    if (index != _currentIndex) {
        SetTabLook(_currentIndex, false);
        SetTabLook(index, true);
    }
    _currentIndex = index;
    _mTargetValue = static_cast<float>(index);
    SmoothDamp();
}

void MyWorkContent::SetTabLook(int index, bool selected)
{
    // The index is not checked here; the callers pass 0 or 1, which the two-element arrays need.
    if (auto& text = texts[static_cast<size_t>(index)])
        text->SetColor(selected ? selectedColor : normalColor);
    if (auto& image = tabImage[static_cast<size_t>(index)])
        image->SetSprite(selected ? selectedSprite : normalSprite);
}

void MyWorkContent::SmoothDamp()
{
    auto* bar = horizontalScrollbar.Get();
    if (!bar)
        return;
    // A tab tap and a snap can overlap; the later target wins instead of two tweens fighting.
    engine::Tweens::Kill(bar);
    auto handle = engine::Handle(bar);
    // The getter and setter go through a handle because the bar can be destroyed during the tween.
    // SetTarget ties the tween to the bar, which is how the Kill above finds it on the next call.
    engine::Tweens::Float([handle] { return handle ? handle->GetValue() : 0.0f; },
        [handle](float value) {
            if (handle)
                handle->SetValue(value);
        },
        _mTargetValue, kPageTweenSeconds)
        ->SetEase(engine::Ease::Linear)
        ->SetTarget(bar);
}

void MyWorkContent::OnPrivacyClick()
{
    auto activity = engine::GetJavaCurrentActivity();
    engine::JavaClass("cobalt.vy.agreement.PrivacyActivity").CallStatic("startActivity", activity, "privacy.html");
}

void MyWorkContent::OnAchieveClick()
{
    BaseFramework::EventManager::Instance()->DispatchEvent(Logic::Scripts::Home::Event::HonorClickEvent {});
}
