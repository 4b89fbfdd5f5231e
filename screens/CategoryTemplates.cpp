#include "screens/CategoryTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/ArtParts.h"
#include "foundation/ChildScrollRect.h"
#include "foundation/ParentScrollRect.h"
#include "screens/Category.h"
#include "screens/CategoryContent.h"
#include "screens/CategoryItemListView.h"
#include "screens/CategoryItemView.h"
#include "screens/GridTemplate.h"
#include "screens/PictureCellTemplate.h"
#include "screens/TemplateParts.h"

namespace CategoryTemplates {

using namespace engine;
using Logic::Scripts::Home::Category::Item::CategoryItemListView;
using Logic::Scripts::Home::Category::Item::CategoryItemView;

namespace {

// A bar along the bottom or the right edge of `view`, for the scroll view to watch.
ui::Scrollbar* AddBar(GameObject* view, bool horizontal)
{
    // Both anchors lie on one edge, so the bar follows that edge's length and the size delta sets
    // its thickness: 8 units tall along the bottom, 12 wide along the right.
    auto* rect = TemplateParts::Stretch(horizontal ? "HorizontalScrollbar" : "Scrollbar", view);
    rect->SetAnchorMin(horizontal ? Vector2 { 0, 0 } : Vector2 { 1, 0 });
    rect->SetAnchorMax(horizontal ? Vector2 { 1, 0 } : Vector2 { 1, 1 });
    rect->SetSizeDelta(horizontal ? Vector2 { 0, 8 } : Vector2 { 12, 0 });
    auto* bar = rect->GetGameObject()->AddComponent<ui::Scrollbar>();
    if (!horizontal)
        bar->SetDirection(ui::Scrollbar::Direction::BottomToTop);
    return bar;
}

// A row: the title along the top with the more-pictures button at its right end, and below
// them a horizontal list of pictures `listHeight` tall that hands vertical drags on.
GameObject* BuildRow(GameObject* parent, const char* name, float listHeight)
{
    auto* root = GameObject::CreateUI(name, parent);
    auto* rect = root->GetRectTransform();
    rect->SetAnchorMin({ 0, 1 });
    rect->SetAnchorMax({ 1, 1 });
    rect->SetPivot({ 0.5f, 1 });
    rect->SetSizeDelta({ 0, kTitleHeight + listHeight });
    auto* row = root->AddComponent<Category>();

    auto* title = TemplateParts::Stretch("Title", root);
    title->SetAnchorMin({ 0, 1 });
    title->SetPivot({ 0.5f, 1 });
    title->SetSizeDelta({ -260, kTitleHeight });
    title->SetAnchoredPosition({ -130, 0 });
    auto* text = TemplateParts::AddText(title->GetGameObject(), "", 48);
    text->SetAlignment(ui::TextAnchor::MiddleLeft);
    row->nameText = text;

    auto* more = TemplateParts::Box("More", root, { 1, 1 }, { -130, -kTitleHeight / 2 }, { 220, 72 });
    TemplateParts::AddRoundedButton(more->GetGameObject(), ArtParts::Palette::AccentSoft, 36, [row = Handle(row)] {
        if (row)
            row->OnMoreClick();
    });
    auto* label = TemplateParts::Stretch("Label", more->GetGameObject());
    label->SetOffsetMax({ -40, 0 });
    TemplateParts::AddText(label->GetGameObject(), "More", 36)->SetColor(ArtParts::Palette::Accent);
    ArtParts::AddIcon(TemplateParts::Box("Icon", more->GetGameObject(), { 1, 0.5f }, { -44, 0 }, { 48, 48 })
                          ->GetGameObject(),
        ArtParts::Icon::More, 48, ArtParts::Palette::Accent);
    row->moreTransform = more->GetGameObject();

    auto* view = TemplateParts::Stretch("List", root);
    view->SetAnchorMax({ 1, 0 });
    view->SetPivot({ 0.5f, 0 });
    view->SetSizeDelta({ 0, listHeight });
    auto* viewObject = view->GetGameObject();
    viewObject->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0 });
    viewObject->AddComponent<ui::RectMask2D>();
    auto* content = TemplateParts::Stretch("Content", viewObject);
    content->SetAnchorMax({ 0, 1 });
    content->SetPivot({ 0, 0.5f });
    auto* scroll = viewObject->AddComponent<ChildScrollRect>();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    scroll->SetHorizontalScrollbar(AddBar(viewObject, true));
    auto* list = viewObject->AddComponent<ui::RecyclingListView>();
    list->SetArrangement(ui::ListArrangement::LeftToRight);
    auto* pictures = viewObject->AddComponent<CategoryItemListView>();
    pictures->loopList = list;
    pictures->itemPrefabName = kItem;
    row->categoryItemListView = pictures;
    row->childScrollRect = scroll;
    return root;
}

// One picture of a row, as wide as the tallest row's list is high.
GameObject* BuildItem(GameObject* parent)
{
    auto* root = GameObject::CreateUI(kItem, parent);
    auto* rect = root->GetRectTransform();
    rect->SetAnchorMin({ 0, 0 });
    rect->SetAnchorMax({ 0, 1 });
    // The width is 390 units (520 * 0.75) in both kinds of row. The height follows the list
    // through the anchors, so a cell is 520 tall in the first kind and 420 in the other.
    rect->SetSizeDelta({ kFirstListHeight * 0.75f, 0 });
    PictureCellTemplate::Build<CategoryItemView>(root, "Cell", { 0, 0 }, { 1, 1 });
    return root;
}

// A panel: the rows in a vertical scroll view over the whole panel, and the loading spinner.
template <typename Panel> GameObject* BuildPanel(GameObject* parent, const char* name)
{
    auto* root = TemplateParts::Stretch(name, parent)->GetGameObject();
    root->AddComponent<ui::Image>()->SetColor({ 0.97f, 0.97f, 0.97f, 1 });
    auto* view = TemplateParts::Stretch("Rows", root)->GetGameObject();
    view->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0 });
    view->AddComponent<ui::RectMask2D>();
    auto* content = TemplateParts::Stretch("Content", view);
    // Anchored to the top edge, so the content grows downwards as rows are added.
    content->SetAnchorMin({ 0, 1 });
    content->SetPivot({ 0.5f, 1 });
    auto* scroll = view->AddComponent<ParentScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVerticalScrollbar(AddBar(view, false));
    auto* panel = root->AddComponent<Panel>();
    panel->contentTransform = content;
    // Two names, because the first row uses the template with the taller list.
    panel->categoryPrefab = kFirstRow;
    panel->categoryPrefab2 = kRow;
    panel->parentScrollRect = scroll;
    // Built after the rows' view, so the spinner is drawn over the rows.
    panel->loadingTransform = GridTemplate::BuildSpinner(root)->GetGameObject();
    return root;
}

}

void Register(Engine& engine)
{
    auto add
        = [&](const char* name, GridTemplate::Builder builder) { GridTemplate::RegisterOnce(engine, name, builder); };
    // The order of these calls is free, since no builder here instantiates another template. They
    // must all have run before a panel creates its rows.
    add(kPanel, [](GameObject* parent) { return BuildPanel<CategoryContent>(parent, kPanel); });
    add(kPanel2, [](GameObject* parent) { return BuildPanel<CategoryContent2>(parent, kPanel2); });
    add(kFirstRow, [](GameObject* parent) { return BuildRow(parent, kFirstRow, kFirstListHeight); });
    add(kRow, [](GameObject* parent) { return BuildRow(parent, kRow, kListHeight); });
    add(kItem, BuildItem);
}

}
