#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <memory>
#include <vector>

namespace engine::ui {

// Turns touches into pointer events on the UI: down, up and click on what the finger hit, and
// begin-drag, drag and end-drag once it moved `pixelDragThreshold` pixels from where it went
// down. A drag ends the chance of a click. All UI input stops while this component's object is
// inactive; pointers held at that moment get their up and end-drag events.
class EventSystem : public Component {
public:
    struct RaycastResult {
        GameObject* gameObject = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };

    // The event system that handles input: the first one enabled that is still enabled.
    static EventSystem* GetCurrent();

    int GetPixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels < 0 ? 0 : pixels; }

    // Everything under a screen point that takes pointer events, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    // The nearest object from `object` upwards with an enabled component implementing I.
    template <typename I> static GameObject* GetEventHandler(GameObject* object)
    {
        for (; object; object = object->GetParent())
            if (FindHandler<I>(object))
                return object;
        return nullptr;
    }
    // Calls `call` on every enabled component of `object` implementing I; false when there was none.
    template <typename I, typename F> static bool Execute(GameObject* object, F call)
    {
        if (!object)
            return false;
        std::vector<Handle<Component>> targets;
        for (const auto& component : object->GetAllComponents())
            if (dynamic_cast<I*>(component.get()) && component->IsActiveAndEnabled())
                targets.emplace_back(component.get());
        for (auto& target : targets)
            if (auto* alive = target.Get(); alive && alive->IsActiveAndEnabled())
                call(*dynamic_cast<I*>(alive));
        return !targets.empty();
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <typename I> static bool FindHandler(GameObject* object)
    {
        for (const auto& component : object->GetAllComponents())
            if (dynamic_cast<I*>(component.get()) && component->IsActiveAndEnabled())
                return true;
        return false;
    }
    // One pointer while it is down. Shared, so that a handler that switches input off (and so
    // releases every pointer) does not pull the pointer from under the code handling it.
    struct Pointer {
        PointerEventData data;
        bool released = false;
    };
    void Press(Pointer& pointer);
    void Move(Pointer& pointer);
    void Release(Pointer& pointer, bool canceled);
    GameObject* RaycastTop(Vector2 screenPoint, Camera** camera) const;

    int _pixelDragThreshold = 10;
    std::map<int, std::shared_ptr<Pointer>> _pointers; // by finger id, while down
};

}
