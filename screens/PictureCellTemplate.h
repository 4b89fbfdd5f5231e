#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "foundation/ArtParts.h"
#include "screens/BaseRowItemView.h"
#include "screens/TemplateParts.h"

// Builders of the picture cells and grid rows that the home pages' templates register: a cell's
// margin is bound to OnItemBgClick, the frame of its picture to OnItemClick, and each mark it knows is a
// small round badge with its icon that lets taps through.
namespace PictureCellTemplate {

// A badge in the corner `anchor` of `cell`: a disc of `color` with `icon` in white on it (a bare
// icon in `color` when `disc` is false), hidden.
inline engine::GameObject* Mark(const char* name, engine::GameObject* cell, engine::Vector2 anchor, engine::Color color,
    char32_t icon, bool disc = true, float size = 64)
{
    const float inset = size / 2 + 14;
    auto* rect = TemplateParts::Box(
        name, cell, anchor, { anchor.x < 0.5f ? inset : -inset, anchor.y < 0.5f ? inset : -inset }, { size, size });
    auto* object = rect->GetGameObject();
    if (disc)
        ArtParts::AddDisc(object, color)->SetRaycastTarget(false);
    ArtParts::AddIcon(TemplateParts::Stretch("Icon", object)->GetGameObject(), icon,
        static_cast<int>(size * (disc ? 0.62f : 1.0f)), disc ? ArtParts::Palette::White : color);
    object->SetActive(false);
    return object;
}

// The mark shown while a picture loads: a ring in the middle of the cell.
inline engine::GameObject* LoadingMark(engine::GameObject* cell)
{
    auto* rect = TemplateParts::Box("Loading", cell, { 0.5f, 0.5f }, { 0, 0 }, { 72, 72 });
    auto* image = rect->GetGameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite(ArtParts::Spinner());
    image->SetColor(ArtParts::Palette::Track);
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
    // A white card with rounded corners and a faint edge round it.
    TemplateParts::AddRoundedButton(object, Color { 0.90f, 0.90f, 0.92f, 1 }, 26, [cell = engine::Handle(cell)] {
        if (cell)
            cell->OnItemBgClick();
    });
    // The picture hides while it loads, so the tap target is the frame around it.
    auto* frame = TemplateParts::Stretch("Frame", object);
    frame->SetSizeDelta({ -4, -4 });
    TemplateParts::AddRoundedButton(frame->GetGameObject(), Color::White(), 24, [cell = engine::Handle(cell)] {
        if (cell)
            cell->OnItemClick();
    });
    auto* picture = TemplateParts::Stretch("Image", frame->GetGameObject());
    picture->SetSizeDelta({ -24, -24 });
    cell->image = picture->GetGameObject()->template AddComponent<engine::ui::RawImage>();
    cell->image->SetRaycastTarget(false);
    namespace Icon = ArtParts::Icon;
    if constexpr (requires { cell->newImage; })
        cell->newImage = Mark("New", object, { 0, 1 }, ArtParts::Palette::Accent, Icon::New, false, 76);
    if constexpr (requires { cell->specialImage; })
        cell->specialImage = Mark("Special", object, { 0, 0 }, Color { 0.58f, 0.40f, 0.93f, 1 }, Icon::Special);
    // A locked picture opens after a rewarded video.
    if constexpr (requires { cell->rewardAd; })
        cell->rewardAd = Mark("Reward", object, { 1, 0 }, Color { 0.20f, 0.21f, 0.26f, 0.85f }, Icon::Rewarded);
    if constexpr (requires { cell->forYourImage; })
        cell->forYourImage = Mark("ForYou", object, { 1, 1 }, ArtParts::Palette::Secondary, Icon::ForYou);
    if constexpr (requires { cell->finishImage; })
        cell->finishImage = Mark("Finish", object, { 1, 0 }, ArtParts::Palette::Green, Icon::Check);
    if constexpr (requires { cell->loadingTransform; })
        cell->loadingTransform = LoadingMark(object);
    if constexpr (requires { cell->loadFailedTransform; })
        cell->loadFailedTransform
            = Mark("LoadFailed", object, { 0.5f, 0.5f }, ArtParts::Palette::Track, Icon::Broken, false, 96);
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
