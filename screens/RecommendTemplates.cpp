/*
 * Builds the recommend tab's panel, its rows and the older one-column page in code, and registers
 * each builder under its template name. The panel and the page hold only the name of their row
 * template, so those names must be the ones Register uses.
 */
#include "screens/RecommendTemplates.h"

#include "engine/core/Engine.h"
#include "screens/GridTemplate.h"
#include "screens/PictureCellTemplate.h"
#include "screens/RecommendContent.h"
#include "screens/RecommendImageListView.h"
#include "screens/RecommendItemView.h"
#include "screens/RecommendListPanel.h"

namespace RecommendTemplates {

using namespace engine;
using Logic::Scripts::Home::Recommend::RecommendItemView;
using Logic::Scripts::ListView::BaseRowItemView;
using Logic::Scripts::V2::Recommend::RecommendImageListView;
using Logic::Scripts::V2::Recommend::RecommendListPanel;

namespace {

GameObject* BuildPanel(GameObject* parent)
{
    // Panel, list and spinner are built first and then linked through the panel's fields; the
    // panel has no other way here to learn of its grid.
    auto* root = TemplateParts::Stretch(kPanel, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor({ 0.97f, 0.97f, 0.97f, 1 });
    auto* panel = root->AddComponent<RecommendListPanel>();
    auto* grid = GridTemplate::BuildList<RecommendImageListView>(root, "RecommendList");
    grid->itemPrefabName = kRow;
    grid->lastItemPrefabName = kLastRow;
    panel->mainImageListView = grid;
    panel->loading = GridTemplate::BuildSpinner(root);
    return root;
}

// The odd last picture, in the left column as it would be on a full row.
GameObject* BuildLastRow(GameObject* parent)
{
    auto* row = GameObject::CreateUI(kLastRow, parent);
    auto* rect = row->GetRectTransform();
    rect->SetAnchorMin({ 0, 1 });
    rect->SetAnchorMax({ 1, 1 });
    // Both anchors lie on the parent's top edge and span its width, so a width delta of 0 means as
    // wide as the parent, and the height is exactly kRowHeight.
    rect->SetSizeDelta({ 0, kRowHeight });
    auto* view = row->AddComponent<BaseRowItemView>();
    // The cell ends at half the row's width, so a row 1000 wide gives it 500. The list holds this
    // one cell and no empty second one.
    view->mItemList.emplace_back(PictureCellTemplate::Build<RecommendItemView>(row, "Cell0", { 0, 0 }, { 0.5f, 1 }));
    return row;
}

GameObject* BuildOldPage(GameObject* parent)
{
    auto* root = TemplateParts::Stretch(kOldPage, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor({ 0.97f, 0.97f, 0.97f, 1 });
    auto* page = root->AddComponent<RecommendContent>();
    auto* list = GridTemplate::BuildList<RecommendListView>(root, "RecommendList");
    list->itemPrefabName = kOldRow;
    page->recommendListView = list;
    page->loadingTransform = GridTemplate::BuildSpinner(root)->GetGameObject();
    return root;
}

}

void Register(Engine& engine)
{
    auto add
        = [&](const char* name, GridTemplate::Builder builder) { GridTemplate::RegisterOnce(engine, name, builder); };
    add(kPanel, BuildPanel);
    add(kRow, [](GameObject* parent) {
        return PictureCellTemplate::BuildRow<RecommendItemView>(parent, kRow, kRowHeight, 2);
    });
    add(kLastRow, BuildLastRow);
    add(kOldPage, BuildOldPage);
    // One cell a row here, against two in kRow, with the same cell view in both.
    add(kOldRow, [](GameObject* parent) {
        return PictureCellTemplate::BuildRow<RecommendItemView>(parent, kOldRow, kOldRowHeight, 1);
    });
}

}
