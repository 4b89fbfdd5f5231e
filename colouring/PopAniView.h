#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine::ui {
class CanvasGroup;
class Image;
}

namespace Logic::ColorLib::UI::Pop {

// One petal of the tap pop.
class PopItem : public engine::Component {
public:
    void SetColor(engine::Color32 color);

    engine::ui::Image* bgImage = nullptr;
};

// The small burst at the finger when a region fills: grows, holds, then grows further while
// fading out.
class PopAniView : public engine::Component {
public:
    void ShowPosition(engine::Vector3 position, engine::Color32 color);

    std::vector<PopItem*> items;
    engine::ui::CanvasGroup* canvasGroup = nullptr;
    float showDuration = 0.075f;
    float remainDuration = 0.05f;
    float hideDuration = 0.075f;

protected:
    void Awake() override;

private:
    engine::Transform* _transform = nullptr;
};

}
