/*
 * Builds the my-works tab and registers its templates: the page, its grid row and two sizes of the
 * continue dialog. The page is a tab bar above a horizontal pager whose content is two screens
 * wide, with a vertical grid on each half. The builders wire the parts into MyWorkContent and
 * MyWorkListView, and the buttons call back into MyWorkContent or ContinuePanel through handles.
 * The dialogs aren't built with the page; MyWorkListView instantiates one by name on demand.
 */
#include "screens/MyWorkTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/ArtParts.h"
#include "foundation/ChildScrollRect.h"
#include "foundation/ParentScrollRect.h"
#include "screens/ContinuePanel.h"
#include "screens/MyItemView.h"
#include "screens/MyWorkContent.h"
#include "screens/MyWorkListView.h"
#include "screens/PictureCellTemplate.h"
#include "screens/TemplateParts.h"

namespace MyWorkTemplates {

using namespace engine;
using TemplateParts::AddButton;
using TemplateParts::AddText;
using TemplateParts::Box;
using TemplateParts::Stretch;

namespace {

// Anchors are fractions of the parent, so { 0.5, 0 } to { 1, 1 } is its right half. Where both
// anchors share a value, as with the tab bar, that side has no extent until the caller sets a
// size.
RectTransform* Span(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax)
{
    auto* rect = Stretch(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    return rect;
}

GameObject* BuildContinuePanel(GameObject* parent, const char* name, Vector2 pictureSize)
{
    auto* root = Stretch(name, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor({ 0, 0, 0, 0.6f }); // takes the taps behind the dialog
    auto* panel = root->AddComponent<ContinuePanel>();
    // The box follows the picture: 720 by 720 gives 800 by 1140. The picture starts 40 below the
    // top, which leaves 380 under it for two rows of buttons.
    auto* box = Box("Panel", root, { 0.5f, 0.5f }, { 0, 0 }, { pictureSize.x + 80, pictureSize.y + 420 });
    ArtParts::AddRounded(box->GetGameObject(), Color::White(), 44);
    auto* frame = Box("ColoredBg", box->GetGameObject(), { 0.5f, 1 }, { 0, -40 - pictureSize.y / 2 }, pictureSize);
    panel->coloredBg = frame->GetGameObject()->AddComponent<ui::Image>();
    panel->coloredBg->SetColor({ 0.95f, 0.95f, 0.95f, 1 });
    panel->coloredImage
        = Stretch("ColoredImage", frame->GetGameObject())->GetGameObject()->AddComponent<ui::RawImage>();
    auto* loading = Box("Loading", frame->GetGameObject(), { 0.5f, 0.5f }, { 0, 0 }, { 96, 96 });
    auto* ring = loading->GetGameObject()->AddComponent<ui::Image>();
    ring->SetSprite(ArtParts::Spinner());
    ring->SetColor(ArtParts::Palette::Accent);
    panel->loadingTransform = loading->GetGameObject();

    namespace Palette = ArtParts::Palette;
    namespace Icon = ArtParts::Icon;
    // The four buttons differ only in look and in the ContinuePanel method they call, so the
    // method comes in as a member pointer. The handle keeps a late click from reaching a destroyed
    // panel.
    auto button = [&](const char* name, const char* label, Vector2 position, Color color, Color ink, char32_t icon,
                      void (ContinuePanel::*click)()) {
        auto* object
            = Box(name, box->GetGameObject(), { 0.5f, 0 }, position, { pictureSize.x / 2 - 20, 110 })->GetGameObject();
        TemplateParts::AddRoundedButton(object, color, 55, [panel = Handle(panel), click] {
            if (panel)
                (panel.Get()->*click)();
        });
        TemplateParts::AddCaptionWithIcon(object, icon, label, 40, ink);
    };
    // Lines the columns up with the picture's sides. For a width of 720 the centres are at -190
    // and 190 and a button is 340 wide, so the right one spans 20 to 360, and 40 stays free in the
    // middle.
    const float left = -pictureSize.x / 4 - 10, right = pictureSize.x / 4 + 10;
    button("ContinueButton", "Continue", { left, 230 }, Palette::Accent, Palette::White, Icon::Continue,
        &ContinuePanel::OnContinueClick);
    button("RestartButton", "Restart", { right, 230 }, Palette::Secondary, Palette::White, Icon::Restart,
        &ContinuePanel::OnRestartClick);
    button("DeleteButton", "Delete", { left, 95 }, Palette::Shade, Palette::Danger, Icon::Delete,
        &ContinuePanel::OnDeleteClick);
    button("CancelButton", "Cancel", { right, 95 }, Palette::Shade, Palette::Ink, Icon::Close,
        &ContinuePanel::OnCancelClick);
    // Stays hidden until InitContinuePanel has given it a picture and switches it on.
    root->SetActive(false);
    return root;
}

// One page of the pager: a vertical grid of works inside the parent's content.
MyWorkListView* BuildPage(GameObject* pagerContent, const char* name, float left, float right, GameObject* home)
{
    // `left` and `right` are fractions of the pager's content, not of the screen.
    auto* page = Span(name, pagerContent, { left, 0 }, { right, 1 })->GetGameObject();
    page->AddComponent<ui::Image>()->SetColor(ArtParts::Palette::Paper);
    auto* content = Span("Content", page, { 0, 1 }, { 1, 1 });
    // The page scrolls only vertically; sideways movement belongs to the ParentScrollRect around
    // it.
    auto* scroll = page->AddComponent<ChildScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    auto* list = page->AddComponent<ui::RecyclingListView>();
    list->AddItemTemplate({ kRow, 0 });
    auto* grid = page->AddComponent<MyWorkListView>();
    grid->loopList = list;
    grid->itemPrefabName = kRow;
    grid->childscrollrect = scroll;
    grid->homeTransform = home;
    return grid;
}

// The parent is also passed on to both grids as homeTransform, so the continue dialog opens beside
// this page's root and not inside the scrolled content.
GameObject* BuildPage(GameObject* parent)
{
    auto* root = Stretch(kPage, parent)->GetGameObject();
    auto* page = root->AddComponent<MyWorkContent>();

    // Set before the tabs are made, because the loop below reads these colours and sprites.
    page->normalColor = ArtParts::Palette::InkSoft;
    page->selectedColor = ArtParts::Palette::Accent;
    page->normalSprite = ArtParts::Rounded(40, { 1, 1, 1, 0 });
    page->selectedSprite = ArtParts::Rounded(40, ArtParts::Palette::AccentSoft);
    auto* tabs = Span("Tabs", root, { 0, 1 }, { 1, 1 });
    // With the pivot on the top edge, the bar's height extends downwards from the top of the
    // screen.
    tabs->SetPivot({ 0.5f, 1 });
    tabs->SetSizeDelta({ 0, kTabHeight });
    tabs->GetGameObject()->AddComponent<ui::Image>()->SetColor(Color::White());
    const char* labels[] = { "In progress", "Finished" };
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Tab" + std::to_string(i);
        auto* tab = Span(name.c_str(), tabs->GetGameObject(), { 0.5f * static_cast<float>(i), 0 },
            { 0.5f * static_cast<float>(i + 1), 1 })
                        ->GetGameObject();
        // The chosen page's tab sits on a soft pill; the corner buttons stay clear of both.
        tab->GetRectTransform()->SetOffsetMin({ i == 0 ? 120.0f : 10.0f, 20 });
        // The outer side of each tab keeps 120 free: a corner button is 88 wide and centred 64
        // from the edge, so it reaches 108.
        tab->GetRectTransform()->SetOffsetMax({ i == 0 ? -10.0f : -120.0f, -20 });
        AddButton(tab, Color::White(), [page = Handle(page), i] {
            if (page)
                page->OnTabClick(i);
        });
        // This image comes from AddButton, so the button has to be added first.
        auto* tabImage = tab->GetComponent<ui::Image>();
        tabImage->SetType(ui::Image::Type::Sliced);
        // Tab 0 starts selected, in line with the initial _currentIndex of MyWorkContent.
        tabImage->SetSprite(i == 0 ? page->selectedSprite : page->normalSprite);
        page->tabImage[static_cast<size_t>(i)] = tabImage;
        auto* text = AddText(Stretch("Label", tab)->GetGameObject(), labels[i], 42);
        text->SetColor(i == 0 ? page->selectedColor : page->normalColor);
        page->texts[static_cast<size_t>(i)] = text;
    }
    auto corner = [&](const char* name, Vector2 anchor, float x, char32_t icon, Color ink,
                      void (MyWorkContent::*click)()) {
        auto* object = Box(name, root, anchor, { x, -kTabHeight / 2 }, { 88, 88 })->GetGameObject();
        ArtParts::AddDisc(object, ArtParts::Palette::Shade);
        object->AddComponent<ui::Button>()->onClick.AddListener([page = Handle(page), click] {
            if (page)
                (page.Get()->*click)();
        });
        ArtParts::AddIcon(Stretch("Icon", object)->GetGameObject(), icon, 50, ink);
    };

    auto* pager = Span("Pager", root, { 0, 0 }, { 1, 1 });
    pager->SetOffsetMax({ 0, -kTabHeight });
    pager->GetGameObject()->AddComponent<ui::Image>()->SetColor(ArtParts::Palette::Paper);
    // An anchor of 2 makes the content twice as wide as the pager, so each page, at half the
    // content, is exactly one pager wide.
    auto* pagerContent = Span("Content", pager->GetGameObject(), { 0, 0 }, { 2, 1 });
    pagerContent->SetPivot({ 0, 0.5f });
    auto* parentScroll = pager->GetGameObject()->AddComponent<ParentScrollRect>();
    parentScroll->SetContent(pagerContent);
    parentScroll->SetVertical(false);
    // No momentum after a swipe, as it would work against the snap to the nearer page.
    parentScroll->SetInertia(false);
    auto* barObject = Span("HorizontalScrollbar", pager->GetGameObject(), { 0, 0 }, { 1, 0 });
    barObject->SetSizeDelta({ 0, 8 });
    auto* bar = barObject->GetGameObject()->AddComponent<ui::Scrollbar>();
    parentScroll->SetHorizontalScrollbar(bar);
    page->parentScrollRect = parentScroll;
    // MyWorkContent uses the bar as the pager's position, from 0 for the first page to 1 for the
    // second.
    page->horizontalScrollbar = bar;
    page->progressListView = BuildPage(pagerContent->GetGameObject(), "ProgressPage", 0, 0.5f, parent);
    page->finishedListView = BuildPage(pagerContent->GetGameObject(), "FinishedPage", 0.5f, 1, parent);

    corner("PrivacyButton", { 0, 1 }, 64, ArtParts::Icon::Privacy, ArtParts::Palette::InkSoft,
        &MyWorkContent::OnPrivacyClick);
    corner("AchieveButton", { 1, 1 }, -64, ArtParts::Icon::Achievements, ArtParts::Palette::Gold,
        &MyWorkContent::OnAchieveClick);
    return root;
}

}

void Register(Engine& engine)
{
    // Skips names that are already registered, so repeated calls keep the first builder.
    auto add = [&](const char* name, std::function<GameObject*(GameObject*)> builder) {
        if (!engine.HasTemplate(name))
            engine.RegisterTemplate(name, std::move(builder));
    };
    // The lambda is needed because BuildPage has two overloads, and the bare name would be
    // ambiguous.
    add(kPage, [](GameObject* parent) { return BuildPage(parent); });
    add(kRow, [](GameObject* parent) {
        return PictureCellTemplate::BuildRow<Logic::Scripts::Home::MyWork::MyItemView>(parent, kRow, kRowHeight, 2);
    });
    // The names are the ones InitContinuePanel chooses between. The plain dialog shows a square
    // picture; the wallpaper one is 540 by 960, a 9:16 portrait.
    add(MyWorkListView::kContinuePanel, [](GameObject* parent) {
        return BuildContinuePanel(parent, MyWorkListView::kContinuePanel, { 720, 720 });
    });
    add(MyWorkListView::kContinuePanelWallpaper, [](GameObject* parent) {
        return BuildContinuePanel(parent, MyWorkListView::kContinuePanelWallpaper, { 540, 960 });
    });
}

}
