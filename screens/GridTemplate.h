#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "foundation/ArtParts.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/Loading.h"
#include "foundation/BaseScrollRect.h"
#include "screens/TemplateParts.h"

#include <functional>

// Pieces of the home pages' list templates.
namespace GridTemplate {

using Builder = std::function<engine::GameObject*(engine::GameObject*)>;

// Registers `builder` under `name` unless a template of that name exists.
inline void RegisterOnce(engine::Engine& engine, const char* name, Builder builder)
{
    if (!engine.HasTemplate(name))
        engine.RegisterTemplate(name, std::move(builder));
}

// A vertical list covering its parent below `top` units, on a BaseScrollRect with its bar (the
// scroll view watches a bar on each axis it scrolls), with the view component `View` on it.
template <typename View> View* BuildList(engine::GameObject* parent, const char* name, float top = 0)
{
    using namespace engine;
    auto* object = TemplateParts::Stretch(name, parent);
    object->SetOffsetMax({ 0, -top });
    object->GetGameObject()->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0 });
    auto* content = TemplateParts::Stretch("Content", object->GetGameObject());
    content->SetAnchorMin({ 0, 1 });
    auto* bar = TemplateParts::Stretch("Scrollbar", object->GetGameObject());
    bar->SetAnchorMin({ 1, 0 });
    bar->SetSizeDelta({ 12, 0 });
    bar->SetAnchoredPosition({ -6, 0 });
    auto* scrollbar = bar->GetGameObject()->AddComponent<ui::Scrollbar>();
    scrollbar->SetDirection(ui::Scrollbar::Direction::BottomToTop);
    auto* scroll = object->GetGameObject()->AddComponent<BaseScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetVerticalScrollbar(scrollbar);
    auto* view = object->GetGameObject()->AddComponent<View>();
    view->loopList = object->GetGameObject()->AddComponent<ui::RecyclingListView>();
    return view;
}

// A turning spinner at the centre of `parent`, hidden.
inline ImageLoading* BuildSpinner(engine::GameObject* parent, const char* name = "Loading")
{
    auto* rect = TemplateParts::Box(name, parent, { 0.5f, 0.5f }, { 0, 0 }, { 120, 120 });
    auto* object = rect->GetGameObject();
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite(ArtParts::Spinner());
    image->SetColor(ArtParts::Palette::Accent);
    image->SetRaycastTarget(false);
    auto* spinner = object->AddComponent<ImageLoading>();
    spinner->loadingTransform = rect;
    object->SetActive(false);
    return spinner;
}

}
