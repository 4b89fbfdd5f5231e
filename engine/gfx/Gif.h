#pragma once
#include "engine/gfx/Image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// An animated GIF decoded into whole frames: each frame is the canvas as it shows at that
// point, with earlier frames and their disposal already applied. Plain data, any thread.
struct GifAnimation {
    struct Frame {
        Image image; // canvas size, bottom row first
        float delay = 0.1f; // seconds it shows
    };
    int width = 0;
    int height = 0;
    std::vector<Frame> frames; // at least one
    // How often the animation plays: 0 for ever; a file without a loop count plays once.
    int plays = 1;
};

// Past this many frame pixels in all (frames x canvas), a GIF is refused before more memory is
// taken, so a small file cannot claim a huge decoded size.
inline constexpr int64_t kMaxGifPixels = int64_t { 4096 } * 4096;
inline constexpr size_t kMaxGifFrames = 1000;
// Delays below this are shown at kGifDefaultDelay, as viewers do with files that ask for "as
// fast as possible".
inline constexpr float kGifShortestDelay = 0.02f;
inline constexpr float kGifDefaultDelay = 0.1f;

// None (logged once) when the bytes are no GIF, are damaged before the first frame ends, or
// exceed the limits above. Frames after a damaged one are dropped.
std::optional<GifAnimation> DecodeGif(std::span<const uint8_t> bytes);

}
