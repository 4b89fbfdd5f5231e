/*
 * Turns the UI objects under each root canvas into draw commands appended to a display list.
 * DrawCanvases takes the canvases in draw order, puts the current one's screen transform into the
 * shared Walk and starts Visit at its object. Visit goes depth first, an object's own graphics
 * before its children, and hands each enabled graphic to the helper for its type. Alpha and clip
 * are passed down by value, so a group or mask affects its own subtree and not its siblings.
 */
#include "engine/render/CanvasDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// State shared by the whole pass. The list and font library are borrowed; worldToScreen belongs to
// the canvas being walked and must be set before Visit.
struct Walk {
    DisplayList& list;
    FontLibrary& fonts;
    Matrix2D worldToScreen;
};

// The affine map that takes the canvas plane to screen pixels.
Matrix2D CanvasToScreen(const ui::Canvas& canvas)
{
    // Three points fix an affine map: the origin gives the translation and the two unit steps,
    // less the origin, give the axes. With o = (100, 50), x = (102, 50) and y = (100, 48) the
    // result is { 2, 0, 0, -2, 100, 50 }.
    Vector2 o = canvas.WorldToScreen({ 0, 0, 0 });
    Vector2 x = canvas.WorldToScreen({ 1, 0, 0 });
    Vector2 y = canvas.WorldToScreen({ 0, 1, 0 });
    return { x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y };
}

Color Faded(Color color, float alpha)
{
    color.a *= alpha;
    return color;
}

// A filled image shows a part of its sprite: the rectangle and the uv shrink together.
void ApplyLinearFill(const ui::Image& image, Rect& local, Rect& uv)
{
    float amount = image.GetFillAmount();
    if (image.GetFillMethod() == ui::Image::FillMethod::Horizontal) {
        // Scaling both widths by the same factor keeps the texels undistorted, and x stays put, so
        // the part at the x edge remains. At 0.25, a width of 200 with uv width 0.5 becomes 50 and
        // 0.125.
        local.width *= amount;
        uv.width *= amount;
    } else {
        local.height *= amount;
        uv.height *= amount;
    }
}

// Shrinks one side to the sprite's proportions and centres the result. A 200x100 sprite in a
// 300x100 rectangle at x = 0 has aspect 2 against 3, so the width becomes 200 and x becomes 50.
Rect PreserveAspect(Rect local, const Rect& spriteRect)
{
    // Guards the divisions below; an empty rectangle comes back unchanged.
    if (spriteRect.width <= 0 || spriteRect.height <= 0 || local.width <= 0 || local.height <= 0)
        return local;
    float aspect = spriteRect.width / spriteRect.height;
    if (local.width / local.height > aspect) {
        float width = local.height * aspect;
        local.x += (local.width - width) / 2;
        local.width = width;
    } else {
        float height = local.width / aspect;
        local.y += (local.height - height) / 2;
        local.height = height;
    }
    return local;
}

void DrawImage(Walk& walk, const ui::Image& image, const Matrix2D& m, Rect local, float alpha, RectInt clip)
{
    Color color = Faded(image.GetColor(), alpha);
    const auto& sprite = image.GetSprite();
    bool filled = image.GetType() == ui::Image::Type::Filled;
    if (filled && image.GetFillAmount() <= 0)
        return;
    if (!sprite || !sprite->GetTexture()) {
        walk.list.FillRect(m, local, color, clip);
        return;
    }
    const auto& texture = sprite->GetTexture();
    Rect uv = sprite->GetTextureRect();
    if (image.GetPreserveAspect())
        local = PreserveAspect(local, sprite->GetRect());
    DrawCommand command;
    command.kind = DrawKind::Texture;
    command.texture = texture;
    command.toScreen = m;
    command.local = local;
    command.uv = uv;
    command.color = color;
    command.filter = texture->GetFilterMode();
    command.clip = clip;
    // A sliced image whose sprite has no border matches no branch here and stays a plain textured
    // quad.
    if (image.GetType() == ui::Image::Type::Sliced && sprite->HasBorder()) {
        command.kind = DrawKind::NineSlice;
        command.spriteRect = sprite->GetRect();
        command.border = sprite->GetBorder();
        // 100 pixels per unit gives 1, 50 gives 2; zero or less falls back to 1 instead of
        // dividing by it.
        command.unitsPerPixel = sprite->GetPixelsPerUnit() > 0 ? 100 / sprite->GetPixelsPerUnit() : 1;
    } else if (filled && image.GetFillMethod() == ui::Image::FillMethod::Radial360) {
        // A radial fill leaves the rectangle and uv whole and passes the amount on in the command.
        command.radialFill = image.GetFillAmount();
        command.radialClockwise = image.GetFillClockwise();
    } else if (filled) {
        // Works on the command's copies, after aspect fitting, so the fill cuts the fitted
        // rectangle.
        ApplyLinearFill(image, command.local, command.uv);
    }
    if (const auto& material = image.GetMaterial();
        material && material->GetShader() == ui::Material::kCutter && command.kind == DrawKind::Texture) {
        command.cut = true;
        command.cutPos = material->GetFloat("_CutPos");
        command.cutAngle = material->GetFloat("_Angle");
        command.cutHeightRate = material->GetFloat("_HeightRate");
        if (command.cutPos <= 0)
            return; // nothing left of the line
    }
    walk.list.Add(std::move(command));
}

