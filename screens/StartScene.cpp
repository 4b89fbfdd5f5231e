/*
 * Builds the first scene in code: seven objects with one service component each, then a canvas
 * holding the start screen. Registration hands the engine a callback, and the objects are made
 * when that callback runs. The services go in before the screen, and the `Splash` component
 * attached to the page carries the start-up on from there.
 */
#include "screens/StartScene.h"

#include "ads/placements/GameAdManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/EventSystemManager.h"
#include "foundation/MessageManager.h"
#include "foundation/SoundManager.h"
#include "screens/GameManager.h"
#include "screens/HomeScene.h"
#include "screens/Splash.h"
#include "screens/TemplateParts.h"
#include "services/AbTestManager.h"
#include "services/FirebaseInit.h"

namespace StartScene {

namespace {

using engine::GameObject;
namespace ui = engine::ui;

constexpr engine::Vector2 kReference { 1080, 1920 };

// One object per service; each keeps itself across scene loads.
template <typename T> void Place(const char* name) { GameObject::Create(name)->AddComponent<T>(); }

void BuildStartScreen()
{
    auto* canvas = GameObject::CreateUI("Canvas");
    TemplateParts::WidthScaledCanvas(canvas, kReference);

    auto* screen = TemplateParts::Stretch("Splash", canvas)->GetGameObject();
    screen->AddComponent<ui::Image>()->SetColor(engine::Color::White());
    // Added ahead of `Splash`, so the group is already on the object when that component is
    // attached.
    screen->AddComponent<ui::CanvasGroup>();
    auto* splash = screen->AddComponent<Logic::Scripts::Splash>();

    // The icon: a rounded tile of four coloured quarters, the game's palette at a glance.
    auto* icon = TemplateParts::Box("Icon", screen, { 0.5f, 0.5f }, { 0, 120 }, { 360, 360 })->GetGameObject();
    icon->AddComponent<ui::Image>()->SetColor({ 0.97f, 0.95f, 0.92f, 1 });
    const engine::Color quarters[] = { { 0.95f, 0.35f, 0.45f, 1 }, { 0.98f, 0.75f, 0.25f, 1 },
        { 0.30f, 0.70f, 0.55f, 1 }, { 0.30f, 0.55f, 0.90f, 1 } };
    for (int i = 0; i < 4; ++i) {
        // Even indices go left and the first two go up: 0 is top left, 3 bottom right. A 150-unit
        // tile centred 80 from the middle spans 5 to 155, which leaves a 10-unit gap between tiles
        // and 25 to the icon's edge.
        const engine::Vector2 at { i % 2 == 0 ? -80.0f : 80.0f, i < 2 ? 80.0f : -80.0f };
        TemplateParts::Box("Quarter", icon, { 0.5f, 0.5f }, at, { 150, 150 })
            ->GetGameObject()
            ->AddComponent<ui::Image>()
            ->SetColor(quarters[i]);
    }
    auto* title = TemplateParts::Box("Title", screen, { 0.5f, 0.5f }, { 0, -180 }, { 900, 120 })->GetGameObject();
    TemplateParts::AddText(title, "Colour by number", 72)->SetColor({ 0.25f, 0.25f, 0.3f, 1 });
    // Set after the component is attached, so `Splash` cannot use this handle while it is being
    // added.
    splash->iconTransform = icon->GetTransform();
}

void BuildStartScene()
{
    // The game manager first: it starts the services the others use as they wake.
    Place<GameManager>("GameManager");
    Place<GameAdManager>("GameAdManager");
    Place<AbTestManager>("AbTestManager");
    Place<EventSystemManager>("EventSystemManager");
    Place<MessageManager>("MessageManager");
    Place<Logic::Scripts::Manger::SoundManager>("SoundManager");
    Place<Firebase::FirebaseInit>("FirebaseInit");
    BuildStartScreen();
}

}

void RegisterStartScene(engine::Engine& engine)
{
    // Registered together, so the start screen can switch to the home scene by name.
    HomeScene::RegisterHomeScene(engine);
    engine.RegisterScene(kName, [](engine::Scene&) { BuildStartScene(); });
}

}
