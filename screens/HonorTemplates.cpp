#include "screens/HonorTemplates.h"

#include "engine/core/Engine.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "foundation/EventManager.h"
#include "screens/HonorClaim.h"
#include "screens/HonorEntry.h"
#include "screens/HonorTips.h"
#include "screens/ReachProgress.h"
#include "screens/TemplateParts.h"
#include "services/HomeEvents.h"

namespace Logic::Scripts::V2::Honor::HonorTemplates {

using namespace engine;
using namespace TemplateParts;

namespace {

constexpr Vector2 kBodySize { 860, 900 };
constexpr Color kBodyColor { 1, 1, 1, 1 };
constexpr Color kButtonColor { 0.35f, 0.65f, 0.95f, 1 };
constexpr Color kCloseColor { 0.8f, 0.8f, 0.8f, 1 };

std::shared_ptr<Sprite> SolidSprite(Color32 color) { return Sprite::Create(Texture2D::FromPixels(1, 1, { color })); }

// The dimmed background, the body and its close button; the pop-up starts hidden.
GameObject* BuildPopUp(::Logic::ColorLib::UI::BaseShowAniObject* popUp)
{
    auto* root = popUp->GetGameObject();
    auto* bg = Stretch("Bg", root)->GetGameObject()->AddComponent<ui::Image>();
    bg->SetColor({ 0, 0, 0, 0 });
    popUp->bgImage = bg;
    auto* body = Box("Content", root, { 0.5f, 0.5f }, { 0, 0 }, kBodySize)->GetGameObject();
    body->AddComponent<ui::Image>()->SetColor(kBodyColor);
    popUp->contentTransform = body->GetTransform();
    return body;
}

template <typename PopUp> PopUp* NewPopUp(const char* name, GameObject* parent)
{
    auto* root = Stretch(name, parent)->GetGameObject();
    root->SetActive(false);
    return root->AddComponent<PopUp>();
}

}

void Register()
{
    auto& engine = Engine::Current();
    if (!engine.HasTemplate(kDotItem))
        engine.RegisterTemplate(kDotItem, BuildDotItem);
}

HonorClaim* BuildHonorClaim(GameObject* parent)
{
    auto* claim = NewPopUp<HonorClaim>("HonorClaim", parent);
    auto* body = BuildPopUp(claim);
    claim->honorIcon
        = Box("Icon", body, { 0.5f, 1 }, { 0, -200 }, { 240, 240 })->GetGameObject()->AddComponent<ui::Image>();
    claim->currentLevelText
        = AddText(Box("Current", body, { 0.5f, 0.5f }, { 0, 0 }, { 760, 80 })->GetGameObject(), "", 44);
    auto* next = Box("Next", body, { 0.5f, 0.5f }, { 0, -100 }, { 760, 80 })->GetGameObject();
    claim->nextTransform = next->GetTransform();
    claim->nextLevelText = AddText(Stretch("Text", next)->GetGameObject(), "", 36);
    const Handle<HonorClaim> self(claim);
    AddButton(Box("Claim", body, { 0.5f, 0 }, { -180, 110 }, { 300, 120 })->GetGameObject(), kButtonColor, [self] {
        if (self)
            self->OnClaim();
    });
    AddButton(Box("Share", body, { 0.5f, 0 }, { 180, 110 }, { 300, 120 })->GetGameObject(), kButtonColor, [self] {
        if (self)
            self->OnShare();
    });
    AddButton(Box("Close", body, { 1, 1 }, { -50, -50 }, { 80, 80 })->GetGameObject(), kCloseColor, [self] {
        if (self)
            self->OnClose();
    });
    // The mark that brands the shared screenshot, over the whole body.
    auto* mask = Stretch("WaterMask", body)->GetGameObject();
    mask->AddComponent<ui::Image>()->SetColor({ 1, 1, 1, 0.25f });
    mask->GetComponent<ui::Image>()->SetRaycastTarget(false);
    mask->SetActive(false);
    claim->waterMask = mask;
    return claim;
}

HonorTips* BuildHonorTips(GameObject* parent)
{
    auto* tips = NewPopUp<HonorTips>("HonorTips", parent);
    auto* body = BuildPopUp(tips);
    tips->honorIcon
        = Box("Icon", body, { 0.5f, 1 }, { 0, -200 }, { 240, 240 })->GetGameObject()->AddComponent<ui::Image>();
    tips->descText = AddText(Box("Desc", body, { 0.5f, 0.5f }, { 0, -20 }, { 760, 160 })->GetGameObject(), "", 44);
    const Handle<HonorTips> self(tips);
    auto* button = Box("Button", body, { 0.5f, 0 }, { 0, 110 }, { 420, 120 })->GetGameObject();
    AddButton(button, kButtonColor, [self] {
        if (self)
            self->OnContinue();
    });
    tips->btnText = AddText(Stretch("Text", button)->GetGameObject(), "", 48);
    AddButton(Box("Close", body, { 1, 1 }, { -50, -50 }, { 80, 80 })->GetGameObject(), kCloseColor, [self] {
        if (self)
            self->OnCloseClick();
    });
    return tips;
}

HonorEntry* BuildHonorEntry(GameObject* parent, Vector2 anchor, Vector2 position)
{
    auto* button = Box("HonorEntry", parent, anchor, position, { 120, 120 })->GetGameObject();
    AddButton(button, kButtonColor, [] {
        BaseFramework::EventManager::Instance()->DispatchEvent(::Logic::Scripts::Home::Event::HonorClickEvent {});
    });
    auto* entry = button->AddComponent<HonorEntry>();
    auto* dot = Box("RedDot", button, { 1, 1 }, { -15, -15 }, { 30, 30 })->GetGameObject();
    dot->AddComponent<ui::Image>()->SetColor({ 0.9f, 0.15f, 0.1f, 1 });
    entry->noticeRedImg = dot;
    return entry;
}

GameObject* BuildDotItem(GameObject* parent)
{
    auto* object = GameObject::CreateUI(kDotItem, parent);
    object->GetRectTransform()->SetSizeDelta({ 24, 24 });
    auto* dot = object->AddComponent<DotItem>();
    dot->sprites = { SolidSprite({ 200, 200, 200, 255 }), SolidSprite({ 250, 190, 40, 255 }) };
    dot->image = object->AddComponent<ui::Image>();
    return object;
}

}
