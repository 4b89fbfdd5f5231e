#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace GifMaker {

// One frame of palette indices, rows top first, placed at (left, top) on the canvas.
struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;
    int delayCentiseconds = 10;
    int disposal = 1; // 0 unspecified, 1 keep, 2 clear to transparent, 3 restore the canvas before
    int transparent = -1; // palette index shown see-through, or -1
    bool interlaced = false;
};

struct File {
    int width = 0, height = 0;
    std::vector<std::array<uint8_t, 3>> palette; // 2..256 colours; padded to a power of two
    int repeats = 0; // after the first play, 0 for ever; -1 writes no loop count (plays once)
    std::vector<Frame> frames;
};

// The GIF89a bytes, or empty when the file cannot be written (a frame off its indices' size).
std::vector<uint8_t> WriteGif(const File& file);

}
