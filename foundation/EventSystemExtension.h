#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace BaseFramework {

class EventSystemExtension {
public:
    // Whether the UI takes a pointer at this screen position: anything at all for a null
    // `uiObject`, else that object. False without an event system.
    static bool IsPointerOverUIObject(engine::Vector2 position, const engine::GameObject* uiObject = nullptr);
};

}
