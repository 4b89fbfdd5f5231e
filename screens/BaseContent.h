#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

// The base of the home scene's content panels: a panel with an optional loading indicator.
class BaseContent : public engine::Component {
public:
    void StartLoading(bool loading);

    engine::Handle<engine::GameObject> loadingTransform; // may be unset
};
