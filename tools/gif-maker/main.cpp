// Draws the finish panel's celebration: confetti falling and stars twinkling over a clear
// background, as a looping GIF. Every motion repeats once per loop, so the loop has no seam.
// Usage: gif-maker OUTPUT.gif
#include "tools/gif-maker/GifWriter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace {

constexpr int kSize = 400;
// At 8 hundredths of a second each, 24 frames make a loop of 1.92 seconds.
constexpr int kFrames = 24;
constexpr int kDelayCentiseconds = 8;
// One full turn in radians. Phases and loop time are counted in turns and multiplied by this.
constexpr double kTurn = 6.283185307179586;

// Index 0 is the clear background; the rest are the confetti and star colours.
const std::vector<std::array<uint8_t, 3>> kPalette {
    { 0, 0, 0 },
    { 255, 205, 60 },
    { 255, 120, 110 },
    { 90, 190, 255 },
    { 130, 220, 120 },
    { 250, 150, 230 },
    { 255, 255, 255 },
    { 255, 160, 40 },
};

// `phase` is a fraction of a turn that sets the pieces apart from each other. `spins` and `drift`
// are whole numbers, so a piece ends the loop in the position and at the angle it started with.
struct Piece {
    double x, phase, sway, width, height;
    int spins, colour, drift;
};

// Only adds the path; the caller sets the colour and fills. Ten corners, 36 degrees apart,
// alternate between the outer and inner radius, beginning with a point straight up because y grows
// downwards.
void Star(cairo_t* cr, double x, double y, double outer)
{
    double inner = outer * 0.42;
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -kTurn / 4 + i * kTurn / 10;
        if (i == 0)
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void SetColour(cairo_t* cr, int index)
{
    const auto& c = kPalette[size_t(index)];
    cairo_set_source_rgb(cr, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
}

std::vector<uint8_t> ToIndices(cairo_surface_t* surface)
{
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> indices(size_t(kSize) * kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint32_t argb;
            // An ARGB32 pixel is a native-endian 32-bit word with alpha in its top byte. Rows lie
            // `stride` bytes apart, which may be more than the width needs.
            std::memcpy(&argb, data + size_t(y) * stride + size_t(x) * 4, 4);
            if ((argb >> 24) < 128)
                continue;
            int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            // The search begins at index 1, so an opaque pixel cannot turn into the clear
            // background. The largest possible distance, 3 * 255 * 255 = 195075, lies far below
            // the starting value.
            int best = 1, bestDistance = 1 << 30;
            for (size_t i = 1; i < kPalette.size(); ++i) {
                int dr = r - kPalette[i][0], dg = g - kPalette[i][1], db = b - kPalette[i][2];
                int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = int(i);
                }
            }
            indices[size_t(y) * kSize + size_t(x)] = uint8_t(best);
        }
    return indices;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gif-maker OUTPUT.gif\n");
        return 2;
    }
    // The fixed seed repeats the same layout on each run with the same standard library. Adding or
    // reordering draws below moves everything drawn after them.
    std::mt19937 random(19);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Piece> pieces;
    for (int i = 0; i < 46; ++i)
        pieces.push_back({ unit(random) * kSize, unit(random), 6 + unit(random) * 14, 9 + unit(random) * 9,
            5 + unit(random) * 4, 1 + int(unit(random) * 3), 1 + i % 5, unit(random) < 0.5 ? 1 : 2 });
    struct Twinkle {
        double x, y, size, phase;
        int colour;
    };
    std::vector<Twinkle> stars;
    // Centres keep 40 pixels from the edges, more than the largest radius of 24, so no star is cut
    // off.
    for (int i = 0; i < 7; ++i)
        stars.push_back({ 40 + unit(random) * (kSize - 80), 40 + unit(random) * (kSize - 80), 12 + unit(random) * 12,
            unit(random), i % 2 ? 6 : 1 });

    GifMaker::File gif;
    gif.width = kSize;
    gif.height = kSize;
    gif.palette = kPalette;
    gif.repeats = 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    for (int f = 0; f < kFrames; ++f) {
        // Runs from 0 to 23/24 and stops short of 1, which would show frame 0 twice in a row.
        double t = double(f) / kFrames;
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); // palette colours only, no blended edges
        // The surface is reused for each frame, so it is first wiped to transparent. The operator
        // must then go back to OVER, or the shapes would erase instead of paint.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const auto& p : pieces) {
            // Falls the whole height `drift` times per loop, swaying and spinning whole turns.
            double fall = std::fmod(p.phase + t * p.drift, 1.0);
            // Maps the fall to -20..420 on a canvas 400 high, so the jump from bottom to top
            // happens out of sight.
            double y = fall * (kSize + 40) - 20;
            double x = p.x + p.sway * std::sin(kTurn * (t + p.phase));
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, kTurn * (p.spins * t + p.phase));
            // Turning over: its width narrows and widens as it tumbles.
            double tumble = std::fabs(std::cos(kTurn * (2 * t + p.phase)));
            cairo_rectangle(
                cr, -p.width / 2 * std::max(tumble, 0.2), -p.height / 2, p.width * std::max(tumble, 0.2), p.height);
            SetColour(cr, p.colour);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        for (const auto& s : stars) {
            double glow = std::sin(kTurn * (t + s.phase));
            // Squaring gives two pulses per loop, between 0.35 and 1 times the star's size: a star
            // of 12 shrinks to 4.2.
            double size = s.size * (0.35 + 0.65 * glow * glow);
            Star(cr, s.x, s.y, size);
            SetColour(cr, s.colour);
            cairo_fill(cr);
        }
        cairo_destroy(cr);
        GifMaker::Frame frame;
        frame.width = kSize;
        frame.height = kSize;
        frame.indices = ToIndices(surface);
        frame.delayCentiseconds = kDelayCentiseconds;
        frame.disposal = 2; // each frame replaces the last on the clear background
        // Index 0 is what ToIndices leaves for pixels that were not painted.
        frame.transparent = 0;
        gif.frames.push_back(std::move(frame));
    }
    cairo_surface_destroy(surface);
    auto bytes = GifMaker::WriteGif(gif);
    // An empty result is how WriteGif reports failure.
    if (bytes.empty()) {
        std::fprintf(stderr, "gif-maker: cannot encode\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Also catches a file that could not be opened, since the stream stays in its failed state
    // through the write.
    if (!out) {
        std::fprintf(stderr, "gif-maker: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d frames, %zu bytes\n", argv[1], kFrames, bytes.size());
    return 0;
}