void DrawRawImage(
    Walk& walk, const ui::RawImage& image, const Matrix2D& m, const Rect& local, float alpha, RectInt clip)
{
    const auto& texture = image.GetTexture();
    if (!texture)
        return;
    walk.list.DrawTexture(
        texture, m, local, image.GetUvRect(), Faded(image.GetColor(), alpha), texture->GetFilterMode(), clip);
}

void AppendUtf8(std::string& out, char32_t c)
{
    // U+20AC, for example, takes the three-byte branch and becomes e2 82 ac.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

void DrawText(Walk& walk, const ui::Text& text, const Matrix2D& m, const Rect& local, float alpha, RectInt clip)
{
    ui::Text::Shown shown = text.GetShown();
    if (shown.characters.empty())
        return;
    // The lines as the text laid them out (wrapping included), cut where the rectangle ends
    // unless the text may overflow. Characters styled alike by rich-text tags make one run.
    std::string joined;
    std::vector<TextRun> runs;
    bool styled = false;
    float lineHeight = text.GetLineHeight();
    auto lines = text.GetLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The half unit absorbs rounding: with a line height of 20, a height of 59.6 still keeps
        // the third line (60 <= 60.1), while 59 drops it and all that follow.
        if (text.GetVerticalOverflow() == ui::VerticalWrapMode::Truncate && (i + 1) * lineHeight > local.height + 0.5f)
            break;
        if (i)
            joined += '\n';
        bool open = false; // a run of this line can grow
        for (int k = 0; k < lines[i].count; ++k) {
            size_t index = size_t(lines[i].first + k);
            char32_t c = shown.characters[index];
            // Line breaks come from the join above; copying the text's own as well would double
            // them.
            if (c == U'\n')
                continue;
            const auto& style = shown.styles[index];
            Color color = Faded(style.color, alpha);
            // Compares the unfaded colour, so a group's alpha alone doesn't make the text count as
            // styled.
            styled = styled || style.size != text.GetFontSize() || style.color != text.GetColor();
            // Runs are measured in bytes of the joined UTF-8, not in characters: after a leading
            // two-byte character the next one starts at 2. The newlines between lines count in the
            // offsets but belong to no run.
            size_t start = joined.size();
            AppendUtf8(joined, c); // UTF-32 back to UTF-8 for the font
            if (open && runs.back().color == color && runs.back().fontSize == style.size) {
                runs.back().length += joined.size() - start;
            } else {
                runs.push_back({ start, joined.size() - start, color, style.size });
                open = true;
            }
        }
    }
    if (!styled)
        runs.clear(); // one colour and size: the plain form
    auto font = text.GetFont().empty() ? walk.fonts.GetDefault() : walk.fonts.Get(text.GetFont());
    walk.list.DrawText(font, std::move(joined), text.GetFontSize(), m, local, Faded(text.GetColor(), alpha),
        static_cast<TextAlign>(text.GetAlignment()), clip);
    // Relies on the DrawText call just above having appended the last command; nothing may be
    // added to the list in between.
    walk.list.Commands().back().runs = std::move(runs);
}

void Visit(Walk& walk, const GameObject& object, float parentAlpha, RectInt clip)
{
    if (!object.IsActiveSelf())
        return;
    float alpha = parentAlpha;
    // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores parent
    // groups.
    if (auto* group = object.GetComponent<ui::CanvasGroup>(); group && group->IsEnabled())
        alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : alpha * group->GetAlpha();
    auto* rect = object.GetRectTransform();
    // An object without a RectTransform draws nothing itself, but its children are still visited
    // with the inherited clip.
    if (rect) {
        Matrix2D m = walk.worldToScreen * rect->GetLocalToWorld();
        Rect local = rect->GetRect();
        if (alpha > 0) {
            for (auto* graphic : object.GetComponents<ui::Graphic>()) {
                if (!graphic->IsEnabled())
                    continue;
                if (auto* image = dynamic_cast<ui::Image*>(graphic))
                    DrawImage(walk, *image, m, local, alpha, clip);
                else if (auto* raw = dynamic_cast<ui::RawImage*>(graphic))
                    DrawRawImage(walk, *raw, m, local, alpha, clip);
                else if (auto* text = dynamic_cast<ui::Text*>(graphic))
                    DrawText(walk, *text, m, local, alpha, clip);
            }
        }
        // Narrowed only after the object's own graphics are drawn, so the mask clips the children
        // and not the object itself. Nested masks intersect.
        if (auto* mask = object.GetComponent<ui::RectMask2D>(); mask && mask->IsEnabled())
            clip = RectInt::Intersect(clip, CoveredPixels(m, local));
    }
    if (alpha <= 0 || clip.IsEmpty())
        return; // nothing below can show
    for (int i = 0; i < object.GetChildCount(); ++i)
        Visit(walk, *object.GetChild(i), alpha, clip);
}

}

void DrawCanvases(DisplayList& list)
{
    // Without an engine there are no services to ask for, and the list is left untouched.
    if (!Engine::Exists())
        return;
    Walk walk { list, Engine::Current().GetService<FontLibrary>(), {} };
    for (auto* canvas : ui::Canvas::GetRootCanvasesInDrawOrder()) {
        walk.worldToScreen = CanvasToScreen(*canvas);
        Visit(walk, *canvas->GetGameObject(), 1, kNoClip);
    }
}

}
