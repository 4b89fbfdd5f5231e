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

    // Text: lines split at '\n', placed inside `local` by `align`.
    std::shared_ptr<Font> font;
    std::string text;
    int fontSize = 14; // in local units; scaled with the transform
    TextAlign align = TextAlign::UpperLeft;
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
