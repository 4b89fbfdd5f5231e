#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Forward.h"

namespace engine::ui {

// Base of the controls a player works: it answers only while interactable, itself and through
// every canvas group above it.
class Selectable : public Component {
public:
    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsInteractable() const;

protected:
    Selectable() = default;

private:
    bool _interactable = true;
};

}
