/*
 * Builds the honors panel, its rows, pop-ups, entry button and level dots in code, and registers
 * the panel, row and dot builders as named templates. The panel's grid refers to its rows by
 * template name, and a row refers to its dots the same way, so Register has to run before they are
 * shown. Each builder creates the objects, stores handles to them in the component that drives
 * them, and connects the buttons. Button callbacks that need a component hold a handle and check
 * it, as the component may be gone by the time of a tap.
 */
#include "screens/HonorTemplates.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/BreathingButton.h"
#include "foundation/EventManager.h"
#include "foundation/ProgressFillBar.h"
#include "screens/BaseRowItemView.h"
#include "foundation/BaseScrollRect.h"
#include "screens/HonorClaim.h"
#include "screens/HonorEntry.h"
#include "screens/HonorInfoContent.h"
#include "screens/HonorItemView.h"
#include "screens/HonorListView.h"
#include "screens/HonorTips.h"
#include "screens/ReachProgress.h"
#include "screens/TemplateParts.h"
#include "services/HomeEvents.h"

namespace Logic::Scripts::V2::Honor::HonorTemplates {

using namespace engine;
using namespace TemplateParts;

namespace {

constexpr Vector2 kBodySize { 860, 900 };
constexpr Color kBodyColor { 1, 1, 1, 1 };
constexpr Color kButtonColor { 0.35f, 0.65f, 0.95f, 1 };
constexpr Color kTrackColor { 0.8f, 0.8f, 0.8f, 1 };

// One pixel is enough for a plain color, since the image stretches it to its own size.
std::shared_ptr<Sprite> SolidSprite(Color32 color) { return Sprite::Create(Texture2D::FromPixels(1, 1, { color })); }

// The dimmed background, the body and its close button; the pop-up starts hidden.
GameObject* BuildPopUp(::Logic::ColorLib::UI::BaseShowAniObject* popUp)
{
    auto* root = popUp->GetGameObject();
    auto* bg = Stretch("Bg", root)->GetGameObject()->AddComponent<ui::Image>();
    // Fully transparent at first; the pop-up's base class receives the image through bgImage.
    bg->SetColor({ 0, 0, 0, 0 });
    popUp->bgImage = bg;
    auto* body = Box("Content", root, { 0.5f, 0.5f }, { 0, 0 }, kBodySize)->GetGameObject();
    body->AddComponent<ui::Image>()->SetColor(kBodyColor);
    popUp->contentTransform = body->GetTransform();
    return body;
}

// The root is deactivated before the component is added, so the pop-up can be wired up while
// hidden and shows only once the panel activates it.
template <typename PopUp> PopUp* NewPopUp(const char* name, GameObject* parent)
{
    auto* root = Stretch(name, parent)->GetGameObject();
    root->SetActive(false);
    return root->AddComponent<PopUp>();
}

}

void Register()
{
    auto& engine = Engine::Current();
    if (!engine.HasTemplate(kDotItem))
        engine.RegisterTemplate(kDotItem, BuildDotItem);
    // Both row variants come from BuildRow; the lambda fixes the flag, as a template builder
    // receives just the parent.
    if (!engine.HasTemplate(kRow))
        engine.RegisterTemplate(kRow, [](GameObject* parent) { return BuildRow(parent, true); });
    if (!engine.HasTemplate(kRowWithoutDots))
        engine.RegisterTemplate(kRowWithoutDots, [](GameObject* parent) { return BuildRow(parent, false); });
    if (!engine.HasTemplate(kPanel))
        engine.RegisterTemplate(kPanel, BuildHonorInfoContent);
}

GameObject* BuildHonorInfoContent(GameObject* parent)
{
    auto* root = Stretch(kPanel, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor({ 0.96f, 0.96f, 0.96f, 1 });
    auto* panel = root->AddComponent<HonorInfoContent>();
    // Sits on the root so that moving it carries the header, the list and both pop-ups along.
    panel->moveView = root->AddComponent<::MoveView>();

    auto* header = Box("Header", root, { 0.5f, 1 }, { 0, -150 }, { 1080, 300 })->GetGameObject();
    panel->titleText
        = AddText(Box("Title", header, { 0.5f, 1 }, { 0, -60 }, { 800, 80 })->GetGameObject(), "Honors", 56);
    panel->reachCountText
        = AddText(Box("ReachCount", header, { 0.5f, 0.5f }, { 0, 0 }, { 300, 90 })->GetGameObject(), "0", 72);
    panel->reachCountTextTips
        = AddText(Box("ReachTips", header, { 0.5f, 0 }, { 0, 50 }, { 800, 60 })->GetGameObject(), "", 36);

    // The list below the header, on a scroll view with a vertical bar.
    auto* listObject = GameObject::CreateUI("HonorList", root);
    auto* listRect = listObject->GetRectTransform();
    listRect->SetAnchorMin({ 0, 0 });
    listRect->SetAnchorMax({ 1, 1 });
    // Leaves room for the 300-unit header. In a parent 1920 high the list is 1620 high, and moving
    // its center down by 150 puts its top 300 below the parent's top and its bottom flush. Change
    // the header's height and both numbers must follow.
    listRect->SetSizeDelta({ 0, -300 });
    listRect->SetAnchoredPosition({ 0, -150 });
    // Invisible, but it gives the list a surface that receives drags between the rows.
    listObject->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0 });
    auto* content = GameObject::CreateUI("Content", listObject)->GetRectTransform();
    content->SetAnchorMin({ 0, 1 });
    content->SetAnchorMax({ 1, 1 });
    content->SetSizeDelta({ 0, 0 });
    auto* bar = Box("Scrollbar", listObject, { 1, 0.5f }, { -10, 0 }, { 20, 0 });
    // Replaces the point anchor from Box with the full right edge, so the size { 20, 0 } means 20
    // wide and as high as the list.
    bar->SetAnchorMin({ 1, 0 });
    bar->SetAnchorMax({ 1, 1 });
    auto* scrollbar = bar->GetGameObject()->AddComponent<ui::Scrollbar>();
    scrollbar->SetDirection(ui::Scrollbar::Direction::BottomToTop);
    auto* scroll = listObject->AddComponent<BaseScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVerticalScrollbar(scrollbar);
    auto* loop = listObject->AddComponent<ui::RecyclingListView>();
    auto* grid = listObject->AddComponent<HonorListView>();
    grid->loopList = loop;
    // Must match BuildRow, which puts a single cell into each row.
    grid->mItemCountPerRow = 1;
    grid->itemPrefabName = kRow;
    grid->itemPrefabName2 = kRowWithoutDots;
    panel->honorListView = grid;

