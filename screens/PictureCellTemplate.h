#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "screens/BaseRowItemView.h"
#include "screens/TemplateParts.h"

// Builders of the picture cells and grid rows that the home pages' templates register: a cell's
// margin is bound to OnItemBgClick, the frame of its picture to OnItemClick, and each mark it knows is a
// small badge that lets taps through.
namespace PictureCellTemplate {

inline engine::GameObject* Mark(const char* name, engine::GameObject* cell, engine::Vector2 anchor, engine::Color color)
{
    auto* rect = TemplateParts::Box(
        name, cell, anchor, { anchor.x < 0.5f ? 40.0f : -40.0f, anchor.y < 0.5f ? 40.0f : -40.0f }, { 56, 56 });
    auto* image = rect->GetGameObject()->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    rect->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

// A cell of type `Cell` covering `anchorMin`..`anchorMax` of its row, inset by `margin`.
template <typename Cell>
Cell* Build(
    engine::GameObject* row, const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax, float margin = 12)
{
    using engine::Color;
    auto* object = engine::GameObject::CreateUI(name, row);
    auto* rect = object->GetRectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta({ -2 * margin, -2 * margin });
    auto* cell = object->AddComponent<Cell>();
    TemplateParts::AddButton(object, Color { 0.93f, 0.93f, 0.93f, 1 }, [cell = engine::Handle(cell)] {
        if (cell)
            cell->OnItemBgClick();
    });
    // The picture hides while it loads, so the tap target is the frame around it.
    auto* frame = TemplateParts::Stretch("Frame", object);
    frame->SetSizeDelta({ -16, -16 });
    TemplateParts::AddButton(frame->GetGameObject(), Color::White(), [cell = engine::Handle(cell)] {
        if (cell)
            cell->OnItemClick();
    });
    auto* picture = TemplateParts::Stretch("Image", frame->GetGameObject());
    cell->image = picture->GetGameObject()->template AddComponent<engine::ui::RawImage>();
    cell->image->SetRaycastTarget(false);
    if constexpr (requires { cell->newImage; })
        cell->newImage = Mark("New", object, { 0, 1 }, { 1, 0.3f, 0.3f, 1 });
    if constexpr (requires { cell->specialImage; })
        cell->specialImage = Mark("Special", object, { 0, 0 }, { 0.6f, 0.3f, 1, 1 });
    if constexpr (requires { cell->rewardAd; })
        cell->rewardAd = Mark("Reward", object, { 1, 0 }, { 1, 0.8f, 0.1f, 1 });
    if constexpr (requires { cell->forYourImage; })
        cell->forYourImage = Mark("ForYou", object, { 1, 1 }, { 0.3f, 0.6f, 1, 1 });
    if constexpr (requires { cell->finishImage; })
        cell->finishImage = Mark("Finish", object, { 1, 0 }, { 0.2f, 0.8f, 0.3f, 1 });
    if constexpr (requires { cell->loadingTransform; })
        cell->loadingTransform = Mark("Loading", object, { 0.5f, 0.5f }, { 0.7f, 0.7f, 0.7f, 1 });
    if constexpr (requires { cell->loadFailedTransform; })
        cell->loadFailedTransform = Mark("LoadFailed", object, { 0.5f, 0.5f }, { 0.9f, 0.4f, 0.4f, 1 });
    return cell;
}

// A grid row `height` units tall holding `perRow` cells side by side.
template <typename Cell>
engine::GameObject* BuildRow(engine::GameObject* parent, const char* name, float height, int perRow)
{
    auto* row = engine::GameObject::CreateUI(name, parent);
    auto* rect = row->GetRectTransform();
    rect->SetAnchorMin({ 0, 1 });
    rect->SetAnchorMax({ 1, 1 });
    rect->SetSizeDelta({ 0, height });
    auto* view = row->AddComponent<Logic::Scripts::ListView::BaseRowItemView>();
    for (int c = 0; c < perRow; ++c) {
        const std::string cellName = "Cell" + std::to_string(c);
        const float left = static_cast<float>(c) / static_cast<float>(perRow);
        const float right = static_cast<float>(c + 1) / static_cast<float>(perRow);
        view->mItemList.push_back(Build<Cell>(row, cellName.c_str(), { left, 0 }, { right, 1 }));
    }
    return row;
}

}
