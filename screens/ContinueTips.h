#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/RawImage.h"
#include "foundation/MoveView.h"

#include <functional>
#include <memory>

namespace Logic::Scripts::Home::Base {
class ImageItemBean;
}

// The small tip on the home screen that offers, once, to continue the last picture the player
// coloured and did not finish: it slides in, stays 3 s, slides out; a tap opens the picture.
class ContinueTips : public MoveView {
public:
    static constexpr float kStaySeconds = 3;

    engine::Handle<engine::ui::RawImage> continueImage;

    // With the token, the last coloured picture is forgotten as the slide starts, so the tip
    // shows once; when the slide-in ends, `finish` runs and the tip slides out after 3 s.
    void PlayIn(float customDelay = 0, std::function<void()> finish = nullptr,
        engine::Ease ease = engine::Ease::OutQuad) override;
    // Bound to the tip: slides out, then opens the picture like a list tap.
    void OnClickContinue();
    bool HasLastColorImage() const;

protected:
    void Awake() override;

private:
    // Once, on whichever comes first: its creation or the home's first slide-in request, which
    // may come before this object awoke.
    void SetUpTip();

    bool _setUp = false;
    std::shared_ptr<Logic::Scripts::Home::Base::ImageItemBean> _imageItem;
};