    // Both pop-ups are created after the list and under the same root, so they are drawn over it.
    panel->honorClaim = BuildHonorClaim(root);
    panel->honorTips = BuildHonorTips(root);
    return root;
}

GameObject* BuildRow(GameObject* parent, bool withDots)
{
    // The extra 40 units make room for the strip of dots.
    const float height = withDots ? 260.0f : 220.0f;
    auto* row = GameObject::CreateUI(withDots ? kRow : kRowWithoutDots, parent);
    auto* rect = row->GetRectTransform();
    rect->SetAnchorMin({ 0, 1 });
    rect->SetAnchorMax({ 1, 1 });
    rect->SetSizeDelta({ 0, height });
    auto* rowView = row->AddComponent<::Logic::Scripts::ListView::BaseRowItemView>();

    // The cell is 20 lower than its row, 240 in 260 or 200 in 220, which leaves a gap of 20
    // between neighbors.
    auto* cellObject = Box("Cell", row, { 0.5f, 0.5f }, { 0, 0 }, { 1020, height - 20 })->GetGameObject();
    auto* cell = cellObject->AddComponent<HonorItemView>();
    const Handle<HonorItemView> self(cell);
    // The cell itself is the background button; the reward box further down has its own button,
    // which claims instead.
    AddButton(cellObject, kBodyColor, [self] {
        if (self)
            self->OnItemBgClick();
    });
    // The row view reaches its cells through this list, so a cell left out of it would not be
    // given a bean.
    rowView->mItemList.emplace_back(cell);

    cell->iconImage
        = Box("Icon", cellObject, { 0, 0.5f }, { 110, 0 }, { 160, 160 })->GetGameObject()->AddComponent<ui::Image>();
    cell->title = AddText(Box("Title", cellObject, { 0.5f, 1 }, { -40, -45 }, { 560, 60 })->GetGameObject(), "", 40);
    cell->subText
        = AddText(Box("SubText", cellObject, { 0.5f, 1 }, { -40, -100 }, { 560, 50 })->GetGameObject(), "", 30);

    // With dots the bar is centered at 80 and spans 68 to 92, clear of the dots at 20 to 50.
    // Without them it drops to 50 and spans 38 to 62, where the two would overlap.
    auto* bar
        = Box("ProgressBar", cellObject, { 0.5f, 0 }, { -90, withDots ? 80.0f : 50.0f }, { 460, 24 })->GetGameObject();
    bar->AddComponent<ui::Image>()->SetColor(kTrackColor);
    auto* fill = Stretch("ProgressImg", bar)->GetGameObject()->AddComponent<ui::Image>();
    // A filled image shows the part given by its fill amount, from 0 for empty to 1 for full.
    fill->SetType(ui::Image::Type::Filled);
    fill->SetFillAmount(0);
    fill->SetColor({ 0.3f, 0.7f, 0.3f, 1 });
    cell->progressBar = bar->AddComponent<ProgressFillBar>();
    cell->progressText
        = AddText(Box("ProgressText", bar, { 1, 0.5f }, { 70, 0 }, { 120, 40 })->GetGameObject(), "", 28);

    auto* reach = Box("ReachProgress", cellObject, { 0.5f, 0 }, { -40, 35 }, { 560, 30 })->GetGameObject();
    auto* dots = reach->AddComponent<ReachProgress>();
    dots->itemPrefab = kDotItem;
    dots->contentTransform = Stretch("Dots", reach)->GetTransform();
    // Built for both variants and merely hidden in rows without dots, so reachProgress is set
    // either way.
    reach->SetActive(withDots);
    cell->reachProgress = dots;

    auto* reward = Box("Reward", cellObject, { 1, 0.5f }, { -110, 0 }, { 180, 120 })->GetGameObject();
    cell->rewardImg = reward->AddComponent<ui::Image>();
    reward->AddComponent<ui::Button>()->onClick.AddListener([self] {
        if (self)
            self->OnItemClick();
    });
    // The order matters: UpdateUi takes index 1 for a claimable level and 0 otherwise.
    cell->rewardSprite = { SolidSprite({ 200, 200, 200, 255 }), SolidSprite({ 250, 190, 40, 255 }) };
    cell->rewardText = AddText(Stretch("Text", reward)->GetGameObject(), "", 40);
    auto* pulse = reward->AddComponent<::Base::View::Button::BreathingButton>();
    pulse->disEnableAni = true; // it pulses when the row is claimable, not of its own accord
    cell->breathingAni = pulse;

    auto* rising = Box("RewardAni", cellObject, { 1, 0.5f }, { -110, 60 }, { 180, 60 })->GetGameObject();
    // Its own canvas group lets DoRewardAni fade the rising text without touching the rest of the
    // row.
    cell->rewardAni = rising->AddComponent<ui::CanvasGroup>();
    cell->rewardText2 = AddText(rising, "", 44);
    rising->SetActive(false);
    return row;
}

