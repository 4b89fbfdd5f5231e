/*
 * Builds the carousel's object tree in code and registers its parts as named templates. Register
 * maps each name to a builder; BuildBannerView then creates the scrolling list and the dots, and
 * hands both to the manager component. The list knows its rows by template name alone, so the
 * names registered, added to the list and used as the fallback row must agree. BannerItemView
 * fills the rows with content later.
 */
#include "screens/BannerTemplates.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ArtParts.h"
#include "screens/BannerItemView.h"
#include "screens/BannerListView.h"
#include "screens/BannerManager.h"
#include "screens/Indicator.h"
#include "screens/TemplateParts.h"

namespace BannerTemplates {

using namespace engine;
using namespace TemplateParts;
using Logic::Scripts::UI::Banner::BannerItemView;
using Logic::Scripts::UI::Banner::BannerListView;
using Logic::Scripts::UI::Banner::Indicator;
using Logic::Scripts::UI::Banner::IndicatorItem;

namespace {

constexpr const char* kBaseRow = "ItemBaseImgView";
constexpr const char* kRemoveAdRow = "ItemRemoveAdView";
constexpr const char* kPlayPaintRow = "ItemPlayPaintView";

// A page of the carousel; the daily picture's page adds a second line and the picture.
GameObject* BuildRow(GameObject* parent, const char* name, Color tint, bool withPicture)
{
    auto* row = GameObject::CreateUI(name, parent);
    auto* rect = row->GetRectTransform();
    // Anchored to the parent's left edge over its full height: the width is a fixed page, and the
    // 0 in the size delta adds nothing to the parent's height.
    rect->SetAnchorMin({ 0, 0 });
    rect->SetAnchorMax({ 0, 1 });
    rect->SetSizeDelta({ kPageWidth, 0 });
    auto* view = row->AddComponent<BannerItemView>();
    // The button's own graphic is fully transparent and is there to receive taps. The lambda holds
    // a handle, so a tap after the view is gone does nothing.
    AddButton(row, Color { 0, 0, 0, 0 }, [view = Handle(view)] {
        if (view)
            view->OnItemClick();
    });
    // The tint shows where the packaged background is missing.
    auto* frame = Stretch("Frame", row);
    // On stretched anchors the size delta is added to the parent's size, so a 1080 wide row gets a
    // 1048 wide frame.
    frame->SetSizeDelta({ -32, -16 });
    auto* tinted = ArtParts::AddRounded(frame->GetGameObject(), tint, 32);
    // The frame, background and picture lie over the row, so they are taken out of hit testing to
    // let taps reach its button.
    tinted->SetRaycastTarget(false);
    view->bgImage = Stretch("Bg", frame->GetGameObject())->GetGameObject()->AddComponent<ui::RawImage>();
    view->bgImage->SetRaycastTarget(false);
    // With a second line the title moves up 50 and that line sits 50 below the middle; alone, the
    // title is centred vertically.
    auto* title = Box("Text", row, { 0, 0.5f }, { 340, withPicture ? 50.0f : 0.0f }, { 560, 90 });
    view->text = AddText(title->GetGameObject(), "", 56);
    // Rows without a picture leave subText and paintImage unset, which BannerItemView::InitUi
    // tests for before using them.
    if (!withPicture)
        return row;
    auto* sub = Box("SubText", row, { 0, 0.5f }, { 340, -50 }, { 560, 70 });
    view->subText = AddText(sub->GetGameObject(), "", 40);
    auto* picture = Box("PaintImage", row, { 1, 0.5f }, { -200, 0 }, { 300, 300 });
    view->paintImage = picture->GetGameObject()->AddComponent<ui::RawImage>();
    view->paintImage->SetRaycastTarget(false);
    return row;
}

GameObject* BuildDot(GameObject* parent)
{
    auto* dot = GameObject::CreateUI(kIndicatorItem, parent);
    dot->GetRectTransform()->SetSizeDelta({ 18, 18 });
    auto* item = dot->AddComponent<IndicatorItem>();
    item->image = dot->AddComponent<ui::Image>();
    item->image->SetRaycastTarget(false);
    // The order matters: index 0 is the faint disc that a new dot starts with, index 1 the accent
    // one.
    item->sprites = { ArtParts::Disc({ 0.18f, 0.19f, 0.23f, 0.22f }), ArtParts::Disc(ArtParts::Palette::Accent) };
    item->image->SetSprite(item->sprites[0]);
    return dot;
}

}

void Register()
{
    auto& engine = Engine::Current();
    // Names already present are skipped, so Register can run repeatedly and a template registered
    // earlier under the same name stays in place.
    auto add = [&](const char* name, std::function<GameObject*(GameObject*)> build) {
        if (!engine.HasTemplate(name))
            engine.RegisterTemplate(name, std::move(build));
    };
    add(kBaseRow, [](GameObject* parent) { return BuildRow(parent, kBaseRow, { 1, 0.85f, 0.6f, 1 }, false); });
    add(kRemoveAdRow, [](GameObject* parent) {
        return BuildRow(parent, kRemoveAdRow, { 0.8f, 0.8f, 0.8f, 1 }, false);
    });
    add(kPlayPaintRow, [](GameObject* parent) { return BuildRow(parent, kPlayPaintRow, { 0.6f, 0.85f, 1, 1 }, true); });
    add(kIndicatorItem, BuildDot);
    add(kBannerView, BuildBannerView);
}

GameObject* BuildBannerView(GameObject* parent)
{
    // Makes the row and dot templates available even when the carousel is built directly. When it
    // is built through its own template, this second call adds nothing.
    Register();
    auto* root = Stretch(kBannerView, parent)->GetGameObject();
    auto* manager = root->AddComponent<Logic::Scripts::V2::Banner::BannerManager>();

    auto* viewport = Stretch("List", root)->GetGameObject();
    AddHorizontalScroll(viewport);
    auto* list = viewport->AddComponent<ui::RecyclingListView>();
    list->SetArrangement(ui::ListArrangement::LeftToRight);
    list->SetItemSnapEnabled(true);
    for (const char* name : { kBaseRow, kRemoveAdRow, kPlayPaintRow })
        list->AddItemTemplate({ name, 0 });
    auto* banners = viewport->AddComponent<BannerListView>();
    banners->loopList = list;
    // The plain row doubles as the fallback for records whose type has no row of its own, and
    // below as the template whose width counts as one page.
    banners->itemPrefabName = kBaseRow;
    banners->itemPrefabConfData = { kBaseRow, 0 };
    manager->bannerListView = banners;

    auto* dots = Box("Indicator", root, { 0.5f, 0 }, { 0, 30 }, { 200, 30 })->GetGameObject();
    auto* indicator = dots->AddComponent<Indicator>();
    indicator->indicatorPrefab = kIndicatorItem;
    manager->indicator = indicator;
    return root;
}

}
