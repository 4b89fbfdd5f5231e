#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Draws the graphic on its object in grey while the effect is enabled, and in its own colour
// again once it is disabled.
class GreyOutEffect : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color _original {};
    bool _applied = false;
};
