#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

#include <memory>

namespace Base::View::Button {

// A button that grows while pressed and wobbles back when released, on unscaled time.
class JellyButton : public engine::Component,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
public:
    float pointDownScale = 1.1f;
    float pointDownScaleTime = 0.13f; // seconds
    float time = 0.1f; // seconds, the first wobble step
    float decreaseTime = 0.01f; // each later step is this much shorter
    float shrink = 0.8f;
    float increaseShrink = 0.1f;
    float expand = 1.05f;
    float decreaseExpand = 0.03f;
    engine::ui::UiEvent<> onPointDownEvent; // at the press
    engine::ui::UiEvent<> onPointUpEvent; // once the release wobble has ended

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

protected:
    void Awake() override { _originScale = GetTransform()->GetLocalScale(); }

private:
    void Play(std::shared_ptr<engine::Tween> tween);

    engine::Vector3 _originScale { 1, 1, 1 };
    std::shared_ptr<engine::Tween> _tween;
};

}
