#pragma once
#include "engine/gfx/Gif.h"
#include "engine/ui/RawImage.h"

#include <functional>
#include <memory>
#include <span>

namespace engine::ui {

// An animated GIF: shows each frame for its delay, in game time, and starts again after the
// last as often as the file asks (for ever for the usual looping file). Every time the object
// is enabled it starts from the first frame. Drawn as a RawImage of one texture that takes each
// frame's pixels in turn.
//
//     gif->SetAnimationLoader([] { return Resources::Load<GifAnimation>("celebration"); });
class GifImage : public RawImage {
public:
    void SetAnimation(std::shared_ptr<const GifAnimation> animation);
    // Called the first time the image shows, so an animation that never shows is never decoded.
    void SetAnimationLoader(std::function<std::shared_ptr<const GifAnimation>()> loader);
    // Decodes at once; false (logged) for bytes that are no GIF, which leaves the image empty.
    bool LoadGif(std::span<const uint8_t> bytes);

    const std::shared_ptr<const GifAnimation>& GetAnimation() const { return _animation; }
    int GetFrameIndex() const { return _frame; }
    int GetFrameCount() const { return _animation ? int(_animation->frames.size()) : 0; }
    // Plays done in full; the last frame stays once every play the file asks for is over.
    int GetPlaysDone() const { return _playsDone; }
    bool IsFinished() const { return _finished; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Restart();
    void ShowFrame(int index);

    std::shared_ptr<const GifAnimation> _animation;
    std::function<std::shared_ptr<const GifAnimation>()> _loader;
    std::shared_ptr<Texture2D> _frames; // the shown frame's pixels
    int _frame = 0;
    float _elapsed = 0; // in the shown frame
    int _playsDone = 0;
    bool _finished = false;
};

}
