/*
 * Builds the honors screens in code: a builder creates a tree of objects, adds the components and
 * stores the parts in the components' public fields. Register ties the builders to template names,
 * and the list and the level dots refer to their rows and stars by those same names.
 * BuildHonorInfoContent makes the panel with both pop-ups beneath it. Clicks go the other way,
 * from a button's listener to a method of the component, except on the entry button, which
 * dispatches an event. Register has to run before the list or the dots ask for their templates.
 */
#include "screens/HonorTemplates.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/ArtParts.h"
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
constexpr Color kButtonColor = ArtParts::Palette::Accent;
constexpr Color kTrackColor = ArtParts::Palette::Track;
namespace Palette = ArtParts::Palette;
namespace Icon = ArtParts::Icon;

// A pill button of `color` with a white caption.
GameObject* PillButton(const char* name, GameObject* parent, Vector2 position, Vector2 size, Color color,
    const char* caption, std::function<void()> onClick, char32_t icon = 0)
{
    // Anchored to the middle of the parent's bottom edge, so `position` counts up from there. Half
    // the height as corner radius gives the round ends: a height of 116 gives 58.
    auto* object = Box(name, parent, { 0.5f, 0 }, position, size)->GetGameObject();
    AddRoundedButton(object, color, static_cast<int>(size.y / 2), std::move(onClick));
    // An icon of 0 means none and gives a plain caption over the whole button.
    if (icon)
        AddCaptionWithIcon(object, icon, caption, 42, Palette::White);
    else
        AddText(Stretch("Text", object)->GetGameObject(), caption, 44)->SetColor(Palette::White);
    return object;
}

// The dimmed background, the body and its close button; the pop-up starts hidden.
GameObject* BuildPopUp(::Logic::ColorLib::UI::BaseShowAniObject* popUp)
{
    auto* root = popUp->GetGameObject();
    auto* bg = Stretch("Bg", root)->GetGameObject()->AddComponent<ui::Image>();
    // Starts fully transparent; the pop-up keeps this image as bgImage, apart from the body, so
    // the two can be animated separately.
    bg->SetColor({ 0, 0, 0, 0 });
    popUp->bgImage = bg;
    auto* body = Box("Content", root, { 0.5f, 0.5f }, { 0, 0 }, kBodySize)->GetGameObject();
    ArtParts::AddRounded(body, kBodyColor, 48);
    // The same object is returned to the caller, so whatever is added to the body moves and scales
    // with contentTransform.
    popUp->contentTransform = body->GetTransform();
    return body;
}

// Switches the root off before adding the component, so the builder can fill the component's
// fields while the pop-up is still inactive.
template <typename PopUp> PopUp* NewPopUp(const char* name, GameObject* parent)
{
    auto* root = Stretch(name, parent)->GetGameObject();
    root->SetActive(false);
    return root->AddComponent<PopUp>();
}

}

// The names must stay in step with those BuildHonorInfoContent gives to the list and BuildRow
// gives to the dots. Both row templates share BuildRow and differ only in the flag. The checks let
// a second call pass without registering anything twice.
void Register()
{
    auto& engine = Engine::Current();
    if (!engine.HasTemplate(kDotItem))
        engine.RegisterTemplate(kDotItem, BuildDotItem);
    if (!engine.HasTemplate(kRow))
        engine.RegisterTemplate(kRow, [](GameObject* parent) { return BuildRow(parent, true); });
    if (!engine.HasTemplate(kRowWithoutDots))
        engine.RegisterTemplate(kRowWithoutDots, [](GameObject* parent) { return BuildRow(parent, false); });
    if (!engine.HasTemplate(kPanel))
        engine.RegisterTemplate(kPanel, BuildHonorInfoContent);
}

