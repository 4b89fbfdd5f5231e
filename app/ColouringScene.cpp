#include "app/ColouringScene.h"

#include "colouring/ColorManager.h"
#include "colouring/FillColorMachine.h"
#include "colouring/NumberItemView.h"
#include "colouring/NumbersListView.h"
#include "colouring/PinchZoom.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/ProgressFillBar.h"

namespace app {

using namespace engine;
using Logic::ColorLib::View::NumberItemView;

namespace {

RectTransform* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    auto* rect = GameObject::CreateUI(name, parent)->GetRectTransform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Stretch(const char* name, GameObject* parent)
{
    auto* rect = GameObject::CreateUI(name, parent)->GetRectTransform();
    rect->SetAnchorMin({ 0, 0 });
    rect->SetAnchorMax({ 1, 1 });
    rect->SetSizeDelta({ 0, 0 });
    return rect;
}

// A cell: swatch (the button), number, progress ring and finished mark inside a content part
// that grows when selected.
GameObject* BuildCell(GameObject* parent, const char* name)
{
    auto* cell = GameObject::CreateUI(name, parent);
    cell->GetRectTransform()->SetSizeDelta(ColouringScene::kCellSize);
    auto* view = cell->AddComponent<NumberItemView>();
    view->canvasGroup = cell->AddComponent<ui::CanvasGroup>();
    auto* content = Stretch("Content", cell);
    view->contentTransform = Handle<Transform>(content);
    auto* swatch = Box("Swatch", content->GetGameObject(), { 0.5f, 0.5f }, { 0, 10 }, { 96, 96 });
    view->colorImg = swatch->GetGameObject()->AddComponent<ui::Image>();
    auto* button = swatch->GetGameObject()->AddComponent<ui::Button>();
    button->onClick.AddListener([view = Handle(view)] {
        if (view)
            view->OnClick();
    });
    auto* number = Stretch("Number", swatch->GetGameObject());
    auto* text = number->GetGameObject()->AddComponent<ui::Text>();
    text->SetFontSize(36);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    view->numberText = text;
    auto* bar = Box("ProgressBar", content->GetGameObject(), { 0.5f, 0 }, { 0, 16 }, { 96, 12 });
    auto* fill = Stretch("ProgressImg", bar->GetGameObject())->GetGameObject()->AddComponent<ui::Image>();
    fill->SetType(ui::Image::Type::Filled);
    fill->SetFillAmount(0);
    fill->SetColor({ 0.3f, 0.7f, 0.3f, 1 });
    auto* progress = bar->GetGameObject()->AddComponent<ProgressFillBar>();
    // Cells are reused for other numbers, so the bar must be able to go back.
    progress->canReduce = true;
    view->progressFillBar = progress;
    auto* finish = Box("Finish", swatch->GetGameObject(), { 0.5f, 0.5f }, { 0, 0 }, { 48, 48 });
    auto* mark = finish->GetGameObject()->AddComponent<ui::Image>();
    mark->SetType(ui::Image::Type::Filled);
    mark->SetFillMethod(ui::Image::FillMethod::Radial360);
    mark->SetFillAmount(0);
    view->finishImg = mark;
    finish->GetGameObject()->SetActive(false);
    return cell;
}

}

ColouringScene::ColouringScene(Engine& engine, GameObject* parent)
{
    if (!engine.HasTemplate("NumberItem"))
        engine.RegisterTemplate("NumberItem", [](GameObject* parent) { return BuildCell(parent, "NumberItem"); });

    const Vector2 pixels { static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight()) };
    root = GameObject::CreateUI("ColouringScreen", parent);
    // Laid out for a phone screen of kReferenceSize and scaled to fit the width, so the picture
    // and the strip keep their proportions on a smaller window.
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->SetScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReferenceSize);
    scaler->SetMatchWidthOrHeight(0);
    root->AddComponent<ui::Canvas>();
    const Vector2 screen = pixels / scaler->GetScaleFactor(pixels);

    colorView = Box("ColorView", root, { 0, 0 }, { screen.x / 2, kStripHeight + (screen.y - kStripHeight) / 2 },
        { screen.x, screen.y - kStripHeight })
                    ->GetGameObject();
    colorView->SetActive(false);
    // The paper behind the picture: open regions are transparent in the colour layer.
    colorView->AddComponent<ui::Image>()->SetColor(Color::White());
    auto* picture = Box("RawImage", colorView, { 0.5f, 0.5f }, { 0, 0 }, { 2048, 2048 });
    auto* edit = Box("EditImage", picture->GetGameObject(), { 0.5f, 0.5f }, { 0, 0 }, { 2048, 2048 });
    auto* line = Box("LineImage", picture->GetGameObject(), { 0.5f, 0.5f }, { 0, 0 }, { 2048, 2048 });
    auto* origin = Box("Origin", picture->GetGameObject(), { 0, 0 }, { 0, 0 }, { 0, 0 });
    machine = colorView->AddComponent<Logic::ColorLib::Machine::FillColorMachine>();
    machine->editImageView = edit->GetGameObject()->AddComponent<ui::RawImage>();
    machine->colorImageView = line->GetGameObject()->AddComponent<ui::RawImage>();
    pinch = picture->GetGameObject()->AddComponent<Logic::ColorLib::PinchZoom>();
    pinch->coordinateTransform = Handle<Transform>(origin);

    auto* panel = Box("NumberPanel", root, { 0, 0 }, { screen.x / 2, kStripHeight / 2 }, { screen.x, kStripHeight });
    panel->GetGameObject()->AddComponent<ui::Image>()->SetColor({ 0.95f, 0.95f, 0.95f, 1 });
    const Vector2 corners[4] = { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };
    for (int i = 0; i < 4; ++i) {
        auto name = "Bar" + std::to_string(i);
        pinch->areaVector[i]
            = Handle<Transform>(Box(name.c_str(), panel->GetGameObject(), corners[i], { 0, 0 }, { 0, 0 }));
    }
    auto* viewport = Stretch("NumbersList", panel->GetGameObject());
    viewport->GetGameObject()->AddComponent<ui::RectMask2D>();
    auto* scroll = viewport->GetGameObject()->AddComponent<ui::ScrollRect>();
    auto* content = GameObject::CreateUI("Content", viewport->GetGameObject())->GetRectTransform();
    content->SetAnchorMin({ 0, 0 });
    content->SetAnchorMax({ 0, 1 });
    content->SetSizeDelta({ 0, 0 });
    scroll->SetContent(content);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    list = viewport->GetGameObject()->AddComponent<ui::RecyclingListView>();
    list->SetArrangement(ui::ListArrangement::LeftToRight);
    list->AddItemTemplate({ "NumberItem", 0 });
    numbers = viewport->GetGameObject()->AddComponent<Logic::ColorLib::View::NumbersListView>();
    numbers->loopList = list;

    auto* ani = BuildCell(root, "AniItem");
    ani->SetActive(false);
    numbers->aniTransform = Handle<Transform>(ani->GetTransform());

    restoreButton = Box("RestoreButton", root, { 1, 1 }, { -60, -60 }, { 80, 80 })->GetGameObject();
    restoreButton->AddComponent<ui::Image>();
    restoreButton->AddComponent<ui::Button>()->onClick.AddListener([pinch = Handle(pinch)] {
        if (pinch)
            pinch->OnRestoreScale();
    });
    pinch->scaleRestoreTransform = Handle<GameObject>(restoreButton);
}