HonorClaim* BuildHonorClaim(GameObject* parent)
{
    auto* claim = NewPopUp<HonorClaim>("HonorClaim", parent);
    auto* body = BuildPopUp(claim);
    claim->honorIcon
        = Box("Icon", body, { 0.5f, 1 }, { 0, -200 }, { 240, 240 })->GetGameObject()->AddComponent<ui::Image>();
    claim->currentLevelText
        = AddText(Box("Current", body, { 0.5f, 0.5f }, { 0, 0 }, { 760, 80 })->GetGameObject(), "", 44);
    // The text is wrapped in a block of its own so that UpdateInfos can hide the whole block after
    // the last level.
    auto* next = Box("Next", body, { 0.5f, 0.5f }, { 0, -100 }, { 760, 80 })->GetGameObject();
    claim->nextTransform = next->GetTransform();
    claim->nextLevelText = AddText(Stretch("Text", next)->GetGameObject(), "", 36);
    const Handle<HonorClaim> self(claim);
    // Claim and share are 300 wide and centered at -180 and 180, so they span -330 to -30 and 30
    // to 330 with 60 between them.
    auto* claimButton = Box("Claim", body, { 0.5f, 0 }, { -180, 110 }, { 300, 120 })->GetGameObject();
    AddButton(claimButton, kButtonColor, [self] {
        if (self)
            self->OnClaim();
    });
    AddText(Stretch("Text", claimButton)->GetGameObject(), "Claim", 44);
    auto* shareButton = Box("Share", body, { 0.5f, 0 }, { 180, 110 }, { 300, 120 })->GetGameObject();
    AddButton(shareButton, kButtonColor, [self] {
        if (self)
            self->OnShare();
    });
    AddText(Stretch("Text", shareButton)->GetGameObject(), "Share", 44);
    AddCloseButton(body, [self] {
        if (self)
            self->OnClose();
    });
    // The mark that brands the shared screenshot, over the whole body.
    auto* mask = Stretch("WaterMask", body)->GetGameObject();
    mask->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0.25f });
    // The mark is created last and covers the buttons while it shows; without this it would catch
    // their taps.
    mask->GetComponent<ui::Image>()->SetRaycastTarget(false);
    mask->SetActive(false);
    claim->waterMask = mask;
    return claim;
}