// Fills the parent. Texts that depend on the player's honors start as "0" or empty and are kept in
// the panel's fields to be set later.
GameObject* BuildHonorInfoContent(GameObject* parent)
{
    auto* root = Stretch(kPanel, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor(Palette::Paper);
    auto* panel = root->AddComponent<HonorInfoContent>();
    panel->moveView = root->AddComponent<::MoveView>();

    // The header: the title, a trophy and the count of honors reached on a warm band.
    auto* header = Box("Header", root, { 0.5f, 1 }, { 0, -150 }, { 1080, 300 })->GetGameObject();
    header->AddComponent<ui::Image>()->SetColor(Palette::AccentSoft);
    panel->titleText
        = AddText(Box("Title", header, { 0.5f, 1 }, { 0, -60 }, { 800, 80 })->GetGameObject(), "Honors", 56);
    ArtParts::AddIcon(Box("Trophy", header, { 0.5f, 0.5f }, { -110, -5 }, { 96, 96 })->GetGameObject(),
        Icon::Achievements, 96, Palette::Gold);
    panel->reachCountText
        = AddText(Box("ReachCount", header, { 0.5f, 0.5f }, { 40, -5 }, { 200, 90 })->GetGameObject(), "0", 72);
    panel->reachCountText->SetColor(Palette::Accent);
    panel->reachCountTextTips
        = AddText(Box("ReachTips", header, { 0.5f, 0 }, { 0, 50 }, { 800, 60 })->GetGameObject(), "", 36);
    panel->reachCountTextTips->SetColor(Palette::InkSoft);

    // The list below the header, on a scroll view with a vertical bar.
    auto* listObject = GameObject::CreateUI("HonorList", root);
    auto* listRect = listObject->GetRectTransform();
    listRect->SetAnchorMin({ 0, 0 });
    listRect->SetAnchorMax({ 1, 1 });
    // With a centred pivot, taking 300 off the height and moving the centre down by 150 lowers the
    // top edge by 300, the height of the header, and leaves the bottom edge at the parent's
    // bottom.
    listRect->SetSizeDelta({ 0, -300 });
    listRect->SetAnchoredPosition({ 0, -150 });
    // Invisible, but still an Image with its raycasts left on, so the list can take drags that
    // start between the rows.
    listObject->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0 });
    auto* content = GameObject::CreateUI("Content", listObject)->GetRectTransform();
    // Tied to the top edge over the full width, with no height of its own yet. BuildRow anchors
    // its rows in the same way.
    content->SetAnchorMin({ 0, 1 });
    content->SetAnchorMax({ 1, 1 });
    content->SetSizeDelta({ 0, 0 });
    auto* bar = Box("Scrollbar", listObject, { 1, 0.5f }, { -10, 0 }, { 20, 0 });
    // Turns the fixed box into a strip along the right edge: with both vertical anchors apart, the
    // height of 0 now means the full height of the list, and the width stays 20.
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
    // One honor per row, which matches the single cell that BuildRow puts into mItemList.
    grid->mItemCountPerRow = 1;
    // Two templates because the rows differ in height: 260 with level dots, 220 without.
    grid->itemPrefabName = kRow;
    grid->itemPrefabName2 = kRowWithoutDots;
    panel->honorListView = grid;

    // Created after the header and the list, so that the pop-ups lie over both.
    panel->honorClaim = BuildHonorClaim(root);
    panel->honorTips = BuildHonorTips(root);
    return root;
}