void ColouringScene::Show()
{
    auto filler = Logic::ColorLib::ColorManager::Instance()->ColorFiller;
    machine->SetUpColorImage();
    if (filler && filler->GetPdfTexture()) {
        const Vector2 size { static_cast<float>(filler->GetPdfTexture()->GetWidth()),
            static_cast<float>(filler->GetPdfTexture()->GetHeight()) };
        for (auto* view : { pinch->GetRectTransform(), machine->editImageView->GetRectTransform(),
                 machine->colorImageView->GetRectTransform() })
            view->SetSizeDelta(size);
    }
    if (filler)
        numbers->InitNumberList(filler->GetNotFillNumberBeans(), false);
    colorView->SetActive(true);
}

std::optional<Vector2> ColouringScene::LabelScreenPoint(int number) const
{
    const auto& filler = Logic::ColorLib::ColorManager::Instance()->ColorFiller;
    if (!filler)
        return std::nullopt;
    const Vector2 origin = pinch->CoordinateScreenPoint();
    const float k = pinch->GetZoom() * pinch->ScreenSizeScale();
    for (const auto& [region, centre] : filler->GetRegionNumberCenters())
        if (centre.Number == number)
            return Vector2 { origin.x + k * static_cast<float>(centre.Center.X) + 0.5f,
                origin.y - k * static_cast<float>(centre.Center.Y) - 0.5f };
    return std::nullopt;
}

}
