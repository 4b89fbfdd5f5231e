/*
 * Plays a decoded GIF by spending game time against its frame delays and copying the frame due
 * into a texture. Setting an animation, directly or from the loader, rewinds the play.
 */
#include "engine/ui/GifImage.h"

#include "engine/core/Time.h"
#include "engine/gfx/Texture2D.h"

namespace engine::ui {

void GifImage::SetAnimation(std::shared_ptr<const GifAnimation> animation)
{
    _loader = nullptr;
    _animation = animation && !animation->frames.empty() ? std::move(animation) : nullptr;
    _frames.reset();
    SetTexture(nullptr);
    Restart();
}

void GifImage::SetAnimationLoader(std::function<std::shared_ptr<const GifAnimation>()> loader)
{
    // Must come first, as SetAnimation also drops any stored loader.
    SetAnimation(nullptr);
    _loader = std::move(loader);
}

bool GifImage::LoadGif(std::span<const uint8_t> bytes)
{
    auto decoded = DecodeGif(bytes);
    SetAnimation(decoded ? std::make_shared<const GifAnimation>(std::move(*decoded)) : nullptr);
    return _animation != nullptr;
}

void GifImage::OnEnable()
{
    RawImage::OnEnable();
    if (_loader) {
        // Moved out before the call, and SetAnimation nulls the member, so the loader runs once
        // even if it returns null.
        auto loader = std::move(_loader);
        SetAnimation(loader());
    }
    Restart();
}

void GifImage::Restart()
{
    _elapsed = 0;
    _playsDone = 0;
    _finished = false;
    ShowFrame(0);
}

void GifImage::ShowFrame(int index)
{
    _frame = index;
    if (!_animation)
        return;
    const engine::Image& image = _animation->frames[size_t(index)].image;
    // A new texture is made only for the first frame or a changed size.
    if (!_frames || _frames->GetWidth() != image.width || _frames->GetHeight() != image.height) {
        _frames = Texture2D::FromImage(image);
        SetTexture(_frames);
        return;
    }
    _frames->SetPixels32(image.pixels);
    _frames->Apply(false);
}

void GifImage::Update()
{
    if (!_animation || _finished)
        return;
    const auto& frames = _animation->frames;
    _elapsed += Time::GetDeltaTime();
    int next = _frame;
    // Time left over carries on: with delays of 0.1, 0.25 seconds at frame 0 moves to frame 2 with
    // 0.05 left, and frame 1 is never uploaded.
    while (_elapsed >= frames[size_t(next)].delay) {
        _elapsed -= frames[size_t(next)].delay;
        if (next + 1 < int(frames.size())) {
            ++next;
            continue;
        }
        ++_playsDone;
        // Zero plays means endless; otherwise the break keeps `next` on the last frame.
        if (_animation->plays != 0 && _playsDone >= _animation->plays) {
            _finished = true;
            break;
        }
        next = 0;
    }
    if (next != _frame)
        ShowFrame(next);
}

}