// Makes a row with one cell for an honor; the flag sets the height, the template name, the place
// of the progress bar and whether the dots show. Texts start empty and the icon has no sprite,
// since HonorItemView gets them through its fields.
GameObject* BuildRow(GameObject* parent, bool withDots)
{
    const float height = withDots ? 260.0f : 220.0f;
    auto* row = GameObject::CreateUI(withDots ? kRow : kRowWithoutDots, parent);
    auto* rect = row->GetRectTransform();
    rect->SetAnchorMin({ 0, 1 });
    rect->SetAnchorMax({ 1, 1 });
    rect->SetSizeDelta({ 0, height });
    auto* rowView = row->AddComponent<::Logic::Scripts::ListView::BaseRowItemView>();

    // 20 lower than the row, which leaves a gap of 10 above and below: a row of 260 holds a cell
    // of 240.
    auto* cellObject = Box("Cell", row, { 0.5f, 0.5f }, { 0, 0 }, { 1020, height - 20 })->GetGameObject();
    auto* cell = cellObject->AddComponent<HonorItemView>();
    // The listeners hold this handle instead of the raw pointer and test it, so a click that
    // arrives after the cell is gone does nothing.
    const Handle<HonorItemView> self(cell);
    AddRoundedButton(cellObject, kBodyColor, 32, [self] {
        if (self)
            self->OnItemBgClick();
    });
    rowView->mItemList.emplace_back(cell);

    cell->iconImage
        = Box("Icon", cellObject, { 0, 0.5f }, { 110, 0 }, { 160, 160 })->GetGameObject()->AddComponent<ui::Image>();
    cell->iconImage->SetPreserveAspect(true);
    // Lets taps on the icon through to the cell's background button.
    cell->iconImage->SetRaycastTarget(false);
    cell->title = AddText(Box("Title", cellObject, { 0.5f, 1 }, { -40, -45 }, { 560, 60 })->GetGameObject(), "", 40);
    cell->subText
        = AddText(Box("SubText", cellObject, { 0.5f, 1 }, { -40, -100 }, { 560, 50 })->GetGameObject(), "", 30);

    // Sits higher when there are dots to make room for them: centred at 80 the bar covers 68 to 92
    // from the bottom, above the dots at 20 to 50. Without dots it drops to 50.
    auto* bar
        = Box("ProgressBar", cellObject, { 0.5f, 0 }, { -90, withDots ? 80.0f : 50.0f }, { 460, 24 })->GetGameObject();
    ArtParts::AddRounded(bar, kTrackColor, 12);
    auto* fill = Stretch("ProgressImg", bar)->GetGameObject()->AddComponent<ui::Image>();
    // A filled image shows only its fill amount, so the bar begins empty at 0. The fill isn't
    // handed to ProgressFillBar here; keep that class in mind before renaming or moving this
    // child.
    fill->SetType(ui::Image::Type::Filled);
    fill->SetFillAmount(0);
    fill->SetColor(Palette::Green);
    cell->progressBar = bar->AddComponent<ProgressFillBar>();
    cell->progressText
        = AddText(Box("ProgressText", bar, { 1, 0.5f }, { 70, 0 }, { 120, 40 })->GetGameObject(), "", 28);

    auto* reach = Box("ReachProgress", cellObject, { 0.5f, 0 }, { -40, 35 }, { 560, 30 })->GetGameObject();
    auto* dots = reach->AddComponent<ReachProgress>();
    dots->itemPrefab = kDotItem;
    dots->contentTransform = Stretch("Dots", reach)->GetTransform();
    // The dots are made for both kinds of row and only switched off here, so reachProgress is set
    // in either case.
    reach->SetActive(withDots);
    cell->reachProgress = dots;

    auto* reward = Box("Reward", cellObject, { 1, 0.5f }, { -110, 0 }, { 180, 120 })->GetGameObject();
    cell->rewardImg = reward->AddComponent<ui::Image>();
    // Slicing keeps the round corners undistorted when the sprite is stretched to 180 by 120; the
    // radius of 60 is half that height.
    cell->rewardImg->SetType(ui::Image::Type::Sliced);
    reward->AddComponent<ui::Button>()->onClick.AddListener([self] {
        if (self)
            self->OnItemClick();
    });
    // Grey until the next level can be claimed, gold then; the bulb tells the reward is hints.
    cell->rewardSprite = { ArtParts::Rounded(60, Palette::Track), ArtParts::Rounded(60, Palette::Gold) };
    // Index 0 is the grey sprite, 1 the gold one.
    cell->rewardImg->SetSprite(cell->rewardSprite[0]);
    ArtParts::AddIcon(Box("Bulb", reward, { 0, 0.5f }, { 46, 0 }, { 56, 56 })->GetGameObject(), Icon::Hint, 50,
        Palette::Ink);
    auto* rewardLabel = Stretch("Text", reward);
    // Moves the label's left edge in by 60, leaving 120 of the 180 for the text to the right of
    // the bulb.
    rewardLabel->SetOffsetMin({ 60, 0 });
    cell->rewardText = AddText(rewardLabel->GetGameObject(), "", 40);
    auto* pulse = reward->AddComponent<::Base::View::Button::BreathingButton>();
    pulse->disEnableAni = true; // it pulses when the row is claimable, not of its own accord
    cell->breathingAni = pulse;

    // A second reward text, 60 above the middle of the button. Its own CanvasGroup lets it fade
    // without the rest of the cell, and it stays inactive until the animation needs it.
    auto* rising = Box("RewardAni", cellObject, { 1, 0.5f }, { -110, 60 }, { 180, 60 })->GetGameObject();
    cell->rewardAni = rising->AddComponent<ui::CanvasGroup>();
    cell->rewardText2 = AddText(rising, "", 44);
    cell->rewardText2->SetColor(Palette::Gold);
    rising->SetActive(false);
    return row;
}

// The pop-up is returned inactive with its icon and level texts empty; they need an honor before
// it is shown.
HonorClaim* BuildHonorClaim(GameObject* parent)
{
    auto* claim = NewPopUp<HonorClaim>("HonorClaim", parent);
    auto* body = BuildPopUp(claim);
    claim->honorIcon
        = Box("Icon", body, { 0.5f, 1 }, { 0, -200 }, { 240, 240 })->GetGameObject()->AddComponent<ui::Image>();
    claim->honorIcon->SetPreserveAspect(true);
    claim->currentLevelText
        = AddText(Box("Current", body, { 0.5f, 0.5f }, { 0, 0 }, { 760, 80 })->GetGameObject(), "", 44);
    // The text is a child of its own box, so moving or hiding nextTransform takes the text along.
    auto* next = Box("Next", body, { 0.5f, 0.5f }, { 0, -100 }, { 760, 80 })->GetGameObject();
    claim->nextTransform = next->GetTransform();
    claim->nextLevelText = AddText(Stretch("Text", next)->GetGameObject(), "", 36);
    const Handle<HonorClaim> self(claim);
    // Claim and Share are 320 wide and centred 180 to either side of the middle, so 40 remains
    // between them.
    PillButton("Claim", body, { -180, 110 }, { 320, 116 }, Palette::Green, "Claim", [self] {
        if (self)
            self->OnClaim();
    }, Icon::Gift);
    PillButton("Share", body, { 180, 110 }, { 320, 116 }, Palette::Secondary, "Share", [self] {
        if (self)
            self->OnShare();
    }, Icon::Share);
    AddCloseButton(body, [self] {
        if (self)
            self->OnClose();
    });
    // The mark that brands the shared screenshot, over the whole body.
    auto* mask = Stretch("WaterMask", body)->GetGameObject();
    mask->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0.25f });
    // The mask covers the buttons too; without this it would take their taps while it is shown.
    mask->GetComponent<ui::Image>()->SetRaycastTarget(false);
    mask->SetActive(false);
    claim->waterMask = mask;
    return claim;
}

