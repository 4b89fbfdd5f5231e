/*
 * Looks for a pending destruction on an object and then up its chain of parents.
 */
#include "foundation/ExtensionReceiver.h"

#include "engine/core/GameObject.h"

namespace BaseFramework::ExtensionReceiver {

bool IsGoing(const engine::Object& target)
{
    if (target.IsDestroyRequested())
        return true;
    // For a target that is neither scene object nor component this stays null and the loop is
    // skipped.
    const auto* object = dynamic_cast<const engine::GameObject*>(&target);
    if (const auto* component = dynamic_cast<const engine::Component*>(&target))
        object = component->GetGameObject();
    for (; object; object = object->GetParent())
        if (object->IsDestroyRequested())
            return true;
    return false;
}

}
