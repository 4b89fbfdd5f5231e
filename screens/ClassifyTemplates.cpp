#include "screens/ClassifyTemplates.h"

#include "engine/core/Engine.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/Loading.h"
#include "foundation/MoveView.h"
#include "screens/BannerTemplates.h"
#include "foundation/BaseScrollRect.h"
#include "screens/CategoryItemView.h"
#include "screens/ClassifyContent.h"
#include "screens/ClassifyItem.h"
#include "foundation/ArtParts.h"
#include "screens/ImageListPanel.h"
#include "screens/MainImageListContent.h"
#include "screens/PictureCellTemplate.h"
#include "screens/TemplateParts.h"

namespace ClassifyTemplates {

using namespace engine;
using namespace TemplateParts;
using Logic::Scripts::Home::MainImageList::MainImageListContent;
using Logic::Scripts::UI::Classify::ClassifyContent;
using Logic::Scripts::UI::Classify::ClassifyItem;
using Logic::Scripts::UI::Classify::Panel::ImageListPanel;
using Logic::Scripts::UI::Classify::Panel::ImagePanel;

namespace {

// Size of a tab and also the highlight's starting size. Its width decides the step between tabs
// when the strip is laid out.
constexpr Vector2 kTabSize { 240, 110 };
constexpr float kRowHeight = 540;

// A band across the top of `parent`, `top` units below its top edge.
RectTransform* Band(const char* name, GameObject* parent, float top, float height)
{
    auto* rect = Stretch(name, parent);
    // Anchors and pivot are all on the top edge, so the offset places the band's own top: with top
    // 100 and height 300 it covers 100 to 400 units below the parent's top.
    rect->SetAnchorMin({ 0, 1 });
    rect->SetPivot({ 0.5f, 1 });
    rect->SetSizeDelta({ 0, height });
    rect->SetAnchoredPosition({ 0, -top });
    return rect;
}

GameObject* Spinner(GameObject* parent)
{
    auto* box = Box("Loading", parent, { 0.5f, 0.5f }, {}, { 96, 96 })->GetGameObject();
    auto* image = box->AddComponent<ui::Image>();
    image->SetSprite(ArtParts::Spinner());
    image->SetColor(ArtParts::Palette::Accent);
    image->SetRaycastTarget(false);
    box->AddComponent<ImageLoading>()->loadingTransform = Handle<Transform>(box->GetTransform());
    box->SetActive(false);
    return box;
}

GameObject* BuildTab(GameObject* parent)
{
    auto* object = GameObject::CreateUI(kClassifyItem, parent);
    object->GetRectTransform()->SetSizeDelta(kTabSize);
    auto* tab = object->AddComponent<ClassifyItem>();
    AddButton(object, Color { 0, 0, 0, 0 }, [tab = Handle(tab)] {
        if (tab)
            tab->OnItemClick();
    });
    tab->text = AddText(Stretch("Text", object)->GetGameObject(), "", 40);
    tab->normalTextColor = ArtParts::Palette::InkSoft;
    tab->selectedTextColor = ArtParts::Palette::White;
    tab->OnSelected(false);
    return object;
}

GameObject* BuildCategoryRow(GameObject* parent)
{
    // The grid's list recycles whole rows of picture cells, so the template is a row and not a
    // single cell.
    return PictureCellTemplate::BuildRow<Logic::Scripts::Home::Category::Item::CategoryItemView>(
        parent, kCategoryRow, kRowHeight, 2);
}

void BuildStrip(GameObject* root, ClassifyContent* page)
{
    auto* strip = Band("Strip", root, 0, kStripHeight)->GetGameObject();
    strip->AddComponent<ui::Image>()->SetColor(Color::White());
    auto* scroll = AddHorizontalScroll(strip);
    auto* content = scroll->GetContent();
    auto* barObject = Stretch("Scrollbar", strip);
    barObject->SetAnchorMax({ 1, 0 });
    barObject->SetPivot({ 0.5f, 0 });
    barObject->SetSizeDelta({ 0, 6 });
    scroll->SetHorizontalScrollbar(barObject->GetGameObject()->AddComponent<ui::Scrollbar>());

    // First under the content, so that it is drawn under the tabs: a pill a little inside the tab.
    auto* highlight = Box("ItemBg", content->GetGameObject(), { 0, 0.5f }, {}, kTabSize);
    highlight->SetPivot({ 0, 0.5f });
    auto* pill = Stretch("Pill", highlight->GetGameObject());
    pill->SetSizeDelta({ -16, -24 });
    auto* image = ArtParts::AddRounded(pill->GetGameObject(), ArtParts::Palette::Accent, 40);
    image->SetRaycastTarget(false);

    page->contentTransform = content;
    page->scrollRect = scroll;
    page->itemBgTransform = highlight;
    page->classifyPrefab = kClassifyItem;
    page->loadingTransform = Spinner(strip);
}

// A vertical grid of category pictures over `object`, with its spinner, shown by `panel`.
void BuildGrid(GameObject* object, PagedImageContent* panel)
{
    // Drags that start between the cells reach the scroll view through this.
    object->AddComponent<ui::Image>()->SetColor(Color::White());
    auto* content = Stretch("Content", object);
    // Keeps the content at the top edge, so it grows downwards with the number of rows.
    content->SetAnchorMin({ 0, 1 });
    content->SetPivot({ 0.5f, 1 });
    auto* scroll = object->AddComponent<BaseScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    auto* barObject = Stretch("Scrollbar", object);
    barObject->SetAnchorMin({ 1, 0 });
    barObject->SetPivot({ 1, 0.5f });
    barObject->SetSizeDelta({ 8, 0 });
    auto* bar = barObject->GetGameObject()->AddComponent<ui::Scrollbar>();
    bar->SetDirection(ui::Scrollbar::Direction::BottomToTop);
    scroll->SetVerticalScrollbar(bar);
    auto* list = object->AddComponent<ui::RecyclingListView>();
    // The list and the grid view must be given the same template name, here and in itemPrefabName
    // below.
    list->AddItemTemplate({ kCategoryRow, 0 });
    auto* grid = object->AddComponent<MainImageListView>();
    grid->loopList = list;
    grid->itemPrefabName = kCategoryRow;
    // These fields belong to the shared base type, which is what lets one builder serve both
    // ImageListPanel and MainImageListContent.
    panel->mainImageListView = grid;
    panel->loading = Spinner(object);
}

// The rest of `root` below `top` units.
RectTransform* Below(const char* name, GameObject* root, float top)
{
    auto* area = Stretch(name, root);
    // Shrinks the full-size area by `top` and moves its centre down by half of that, so the bottom
    // edge stays put. With a parent 1000 tall and top 300, the area is 700 tall and starts 300
    // below the top.
    area->SetSizeDelta({ 0, -top });
    area->SetAnchoredPosition({ 0, -top / 2 });
    return area;
}

ImagePanel* BuildImagePanel(GameObject* root)
{
    // Starts below the banner's band even while the banner is hidden, so the grid does not jump
    // when it appears.
    auto* area = Below("ImagePanel", root, kStripHeight + kBannerHeight);
    auto* panels = area->GetGameObject()->AddComponent<ImagePanel>();
    auto* object = Stretch("ImageListPanel", area->GetGameObject())->GetGameObject();
    auto* panel = object->AddComponent<ImageListPanel>();
    BuildGrid(object, panel);
    // The panel is the one entry in the list of contents that ImagePanel is given here.
    panels->contents.emplace_back(panel);
    return panels;
}

}

void Register()
{
    // Comes first because BuildClassifyContent instantiates the banner template while it runs.
    BannerTemplates::Register();
    auto& engine = Engine::Current();
    // Each name is checked before it is registered, so repeated calls are harmless. They do occur,
    // as both page builders call this function themselves.
    if (!engine.HasTemplate(kClassifyItem))
        engine.RegisterTemplate(kClassifyItem, BuildTab);
    if (!engine.HasTemplate(kCategoryRow))
        engine.RegisterTemplate(kCategoryRow, BuildCategoryRow);
    if (!engine.HasTemplate(kClassifyContent))
        engine.RegisterTemplate(kClassifyContent, BuildClassifyContent);
    if (!engine.HasTemplate(kMainImageListContent))
        engine.RegisterTemplate(kMainImageListContent, BuildMainImageListContent);
}

GameObject* BuildClassifyContent(GameObject* parent)
{
    // Lets the builder be called directly, without an earlier registration.
    Register();
    auto* root = Stretch(kClassifyContent, parent)->GetGameObject();
    auto* background = root->AddComponent<ui::Image>();
    background->SetColor(Color::White());
    background->SetRaycastTarget(false);
    auto* page = root->AddComponent<ClassifyContent>();
    BuildStrip(root, page);
    // Hidden, so that the carousel is created after the grid's first page picked the daily picture.
    auto* banner = Band("Banner", root, kStripHeight, kBannerHeight)->GetGameObject();
    // Must come before the carousel is instantiated, so that its parent is already inactive at
    // that moment.
    banner->SetActive(false);
    Engine::Current().Instantiate(BannerTemplates::kBannerView, banner);
    page->bannerTransform = banner;
    page->imagePanel = BuildImagePanel(root);
    return root;
}

GameObject* BuildMainImageListContent(GameObject* parent)
{
    Register();
    auto* root = Stretch(kMainImageListContent, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor(Color::White()); // takes the taps behind the page
    auto* page = root->AddComponent<MainImageListContent>();
    auto* move = root->AddComponent<::MoveView>();
    move->moveViewType = ::MoveView::MoveViewType::Right;
    page->moveView = move;
    auto* title = Band("Title", root, 0, kStripHeight)->GetGameObject();
    page->titleText = AddText(title, "", 52);
    auto* back = Box("Return", title, { 0, 0.5f }, { 90, 0 }, { 120, 120 })->GetGameObject();
    // Holds the page by handle, so a late tap on a destroyed page is ignored.
    AddButton(back, { 0.85f, 0.85f, 0.85f, 1 }, [page = Handle(page)] {
        if (page)
            page->OnReturnClick();
    });
    AddText(Stretch("Label", back)->GetGameObject(), "<", 60);
    // This page has no banner, so the grid begins right under the title band.
    auto* grid = Below("Grid", root, kStripHeight)->GetGameObject();
    // The page itself is the paged content here, so it receives the grid and the spinner directly.
    BuildGrid(grid, page);
    return root;
}

}
