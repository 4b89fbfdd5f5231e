#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Logic::ColorLib::UI {

// The base of pop-up dialogs: the body grows from nothing while the dimmed background fades in,
// and the reverse on closing. Both play on unscaled time, so a paused game still animates.
class BaseShowAniObject : public engine::Component {
public:
    engine::Handle<engine::Transform> contentTransform;
    engine::Handle<engine::ui::Image> bgImage;
    float openAnimationTime = 0.5f; // seconds
    float closeAnimationTime = 0.25f; // seconds
    float bgNormalAlpha = 0.5f;

    // Sets the body's scale to zero at once, then scales it to its resting scale (back-out) and
    // fades the background in.
    std::shared_ptr<engine::Sequence> GetOpenAnimation();
    std::shared_ptr<engine::Sequence> GetCloseAnimation();
    // Plays the close animation, then Closed().
    void OnClose();

protected:
    // Subclasses that override this call the base first.
    void OnEnable() override;
    // Subclasses hide or destroy the dialog here.
    virtual void Closed() { }

private:
    void Play(std::shared_ptr<engine::Sequence> animation);

    static constexpr engine::Vector3 kNotTaken { 0, 0, -1 };
    engine::Vector3 _originalScale = kNotTaken; // the body's scale when first shown
    std::shared_ptr<engine::Sequence> _animation;
};

}
