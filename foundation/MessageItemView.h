#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/MonoRecycleItem.h"

#include <functional>
#include <memory>
#include <string>

// One pooled toast: it fades in, holds, then fades out while rising, and goes back to its pool.
class MessageItemView : public BaseFramework::MonoRecycleItem<MessageItemView> {
public:
    engine::Handle<engine::ui::Image> image; // the background
    engine::Handle<engine::ui::Text> text;
    engine::Vector3 moveOffset { 0, 100, 0 }; // local units risen while fading out
    std::shared_ptr<engine::Sprite> blueSprite;
    std::shared_ptr<engine::Sprite> redSprite;

    // Starts the toast after `delay` seconds; `finish` runs when it ends or is stopped with Stop().
    void Init(const std::string& message, float startAniTime, float durationTime, float endAniTime, float delay,
        bool isRed, std::function<void()> finish);
    // For showing again at once: stops the animation without ending the toast, makes it opaque
    // and puts it back where its animation started.
    void Restart();
    // Ends the toast now: its finish action runs and it goes back to its pool.
    void Stop();

protected:
    void Awake() override;

private:
    engine::Vector3 _originPosition {};
    bool _hasOrigin = false;
    float _imageAlpha = 1; // as authored: a pooled toast comes back faded out
    float _textAlpha = 1;
    std::shared_ptr<engine::Sequence> _tween;
};
