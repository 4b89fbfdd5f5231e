#pragma once
#include "engine/core/Math.h"
#include "engine/gfx/Forward.h"
#include "engine/gfx/Image.h"
#include "engine/render/Forward.h"
#include "engine/render/Painter.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where a text block sits inside its rectangle (in the order of the UI's text anchors).
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class DrawKind { Fill, Texture, NineSlice, Text };

inline constexpr RectInt kNoClip { INT_MIN / 4, INT_MIN / 4, INT_MAX / 2, INT_MAX / 2 };

// A part of a text command's text drawn in its own colour and size.
struct TextRun {
    size_t start = 0, length = 0; // bytes of the text
    Color color = Color::White();
    int fontSize = 14; // local units, as DrawCommand::fontSize
    bool operator==(const TextRun&) const = default;
};

// One thing to draw, in painting order. Geometry is a rectangle in local space and the
// transform that takes it to screen pixels (y up).
struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    Matrix2D toScreen {};
    Rect local {};
    Color color = Color::White(); // fill colour, texture tint or text colour
    RectInt clip = kNoClip; // screen pixels; masks and scroll viewports

    // Texture and NineSlice.
    std::shared_ptr<Texture2D> texture;
    Rect uv { 0, 0, 1, 1 };
    FilterMode filter = FilterMode::Bilinear;
    Rect spriteRect {}; // NineSlice: the sprite in texture pixels
    Vector4 border {}; // NineSlice: left, bottom, right, top in texture pixels
    float unitsPerPixel = 1;
    float radialFill = 1; // Texture: the part shown, swept from the top about the centre
    bool radialClockwise = true;
    // Texture: only the part left of a slanted line is shown (a cutter material): where
    // u <= cutPos + v x cutHeightRate / tan(cutAngle), u and v across `local` from 0 to 1.
    bool cut = false;
    float cutPos = 1, cutAngle = 90, cutHeightRate = 1;

    // Text: lines split at '\n', placed inside `local` by `align`.
    std::shared_ptr<Font> font;
    std::string text;
    int fontSize = 14; // in local units; scaled with the transform
    TextAlign align = TextAlign::UpperLeft;
    // Text: parts of `text` in their own colour and size (rich-text tags), in order and covering
    // it whole; none draws all of it in `color` at `fontSize`. A run never spans a '\n'.
    std::vector<TextRun> runs;
};

// The frame's commands, filled by the renderer's draw sources in order.
class DisplayList {
public:
    void Add(DrawCommand command) { _commands.push_back(std::move(command)); }
    void FillRect(const Matrix2D& toScreen, const Rect& local, Color color, RectInt clip = kNoClip);
    void DrawTexture(std::shared_ptr<Texture2D> texture, const Matrix2D& toScreen, const Rect& local,
        Rect uv = { 0, 0, 1, 1 }, Color tint = Color::White(), FilterMode filter = FilterMode::Bilinear,
        RectInt clip = kNoClip);
    void DrawText(std::shared_ptr<Font> font, std::string text, int fontSize, const Matrix2D& toScreen,
        const Rect& local, Color color, TextAlign align = TextAlign::UpperLeft, RectInt clip = kNoClip);

    std::vector<DrawCommand>& Commands() { return _commands; }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    void Clear() { _commands.clear(); }

private:
    std::vector<DrawCommand> _commands;
};

}