HonorTips* BuildHonorTips(GameObject* parent)
{
    auto* tips = NewPopUp<HonorTips>("HonorTips", parent);
    auto* body = BuildPopUp(tips);
    tips->honorIcon
        = Box("Icon", body, { 0.5f, 1 }, { 0, -200 }, { 240, 240 })->GetGameObject()->AddComponent<ui::Image>();
    tips->honorIcon->SetPreserveAspect(true);
    tips->descText = AddText(Box("Desc", body, { 0.5f, 0.5f }, { 0, -20 }, { 760, 160 })->GetGameObject(), "", 44);
    const Handle<HonorTips> self(tips);
    auto* button = Box("Button", body, { 0.5f, 0 }, { 0, 110 }, { 420, 120 })->GetGameObject();
    AddRoundedButton(button, kButtonColor, 60, [self] {
        if (self)
            self->OnContinue();
    });
    // Left empty, unlike the captions of the claim pop-up, because this one depends on the honor
    // shown.
    tips->btnText = AddText(Stretch("Text", button)->GetGameObject(), "", 48);
    tips->btnText->SetColor(Palette::White);
    AddCloseButton(body, [self] {
        if (self)
            self->OnCloseClick();
    });
    return tips;
}

HonorEntry* BuildHonorEntry(GameObject* parent, Vector2 anchor, Vector2 position)
{
    auto* button = Box("HonorEntry", parent, anchor, position, { 120, 120 })->GetGameObject();
    ArtParts::AddDisc(button, Palette::AccentSoft);
    // Captures nothing and only dispatches the event, so it needs no handle to the entry and the
    // entry needn't know who opens the panel.
    button->AddComponent<ui::Button>()->onClick.AddListener([] {
        BaseFramework::EventManager::Instance()->DispatchEvent(::Logic::Scripts::Home::Event::HonorClickEvent {});
    });
    ArtParts::AddIcon(Stretch("Icon", button)->GetGameObject(), Icon::Achievements, 68, Palette::Gold);
    auto* entry = button->AddComponent<HonorEntry>();
    auto* dot = Box("RedDot", button, { 1, 1 }, { -18, -18 }, { 30, 30 })->GetGameObject();
    // The dot overlaps the button's corner, so it must let taps through.
    ArtParts::AddDisc(dot, Palette::Danger)->SetRaycastTarget(false);
    entry->noticeRedImg = dot;
    return entry;
}

GameObject* BuildDotItem(GameObject* parent)
{
    // Created under the parent before the index is taken: the child count already includes this
    // star, hence the minus 1. The parent should hold nothing but stars, or the places shift.
    auto* object = GameObject::CreateUI(kDotItem, parent);
    auto* rect = object->GetRectTransform();
    rect->SetSizeDelta({ 32, 32 });
    // Levels are stars, appended in level order: each goes right of the ones before it.
    const int index = parent ? parent->GetTransform()->GetChildCount() - 1 : 0;
    rect->SetAnchorMin({ 0, 0.5f });
    rect->SetAnchorMax({ 0, 0.5f });
    // Steps of 38 for stars 32 wide leave gaps of 6. The third star has index 2 and its centre at
    // 16 + 76 = 92; without a parent the index is 0.
    rect->SetAnchoredPosition({ 16.0f + 38.0f * static_cast<float>(index), 0 });
    auto* dot = object->AddComponent<DotItem>();
    dot->sprites = { ArtParts::IconSprite(Icon::Star, { 0.80f, 0.81f, 0.84f, 1 }, 64), ArtParts::IconSprite(Icon::Star, Palette::Gold, 64) };
    dot->image = object->AddComponent<ui::Image>();
    // Starts as the grey star at index 0; index 1 is the gold one.
    dot->image->SetSprite(dot->sprites[0]);
    dot->image->SetRaycastTarget(false);
    return object;
}

}
