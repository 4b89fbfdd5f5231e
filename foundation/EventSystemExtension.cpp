/*
 * Raycasts the current event system at a screen point and searches the hits.
 */
#include "foundation/EventSystemExtension.h"

#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace BaseFramework {

bool EventSystemExtension::IsPointerOverUIObject(engine::Vector2 position, const engine::GameObject* uiObject)
{
    auto* system = engine::ui::EventSystem::GetCurrent();
    if (!system)
        return false;
    auto hits = system->RaycastAll(position);
    if (!uiObject)
        return !hits.empty();
    // Only the object itself matches: a hit on one of its children does not count.
    return std::any_of(hits.begin(), hits.end(), [uiObject](const auto& hit) { return hit.gameObject == uiObject; });
}

}
