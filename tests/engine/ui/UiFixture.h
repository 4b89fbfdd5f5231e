#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace ui_test {

using namespace engine;
using namespace engine::ui;

// A 1080 x 1920 screen with an overlay canvas at one pixel per unit and an event system.
class UiFixture : public testing_support::EngineFixture {
protected:
    UiFixture()
    {
        Screen::SetSize(1080, 1920);
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        eventSystemObject = GameObject::Create("EventSystem");
        eventSystem = eventSystemObject->AddComponent<EventSystem>();
    }

    // A rectangle of `size` centred at `centre` (canvas units from the canvas's lower-left corner).
    static RectTransform* Box(const char* name, GameObject* parent, Vector2 centre, Vector2 size)
    {
        auto* rect = GameObject::CreateUI(name, parent)->GetRectTransform();
        rect->SetAnchorMin({ 0, 0 });
        rect->SetAnchorMax({ 0, 0 });
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return rect;
    }
    // A button with an image, which logs "click:<name>".
    Button* MakeButton(const char* name, GameObject* parent, Vector2 centre, Vector2 size = { 200, 100 })
    {
        auto* object = Box(name, parent, centre, size)->GetGameObject();
        object->AddComponent<ui::Image>();
        auto* button = object->AddComponent<Button>();
        button->onClick.AddListener([this, name = std::string(name)] { log.push_back("click:" + name); });
        return button;
    }
    GameObject* Root() const { return canvas->GetGameObject(); }

    Canvas* canvas = nullptr;
    GameObject* eventSystemObject = nullptr;
    EventSystem* eventSystem = nullptr;
    ScriptedTouches touches { GetEngine() };
    std::vector<std::string> log;
};

}
