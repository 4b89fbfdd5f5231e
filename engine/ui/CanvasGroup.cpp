/*
 * Works out what the enabled groups on an object and its ancestors add up to. One upward walk
 * serves the three queries, each passing a visitor that returns false to stop early. Nothing is
 * cached, so a change to a group shows in the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

namespace {
// Calls `visit` for each enabled group from `object` upwards, until one ignores its parents.
template <typename F> void ForEachGroup(const GameObject* object, F visit)
{
    for (; object; object = object->GetParent()) {
        for (auto* group : object->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled())
                continue;
            if (!visit(*group))
                return;
            // Tested after the visit, so the group that ignores its parents still counts itself.
            // Any later group on the same object is skipped as well.
            if (group->GetIgnoreParentGroups())
                return;
        }
    }
}
}

float CanvasGroup::GetEffectiveAlpha(const GameObject* object)
{
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Two nested groups at 0.5 give 0.25. If the inner one ignores its parents, the result
        // stays 0.5.
        alpha *= group._alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object)
{
    bool allowed = true;
    // The assignment is also the return value, so the first group that forbids ends the walk. An
    // object without groups is allowed.
    ForEachGroup(object, [&](const CanvasGroup& group) { return allowed = group._interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object)
{
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return allowed = group._blocksRaycasts; });
    return allowed;
}

}