// Shares its frame with the claim pop-up. The description and button label start empty and are for
// HonorTips to fill; the panel supplies the continue action when it first builds its list.
HonorTips* BuildHonorTips(GameObject* parent)
{
    auto* tips = NewPopUp<HonorTips>("HonorTips", parent);
    auto* body = BuildPopUp(tips);
    tips->honorIcon
        = Box("Icon", body, { 0.5f, 1 }, { 0, -200 }, { 240, 240 })->GetGameObject()->AddComponent<ui::Image>();
    tips->descText = AddText(Box("Desc", body, { 0.5f, 0.5f }, { 0, -20 }, { 760, 160 })->GetGameObject(), "", 44);
    const Handle<HonorTips> self(tips);
    auto* button = Box("Button", body, { 0.5f, 0 }, { 0, 110 }, { 420, 120 })->GetGameObject();
    AddButton(button, kButtonColor, [self] {
        if (self)
            self->OnContinue();
    });
    tips->btnText = AddText(Stretch("Text", button)->GetGameObject(), "", 48);
    AddCloseButton(body, [self] {
        if (self)
            self->OnCloseClick();
    });
    return tips;
}

// Builds the button at a place chosen by the caller. A tap only dispatches an event, so the button
// needs no reference to the panel and its callback captures nothing.
HonorEntry* BuildHonorEntry(GameObject* parent, Vector2 anchor, Vector2 position)
{
    auto* button = Box("HonorEntry", parent, anchor, position, { 120, 120 })->GetGameObject();
    AddButton(button, kButtonColor, [] {
        BaseFramework::EventManager::Instance()->DispatchEvent(::Logic::Scripts::Home::Event::HonorClickEvent {});
    });
    auto* entry = button->AddComponent<HonorEntry>();
    // Half its size in from the corner on both axes, so the 30-unit dot touches the button's top
    // and right edges.
    auto* dot = Box("RedDot", button, { 1, 1 }, { -15, -15 }, { 30, 30 })->GetGameObject();
    dot->AddComponent<ui::Image>()->SetColor({ 0.9f, 0.15f, 0.1f, 1 });
    entry->noticeRedImg = dot;
    return entry;
}

GameObject* BuildDotItem(GameObject* parent)
{
    auto* object = GameObject::CreateUI(kDotItem, parent);
    auto* rect = object->GetRectTransform();
    rect->SetSizeDelta({ 24, 24 });
    // Dots are appended in level order: each goes right of the ones before it.
    const int index = parent ? parent->GetTransform()->GetChildCount() - 1 : 0;
    rect->SetAnchorMin({ 0, 0.5f });
    rect->SetAnchorMax({ 0, 0.5f });
    // The new dot is already among the parent's children, hence the minus one above. The first dot
    // is centered at 12, the second at 46, the third at 80: 24 wide with gaps of 10. The position
    // is fixed at creation, so removing an earlier dot does not close the gap. The 560-unit strip
    // of a row holds 16 dots, the last ending at 534.
    rect->SetAnchoredPosition({ 12.0f + 34.0f * static_cast<float>(index), 0 });
    auto* dot = object->AddComponent<DotItem>();
    dot->sprites = { SolidSprite({ 200, 200, 200, 255 }), SolidSprite({ 250, 190, 40, 255 }) };
    dot->image = object->AddComponent<ui::Image>();
    return object;
}

}
