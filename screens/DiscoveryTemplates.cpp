/*
 * Builds the object trees of the theme grid and the theme page in code and registers each builder
 * under its template name. Pages and rows are separate templates linked by name: a page's grid is
 * given the names of its row templates, which must match the ones passed in Register. Row makes
 * the frame for the rows built here, and the builders add their cells to that row's mItemList.
 * Component fields such as `image`, `nameText` or `loading` are wired at build time.
 */
#include "screens/DiscoveryTemplates.h"

#include "engine/core/Engine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Button.h"
#include "foundation/ArtParts.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "foundation/MoveView.h"
#include "screens/BaseRowItemView.h"
#include "screens/CategoryItemView.h"
#include "screens/DiscoveryItemView.h"
#include "screens/DiscoveryListPanel.h"
#include "screens/DiscoveryListView.h"
#include "screens/GridTemplate.h"
#include "screens/PictureCellTemplate.h"
#include "screens/ThemeDetailsContent.h"
#include "screens/ThemeDetailsListView.h"
#include "screens/ThemeTopItem.h"

namespace DiscoveryTemplates {

using namespace engine;
using namespace Logic::Scripts::V2::Discovery;
using namespace Logic::Scripts::V2::Discovery::ThemeDetails;
using Logic::Scripts::ListView::BaseRowItemView;
using TemplateParts::AddButton;
using TemplateParts::AddText;
using TemplateParts::Box;
using TemplateParts::Stretch;

namespace {

// Both anchors lie on the parent's top edge and span its full width, so the size delta adds
// nothing to the width and sets the height outright. The caller has to put its cells into the
// mItemList of the BaseRowItemView added here.
GameObject* Row(GameObject* parent, const char* name, float height)
{
    auto* row = GameObject::CreateUI(name, parent);
    auto* rect = row->GetRectTransform();
    rect->SetAnchorMin({ 0, 1 });
    rect->SetAnchorMax({ 1, 1 });
    rect->SetSizeDelta({ 0, height });
    row->AddComponent<BaseRowItemView>();
    return row;
}

// The anchors choose the share of the parent that the text gets; the text is then made 24 units
// narrower than that share.
ui::Text* Label(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, int size)
{
    auto* rect = Stretch(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta({ -24, 0 });
    return AddText(rect->GetGameObject(), "", size);
}

DiscoveryItemView* BuildThemeCell(GameObject* row, const char* name, Vector2 anchorMin, Vector2 anchorMax)
{
    auto* cell = PictureCellTemplate::Build<DiscoveryItemView>(row, name, anchorMin, anchorMax);
    auto* object = cell->GetGameObject();
    cell->loadingTransform->SetActive(true); // until the first cover comes
    cell->vipImage = PictureCellTemplate::Mark("Vip", object, { 1, 1 }, ArtParts::Palette::Gold, ArtParts::Icon::Star);
    // Name and description on a band across the cover's foot.
    auto* band = Stretch("TextBand", object);
    // The upper anchor at 0.25 keeps the band to the lowest quarter of the cell. The two labels
    // halve the band, so each has about an eighth of the cell's height.
    band->SetAnchorMax({ 1, 0.25f });
    band->SetSizeDelta({ -4, -2 });
    band->SetAnchoredPosition({ 0, 1 });
    auto* bandImage = ArtParts::AddRounded(band->GetGameObject(), { 1, 1, 1, 0.92f }, 24);
    // The band lies over the cover, so as a raycast target it would catch taps meant for the cell.
    bandImage->SetRaycastTarget(false);
    cell->nameText = Label(band->GetGameObject(), "Name", { 0, 0.5f }, { 1, 1 }, 40);
    cell->descText = Label(band->GetGameObject(), "Desc", { 0, 0 }, { 1, 0.5f }, 30);
    return cell;
}

GameObject* BuildThemeRow(GameObject* parent)
{
    auto* row = Row(parent, kRow, kRowHeight);
    auto& cells = row->GetComponent<BaseRowItemView>()->mItemList;
    // The cells meet at 0.5 of the row's width; a third one would need new anchors for these two
    // as well as its own entry.
    cells.emplace_back(BuildThemeCell(row, "Cell0", { 0, 0 }, { 0.5f, 1 }));
    cells.emplace_back(BuildThemeCell(row, "Cell1", { 0.5f, 0 }, { 1, 1 }));
    return row;
}

GameObject* BuildPanel(GameObject* parent)
{
    auto* root = Stretch(kPanel, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor({ 0.97f, 0.97f, 0.97f, 1 });
    auto* panel = root->AddComponent<DiscoveryListPanel>();
    auto* grid = GridTemplate::BuildList<DiscoveryListView>(root, "ThemeList");
    grid->itemPrefabName = kRow;
    panel->mainImageListView = grid;
    // The spinner comes hidden; GridPanel::ShowSpinner switches it on and off through this handle.
    panel->loading = GridTemplate::BuildSpinner(root);
    return root;
}

GameObject* BuildTopRow(GameObject* parent)
{
    auto* row = Row(parent, kTopRow, kTopRowHeight);
    auto* object = Stretch("Cell", row)->GetGameObject();
    auto* cell = object->AddComponent<ThemeTopItem>();
    row->GetComponent<BaseRowItemView>()->mItemList.emplace_back(cell);
    auto* cover = Stretch("Cover", object);
    // The row's 720 units are shared out by anchors: the cover takes the upper 0.7, which is 504
    // units, and the name and the description take 0.15 each, 108 units.
    cover->SetAnchorMin({ 0, 0.3f });
    // The picture inside is placed by its centre and can be larger than the cover; the mask cuts
    // off what sticks out.
    cover->GetGameObject()->AddComponent<ui::RectMask2D>();
    // A soft ground under the theme's cover, which arrives later (or not at all offline).
    auto* ground = cover->GetGameObject()->AddComponent<ui::Image>();
    ground->SetColor(ArtParts::Palette::AccentSoft);
    ground->SetRaycastTarget(false);
    auto* picture = Box("Image", cover->GetGameObject(), { 0.5f, 0.5f }, { 0, 0 }, { 100, 100 });
    cell->image = picture->GetGameObject()->AddComponent<ui::RawImage>();
    cell->image->SetRaycastTarget(false);
    cell->nameText = Label(object, "Name", { 0, 0.15f }, { 1, 0.3f }, 52);
    cell->descText = Label(object, "Desc", { 0, 0 }, { 1, 0.15f }, 34);
    return row;
}

GameObject* BuildEditChoiceRow(GameObject* parent)
{
    auto* row = Row(parent, kEditChoiceRow, kEditChoiceRowHeight);
    auto* object = Stretch("Cell", row)->GetGameObject();
    // The marker holds no picture but is still entered as a cell, so the row has the same shape as
    // the others.
    row->GetComponent<BaseRowItemView>()->mItemList.emplace_back(object->AddComponent<EditChoiceItem>());
    AddText(object, "Editor's choice", 44);
    return row;
}

GameObject* BuildThemePage(GameObject* parent)
{
    auto* root = Stretch(kThemePage, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor(Color::White()); // takes the taps meant for the home below
    auto* page = root->AddComponent<ThemeDetailsContent>();
    auto* move = root->AddComponent<::MoveView>();
    move->moveViewType = ::MoveView::MoveViewType::Right;
    page->moveView = move;

    auto* bar = Stretch("TitleBar", root);
    bar->SetAnchorMin({ 0, 1 });
    // With its pivot on the top edge the bar hangs down 160 units from the page's top, and
    // BuildList below gets the same kTitleHeight so that the grid begins where the bar ends.
    bar->SetPivot({ 0.5f, 1 });
    bar->SetSizeDelta({ 0, kTitleHeight });
    bar->GetGameObject()->AddComponent<ui::Image>()->SetColor(Color::White());
    auto* back = Box("Back", bar->GetGameObject(), { 0, 0.5f }, { 90, 0 }, { 104, 104 })->GetGameObject();
    ArtParts::AddDisc(back, ArtParts::Palette::Shade);
    // The listener holds a Handle and not the raw pointer, so a tap that comes after the page is
    // gone does nothing.
    back->AddComponent<ui::Button>()->onClick.AddListener([page = Handle(page)] {
        if (page)
            page->OnReturnClick();
    });
    ArtParts::AddIcon(Stretch("Icon", back)->GetGameObject(), ArtParts::Icon::Back, 60, ArtParts::Palette::Ink);

    auto* grid = GridTemplate::BuildList<ThemeDetailsListView>(root, "ThemeDetailsList", kTitleHeight);
    // The 2 equals the number of special rows named below, the header and the marker; keep them in
    // step.
    grid->startIndex = 2;
    grid->itemPrefabName = kPictureRow;
    grid->topItemPrefabName = kTopRow;
    grid->editChoiceItemPrefabName = kEditChoiceRow;
    page->themeDetailsListView = grid;
    // The page keeps the spinner's object, where the panel above keeps its ImageLoading component.
    page->loadingTransform = GridTemplate::BuildSpinner(root)->GetGameObject();
    return root;
}

}

void Register(Engine& engine)
{
    // Holding `engine` by reference is enough, because `add` is used only before Register returns.
    auto add
        = [&](const char* name, GridTemplate::Builder builder) { GridTemplate::RegisterOnce(engine, name, builder); };
    add(kPanel, BuildPanel);
    add(kRow, BuildThemeRow);
    add(kThemePage, BuildThemePage);
    add(kTopRow, BuildTopRow);
    add(kEditChoiceRow, BuildEditChoiceRow);
    // A Builder receives just the parent, while BuildRow also needs a name, a height and a cell
    // count, so the lambda supplies them.
    add(kPictureRow, [](GameObject* parent) {
        return PictureCellTemplate::BuildRow<Logic::Scripts::Home::Category::Item::CategoryItemView>(
            parent, kPictureRow, kPictureRowHeight, 2);
    });
}

}
