/*
 * Runs the category strip from the server's answer to the chosen category's pictures. Awake
 * requests the list, OnCategoryList parses it, and AddAllClassify creates the tabs and then
 * chooses the first. Clicked is where a choice takes effect: it records the tab in _position and
 * _cacheTransform, moves strip and highlight, and switches the picture panel after a delay. The
 * highlight is moved either by its own tween or, while _autoMoveBg is set, by Update, which
 * follows the tab as the strip scrolls.
 */
#include "screens/ClassifyContent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/AppSetting.h"
#include "foundation/CoroutineTaskExtension.h"
#include "foundation/Log.h"
#include "screens/BeanListJson.h"
#include "screens/ClassifyItem.h"
#include "screens/HomeApi.h"
#include "screens/ImageListPanel.h"
#include "services/APIManager.h"

#include <cmath>

namespace Logic::Scripts::UI::Classify {

using Home::Category::CategoryBean;

namespace {

const BaseFramework::LogTag::Named kTag { "ClassifyContent" };

}

void ClassifyContent::Awake()
{
    StartLoading(true);
    // The answer may arrive after this content is destroyed, so the callback goes through a handle
    // and then does nothing.
    HomeApi::Get().QueryCategoryList([self = engine::Handle(this)](std::optional<std::string> result) {
        if (self)
            self->OnCategoryList(result);
    });
}

void ClassifyContent::OnCategoryList(const std::optional<std::string>& result)
{
    StartLoading(false);
    if (::Base::AppSetting::AppSetting::instance().debug)
        BaseFramework::Log::D(kTag, "CategoryList: {0}", result.value_or(""));
    // A missing, empty or unreadable answer, or an empty list, leaves the strip without tabs and
    // _position at -1.
    if (!result || result->empty())
        return;
    auto beans = ReadBeanList<CategoryBean>(*result, kTag, "category list");
    if (!beans || beans->empty())
        return;
    _beans = std::move(*beans);
    AddAllClassify();
}

ClassifyItem* ClassifyContent::Tab(int position) const
{
    // Returns null for a position out of range, so callers may pass the initial -1 before a tab
    // has been chosen.
    return position >= 0 && position < TabCount() ? _classifyItems[static_cast<size_t>(position)].Get() : nullptr;
}

void ClassifyContent::AddAllClassify()
{
    auto* parent = contentTransform ? contentTransform->GetGameObject() : GetGameObject();
    auto self = engine::Handle(this);
    for (size_t i = 0; i < _beans.size(); ++i) {
        auto* object = engine::Engine::Current().Instantiate(classifyPrefab, parent);
        auto* tab = object ? object->GetComponent<ClassifyItem>() : nullptr;
        if (!tab)
            continue;
        object->SetActive(true);
        tab->Init(
            static_cast<int>(i), _beans[i],
            [self](int position, engine::GameObject* itemTransform) {
                if (self)
                    self->OnItemClick(position, itemTransform);
            },
            nullptr);
        _classifyItems.emplace_back(tab);
    }
    LayOutTabs();
    SetScrollValue(0);
    // Set before the first tab is chosen below, so the panel already holds the action when it is
    // asked for its first page.
    if (imagePanel) {
        imagePanel->SetInitAction([banner = bannerTransform] {
            if (banner)
                banner->SetActive(true);
        });
    }
    BaseFramework::CoroutineTaskExtension::Delay(this, 0.0f, [self] {
        if (!self)
            return;
        // The width of the visible strip must be known before the first click, because
        // MoveScrollBar refuses to scroll while _contentWidth is 0.
        auto* viewport = self->contentTransform ? self->contentTransform->GetParent() : nullptr;
        if (auto* rect = viewport ? dynamic_cast<engine::RectTransform*>(viewport) : nullptr)
            self->_contentWidth = rect->GetRect().width;
        if (auto* first = self->Tab(0))
            self->Clicked(0, first->GetGameObject());
    });
}

void ClassifyContent::LayOutTabs()
{
    // Three tabs 240 wide land at x = 0, 240 and 480, and the content becomes 720 wide. The left
    // pivot set here makes a tab's x its left edge, which MoveScrollBar relies on.
    float x = 0;
    for (const auto& tab : _classifyItems) {
        if (!tab)
            continue;
        auto* rect = tab->GetRectTransform();
        rect->SetAnchorMin({ 0, 0.5f });
        rect->SetAnchorMax({ 0, 0.5f });
        rect->SetPivot({ 0, 0.5f });
        rect->SetAnchoredPosition({ x, 0 });
        x += rect->GetSizeDelta().x;
    }
    if (contentTransform)
        contentTransform->SetSizeDelta({ x, contentTransform->GetSizeDelta().y });
}

void ClassifyContent::OnItemClick(int position, engine::GameObject* itemTransform) { Clicked(position, itemTransform); }

void ClassifyContent::Clicked(int position, engine::GameObject* itemTransform)
{
    // The old tab is cleared before the new one is marked, so tapping the chosen tab again still
    // leaves it selected.
    if (auto* old = Tab(_position))
        old->OnSelected(false);
    _position = position;
    // Must be stored before MoveScrollBar runs in the next statement, since that reads the target
    // tab from here.
    _cacheTransform = engine::Handle(itemTransform);
    DoMoveToTargetItem(itemTransform, MoveScrollBar(), nullptr);
    if (auto* tab = itemTransform ? itemTransform->GetComponent<ClassifyItem>() : nullptr)
        tab->OnSelected(true);
    // The position is captured, so a delayed switch opens the category of its own tap and not
    // whatever _position holds by then. A category without an id is passed on as an empty string.
    BaseFramework::CoroutineTaskExtension::Delay(this, kSwitchDelaySeconds, [self = engine::Handle(this), position] {
        if (!self || !self->imagePanel || position < 0 || position >= static_cast<int>(self->_beans.size()))
            return;
        const auto& bean = *self->_beans[static_cast<size_t>(position)];
        self->imagePanel->SwitchToClassify(bean.id.value_or(""), bean.Name());
    });
}

void ClassifyContent::Clicked2(int position, engine::GameObject* itemTransform)
{
    if (auto* old = Tab(_position))
        old->OnSelected(false);
    _position = position;
    _cacheTransform = engine::Handle(itemTransform);
    auto tab = engine::Handle(itemTransform ? itemTransform->GetComponent<ClassifyItem>() : nullptr);
    // Passes false because the finish action would be dropped if the strip were said to be
    // scrolling. The tab's own tap then leads to Clicked, so the pictures change about 0.5 s after
    // this call: 0.3 s of movement plus the 0.2 s delay.
    DoMoveToTargetItem(itemTransform, false, [tab] {
        if (tab && tab->ItemBean)
            tab->DoItemClick();
    });
}

void ClassifyContent::ScrollToSpecialClassify(const std::string& classify)
{
    for (size_t i = 0; i < _beans.size(); ++i) {
        // The first match wins, and a category without an id never matches, not even an empty
        // string.
        if (_beans[i]->id != classify)
            continue;
        if (auto* tab = Tab(static_cast<int>(i)))
            Clicked2(static_cast<int>(i), tab->GetGameObject());
        return;
    }
}

float ClassifyContent::ScrollValue() const
{
    if (!scrollRect)
        return 0;
    // Reading and writing both prefer the bar, so a scroll starts from the same value that it goes
    // on to set.
    if (auto* bar = scrollRect->GetHorizontalScrollbar())
        return bar->GetValue();
    return scrollRect->GetHorizontalNormalizedPosition();
}

void ClassifyContent::SetScrollValue(float value)
{
    if (!scrollRect)
        return;
    if (auto* bar = scrollRect->GetHorizontalScrollbar())
        bar->SetValue(value);
    else
        scrollRect->SetHorizontalNormalizedPosition(value);
}

bool ClassifyContent::MoveScrollBar()
{
    auto* tab = _cacheTransform ? _cacheTransform->GetRectTransform() : nullptr;
    if (!tab || !contentTransform || _contentWidth <= 0)
        return false;
    // Both centres are measured in the content's units; the content's x goes negative as the strip
    // scrolls, hence the absolute value. With a 1000 wide view at the left end and 240 wide tabs,
    // the fourth tab's centre is 720 + 120 = 840 against 500, so change is 340 / 1000 * 2 = 0.68.
    const float centre = std::fabs(contentTransform->GetAnchoredPosition().x) + 0.5f * _contentWidth;
    const float target = tab->GetAnchoredPosition().x + 0.5f * tab->GetRect().width;
    if (std::fabs(target - centre) < 0.01f)
        return false;
    const float change = (target - centre) / _contentWidth * 2;
    const float value = ScrollValue();
    // Returning false at an end matters: the caller then slides the highlight itself, as no scroll
    // will carry it.
    if (change >= 0 && std::fabs(value - 1) < 0.01f)
        return false; // already at the right end
    if (change <= 0 && std::fabs(value) < 0.01f)
        return false; // already at the left end
    // Set after all the early returns, because the tween's completion is what clears it again.
    _autoMoveBg = true;
    auto self = engine::Handle(this);
    engine::Tweens::Float([self] { return self ? self->ScrollValue() : 0.0f; },
        [self](float v) {
            if (self)
                self->SetScrollValue(v);
        },
        value + change, kMoveSeconds)
        ->SetEase(engine::Ease::Linear)
        ->SetTarget(this)
        ->OnComplete([self] {
            if (self)
                self->_autoMoveBg = false;
        });
    return true;
}

void ClassifyContent::DoMoveToTargetItem(
    engine::GameObject* itemTransform, bool moveScrollBaring, std::function<void()> finishAction)
{
    auto* tab = itemTransform ? itemTransform->GetRectTransform() : nullptr;
    // Without a tab or a highlight nothing moves, and finishAction is not called either.
    if (!tab || !itemBgTransform)
        return;
    engine::Tweens::SizeDelta(
        itemBgTransform.Get(), { tab->GetRect().width, itemBgTransform->GetSizeDelta().y }, kMoveSeconds);
    if (moveScrollBaring)
        return; // the per-frame step keeps the highlight on the tab while the strip scrolls
    // The target is the tab's position at this moment, which holds only while the strip stands
    // still.
    auto move = engine::Tweens::Move(itemBgTransform.Get(), tab->GetPosition(), kMoveSeconds);
    if (finishAction)
        move->OnComplete(std::move(finishAction));
}

void ClassifyContent::OnEnable()
{
    // Puts the highlight back under the chosen tab when the content is shown again. On the first
    // enable nothing is chosen yet, so this is skipped.
    if (_position >= 0 && _cacheTransform)
        DoMoveToTargetItem(_cacheTransform.Get(), false, nullptr);
}

void ClassifyContent::Update()
{
    // Copied each frame, since the tab's position changes with the scrolling content.
    if (_autoMoveBg && _cacheTransform && itemBgTransform)
        itemBgTransform->SetPosition(_cacheTransform->GetTransform()->GetPosition());
}

}
