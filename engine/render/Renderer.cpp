/*
 * Turns the draw commands gathered from registered sources into pixels of one framebuffer,
 * repainting just the areas that differ from the last frame unless a full repaint is due.
 * RenderNow collects the list and Render prepares each command, giving it a hash, a text layout
 * and clipped screen bounds. FindDamage matches these against the commands kept in _current and
 * gathers the differing areas in _damage, which Paint then works through in bands. Damage has to
 * be found while _current and _textureUpdates still describe the last frame, so both are replaced
 * only afterwards. Commands paint in list order, so sources with a lower order lie beneath.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/Font.h"
#include "engine/render/FreeTypeFontMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

namespace engine {
namespace {

// Past this many separate areas, or this share of the screen, one full repaint is cheaper.
constexpr size_t kMaxDamageRects = 12;
constexpr double kFullRepaintShare = 0.6;
// Screen pixels painted together: ~140 KB, 32 rows of a 1080-wide screen.
constexpr int kBandPixels = 32 * 1080;

// The result depends on the order in which values are mixed in. Multiplying carries bits upwards
// only, so the shifted term feeds the high bits back into the low ones.
uint64_t Mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 1099511628211ull + (hash >> 29); }

// Takes the exact bit pattern, so any change of a float counts, however small. Even 0 and -0
// differ here, which at worst costs a repaint.
uint64_t Bits(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// FindDamage matches commands between frames by this value alone and compares no fields itself.
uint64_t HashCommand(const DrawCommand& c)
{
    uint64_t h = 1469598103934665603ull;
    h = Mix(h, uint64_t(c.kind));
    for (float v : { c.toScreen.a, c.toScreen.b, c.toScreen.c, c.toScreen.d, c.toScreen.tx, c.toScreen.ty, c.local.x,
             c.local.y, c.local.width, c.local.height, c.color.r, c.color.g, c.color.b, c.color.a, c.uv.x, c.uv.y,
             c.uv.width, c.uv.height, c.spriteRect.x, c.spriteRect.y, c.spriteRect.width, c.spriteRect.height,
             c.border.x, c.border.y, c.border.z, c.border.w, c.unitsPerPixel })
        h = Mix(h, Bits(v));
    // Going through uint32_t keeps a negative int from being sign-extended: -1 is mixed in as
    // 4294967295.
    for (int v : { c.clip.x, c.clip.y, c.clip.width, c.clip.height, c.fontSize, int(c.align), int(c.filter) })
        h = Mix(h, uint64_t(uint32_t(v)));
    // The cut values are mixed in only while the cut is on, so leftovers in unused fields cause no
    // repaint.
    if (c.cut)
        for (float v : { c.cutPos, c.cutAngle, c.cutHeightRate })
            h = Mix(h, Bits(v));
    for (const auto& run : c.runs) {
        for (float v : { run.color.r, run.color.g, run.color.b, run.color.a })
            h = Mix(h, Bits(v));
        h = Mix(h, uint64_t(run.start) << 32 ^ uint64_t(run.length) ^ uint64_t(uint32_t(run.fontSize)) << 48);
    }
    // A texture counts by identity, not by its pixels; AddTextureDamage looks for changed pixels
    // in commands that matched. The address cannot pass to another texture between two frames,
    // since _current keeps the last frame's textures alive.
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(c.texture.get())));
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(c.font.get())));
    h = Mix(h, std::hash<std::string> {}(c.text));
    return h;
}

RectInt Grow(const RectInt& r, int by) { return { r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by }; }

// Growing by one pixel makes neighbours count as touching, corners included. An area at x 0 of
// width 10 touches one that starts at x 10, but not one that starts at x 11.
bool Touches(const RectInt& a, const RectInt& b) { return !RectInt::Intersect(Grow(a, 1), b).IsEmpty(); }

}

Renderer::Renderer(Engine& engine)
    : _engine(engine)
{
    // The UI measures text with the fonts this renderer draws it with.
    _metrics = std::make_shared<FreeTypeFontMetrics>();
    ui::FontMetrics::Set(_metrics);
    _canvasSource = AddDrawSource(kCanvasOrder, [](DisplayList& list) { DrawCanvases(list); });
    // The hook draws only while a surface is attached; RenderNow itself has no such condition, so
    // a screenshot can be taken without one.
    _hook = engine.AddFrameHook(FramePhase::Render, [this] {
        if (_surfaceAttached)
            RenderNow();
    });
}

Renderer::~Renderer()
{
    // The hook's function holds `this`, so it has to go before the renderer does.
    _engine.RemoveFrameHook(_hook);
    // Someone may have set other metrics since the constructor ran; those stay in place.
    if (&ui::FontMetrics::Get() == _metrics.get())
        ui::FontMetrics::Set(nullptr);
}

// Keeps _sources sorted by order. upper_bound puts a new source after those of equal order, so
// equals draw in the order they were added. The returned id is what RemoveDrawSource takes; an id
// it does not find changes nothing.
int Renderer::AddDrawSource(int order, std::function<void(DisplayList&)> source)
{
    int id = _nextSourceId++;
    auto at
        = std::upper_bound(_sources.begin(), _sources.end(), order, [](int o, const Source& s) { return o < s.order; });
    _sources.insert(at, { id, order, std::move(source) });
    return id;
}

void Renderer::RemoveDrawSource(int id)
{
    std::erase_if(_sources, [id](const Source& s) { return s.id == id; });
}

void Renderer::SetClearColor(Color color)
{
    // Compared after conversion to bytes, so a colour that ends up the same causes no repaint.
    // Alpha is forced to 255 because this colour is the opaque ground everything is blended onto.
    Color32 next = Color32::FromColor(color);
    next.a = 255;
    if (next == _clearColor)
        return;
    _clearColor = next;
    _forceFull = true;
}

// Within one frame the first call does the work and later ones return the same picture, so a
// screenshot taken before the Render phase spares the hook a second pass. Outside a frame every
// call renders again.
const Framebuffer& Renderer::RenderNow()
{
    if (_renderedFrame == _engine.GetFrameCount() && _engine.IsInFrame())
        return _framebuffer;
    DisplayList list;
    // The pass runs over the copy, so a source removed during it is still called this once, and
    // one added waits for the next pass.
    auto sources = _sources; // a source may add or remove sources
    for (auto& source : sources)
        source.build(list);
    Render(list);
    _renderedFrame = _engine.GetFrameCount();
    return _framebuffer;
}

void Renderer::Render(DisplayList& list)
{
    // A screen reported with no size still gets a framebuffer of at least 1 x 1.
    int width = std::max(Screen::GetWidth(), 1), height = std::max(Screen::GetHeight(), 1);
    if (width != _framebuffer.GetWidth() || height != _framebuffer.GetHeight()) {
        _framebuffer.Resize(width, height);
        _forceFull = true;
    }
    // Prepared only after the resize, because Prepare cuts bounds to the framebuffer's present
    // size.
    std::vector<Prepared> next;
    next.reserve(list.Commands().size());
    for (auto& command : list.Commands())
        next.push_back(Prepare(std::move(command)));
    list.Clear();

    _damage.clear();
    if (_forceFull || _alwaysFull)
        _damage.push_back(_framebuffer.GetBounds());
    else
        FindDamage(next);
    _forceFull = false;

    // From here on _current is the new frame. The flattened and resampled copies are built from
    // it, and must be ready before Paint looks them up.
    _current = std::move(next);
    UpdateFlattenedLayers();
    UpdateResampled();
    for (const auto& area : _damage)
        Paint(area);
    // Rebuilt from scratch, so it holds only textures that _current keeps alive and no raw pointer
    // in it outlives its texture. The next frame asks each texture for its changes since these
    // counts.
    _textureUpdates.clear();
    for (const auto& item : _current)
        if (item.command.texture)
            _textureUpdates[item.command.texture.get()] = item.command.texture->GetUpdateCount();
}

Renderer::Prepared Renderer::Prepare(DrawCommand command)
{
    Prepared item;
    // Hashed before the command is moved from. Bounds end up cut to the command's clip and the
    // framebuffer, and are empty for a command that shows nothing.
    item.hash = HashCommand(command);
    item.command = std::move(command);
    const auto& c = item.command;
    RectInt bounds = c.kind == DrawKind::Text ? LayoutText(item) : CoveredPixels(c.toScreen, c.local);
    item.bounds = RectInt::Intersect(RectInt::Intersect(bounds, c.clip), _framebuffer.GetBounds());
    return item;
}

// Places the lines of a text command in its rectangle, each part in its own size and colour;
// returns the pixels they cover. A line is as tall as its largest part.
RectInt Renderer::LayoutText(Prepared& item)
{
    const DrawCommand& c = item.command;
    RectInt bounds {};
    if (!c.font || c.text.empty())
        return bounds;
    // The length on screen of one local unit along the y axis, which stays right under rotation.
    // With c = 0 and d = 1.5, a font size of 20 becomes 30 pixels.
    float scale = std::sqrt(c.toScreen.c * c.toScreen.c + c.toScreen.d * c.toScreen.d);
    auto pixels = [scale](int size) { return std::max(1, int(std::lround(size * scale))); };
    item.pixelSize = pixels(c.fontSize);
    std::string_view text = c.text;
    std::vector<TextRun> whole;
    if (c.runs.empty())
        whole.push_back({ 0, text.size(), c.color, c.fontSize });
    const auto& runs = c.runs.empty() ? whole : c.runs;

    struct Line {
        size_t first = 0, count = 0; // of item.pieces
        int width = 0;
        Font::LineMetrics metrics;
    };
    Font::LineMetrics base = c.font->GetLineMetrics(item.pixelSize);
    // There is at least one line, and each starts with the metrics of the command's own font size,
    // so blank lines keep their height.
    std::vector<Line> lines(1, Line { 0, 0, 0, base });
    auto addPiece = [&](size_t start, size_t length, const TextRun& run) {
        int size = pixels(run.fontSize);
        int width = int(c.font->MeasureLineWidth(text.substr(start, length), size));
        // Pieces refer to the text by offset, not by view: the command's string moves along with
        // the Prepared item, and a view of a short string would be left dangling.
        item.pieces.push_back({ start, length, 0, 0, Color32::FromColor(run.color), size, width });
        auto& line = lines.back();
        ++line.count;
        line.width += width;
        // Metrics only grow here. A part smaller than the command's font size does not make its
        // line lower.
        if (size != item.pixelSize) {
            Font::LineMetrics own = c.font->GetLineMetrics(size);
            line.metrics.ascent = std::max(line.metrics.ascent, own.ascent);
            line.metrics.descent = std::max(line.metrics.descent, own.descent);
            line.metrics.lineHeight = std::max(line.metrics.lineHeight, own.lineHeight);
        }
    };
    // `at` marks how far the text has been searched for line breaks. Text outside every run is not
    // drawn, but its line breaks still count. Runs are expected in ascending order.
    size_t at = 0;
    for (const auto& run : runs) {
        size_t start = std::min(run.start, text.size());
        size_t end = std::min(start + run.length, text.size());
        // Line breaks between runs, and any inside one, start new lines.
        for (; at < start; ++at)
            if (text[at] == '\n')
                lines.push_back({ item.pieces.size(), 0, 0, base });
        // For "ab\ncd" in one run, the first pass adds "ab" and opens a line, then start becomes
        // 3, past the break; the second adds "cd" and ends. When no break is left, find returns
        // npos and min turns it into end.
        while (start < end) {
            size_t stop = std::min(text.find('\n', start), end);
            if (stop > start)
                addPiece(start, stop - start, run);
            if (stop < end)
                lines.push_back({ item.pieces.size(), 0, 0, base });
            start = stop + (stop < end ? 1 : 0);
        }
        at = std::max(at, end);
    }
    for (; at < text.size(); ++at)
        if (text[at] == '\n')
            lines.push_back({ item.pieces.size(), 0, 0, base });

    RectInt box = CoveredPixels(c.toScreen, c.local);
    // From the top of the first line to the bottom of the last. With ascent 16, descent 4 and line
    // height 24, three lines take 16 + 4 + 2 x 24 = 68 pixels.
    int height = lines.front().metrics.ascent + lines.back().metrics.descent;
    for (size_t i = 1; i < lines.size(); ++i)
        height += lines[i].metrics.lineHeight;
    // Alignment values run left to right, then top to bottom: 5 gives column 2 and row 1, the
    // right edge at middle height.
    int column = int(c.align) % 3, row = int(c.align) / 3;
    // `top` is the upper edge of the text block, y up. A block 20 high in a box at y 100 of height
    // 40 gets 100 + 60 / 2 = 130 when centred, leaving 10 pixels above and below.
    int top = row == 0 ? box.YMax() : row == 1 ? box.y + (box.height + height) / 2 : box.y + height;
    int baseline = top - lines.front().metrics.ascent;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (i)
            baseline -= line.metrics.lineHeight;
        // Nothing wraps or shrinks: a line wider than the box sticks out, on both sides when
        // centred. The command's clip cuts it in Prepare.
        int x = column == 0 ? box.x : column == 1 ? box.x + (box.width - line.width) / 2 : box.XMax() - line.width;
        bounds = RectInt::Union(
            bounds, { x, baseline - line.metrics.descent, line.width, line.metrics.ascent + line.metrics.descent });
        for (size_t k = line.first; k < line.first + line.count; ++k) {
            auto& piece = item.pieces[k];
            piece.x = x;
            piece.baseline = baseline;
            x += piece.width;
        }
    }
    return bounds;
}

void Renderer::FindDamage(const std::vector<Prepared>& next)
{
    // Commands are matched by content; those without a twin in the other frame are damage.
    std::unordered_map<uint64_t, int> previous;
    // Counts instead of a set, so duplicates pair off one to one. With two equal commands before
    // and three now, the third is treated as new.
    for (const auto& item : _current)
        ++previous[item.hash];
    // Only matched commands take part in the order check. A, B, C becoming A, D, C leaves A, C in
    // both lists, so just the bounds of B and D are repainted; A, C, B would repaint everything.
    std::vector<uint64_t> keptInNextOrder;
    for (const auto& item : next) {
        auto it = previous.find(item.hash);
        if (it != previous.end() && it->second > 0) {
            --it->second;
            keptInNextOrder.push_back(item.hash);
            AddTextureDamage(item);
        } else {
            AddDamage(item.bounds);
        }
    }
    std::unordered_map<uint64_t, int> kept;
    for (uint64_t hash : keptInNextOrder)
        ++kept[hash];
    std::vector<uint64_t> keptInPreviousOrder;
    for (const auto& item : _current) {
        auto it = kept.find(item.hash);
        if (it != kept.end() && it->second > 0) {
            --it->second;
            keptInPreviousOrder.push_back(item.hash);
        } else {
            // A command that vanished leaves its old pixels behind, so the place it covered is
            // repainted too.
            AddDamage(item.bounds);
        }
    }
    // Unchanged commands drawn in a new order may now overlap differently.
    if (keptInNextOrder != keptInPreviousOrder) {
        _damage.assign(1, _framebuffer.GetBounds());
        return;
    }
    double area = 0;
    for (const auto& r : _damage)
        area += double(r.width) * r.height;
    // AddDamage keeps the areas disjoint, so the sum counts no pixel twice. On a 1080 x 1920
    // screen the limit is 1,244,160 pixels.
    if (_damage.size() > kMaxDamageRects
        || area > kFullRepaintShare * _framebuffer.GetWidth() * _framebuffer.GetHeight())
        _damage.assign(1, _framebuffer.GetBounds());
}

// Handles commands that are the same as last frame but whose texture may have new pixels, and
// narrows the repaint to where those pixels show.
void Renderer::AddTextureDamage(const Prepared& item)
{
    const auto& texture = item.command.texture;
    if (!texture)
        return;
    auto seen = _textureUpdates.find(texture.get());
    if (seen == _textureUpdates.end()) {
        AddDamage(item.bounds);
        return;
    }
    auto changed = texture->GetChangesSince(seen->second);
    if (!changed)
        return;
    // The mapping below holds for plain texture draws only. A nine-slice stretches its parts
    // differently, so its whole bounds are repainted.
    if (item.command.kind != DrawKind::Texture || texture->IsDestroyed()) {
        AddDamage(item.bounds);
        return;
    }
    // Texel rectangle -> local rectangle through the uv mapping, then to the screen.
    const auto& c = item.command;
    float w = float(texture->GetWidth()), h = float(texture->GetHeight());
    if (w == 0 || h == 0 || c.uv.width == 0 || c.uv.height == 0) {
        AddDamage(item.bounds);
        return;
    }
    // With a texture 100 texels wide, uv from 0 to 0.5 and a local width of 200, texel 25 lands at
    // 0.25 / 0.5 x 200 = 100. Texels outside the uv part fall outside the rectangle and are cut
    // off by item.bounds.
    auto toLocalX = [&](float texel) { return c.local.x + (texel / w - c.uv.x) / c.uv.width * c.local.width; };
    auto toLocalY = [&](float texel) { return c.local.y + (texel / h - c.uv.y) / c.uv.height * c.local.height; };
    float x0 = toLocalX(float(changed->x)), x1 = toLocalX(float(changed->XMax()));
    float y0 = toLocalY(float(changed->y)), y1 = toLocalY(float(changed->YMax()));
    // A negative uv size mirrors the picture and swaps the two ends, hence min and fabs.
    Rect local { std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0) };
    // One pixel more on each side covers bilinear reach and rounding.
    AddDamage(RectInt::Intersect(Grow(CoveredPixels(c.toScreen, local), 1), item.bounds));
}

void Renderer::AddDamage(const RectInt& area)
{
    RectInt next = RectInt::Intersect(area, _framebuffer.GetBounds());
    if (next.IsEmpty())
        return;
    // Merge with whatever it touches, repeatedly, so the areas stay disjoint.
    for (size_t i = 0; i < _damage.size();) {
        if (Touches(_damage[i], next)) {
            next = RectInt::Union(next, _damage[i]);
            _damage.erase(_damage.begin() + ptrdiff_t(i));
            // The merged area is larger and may now touch ones already passed, so the search
            // starts over. Each restart removes an entry, so it ends.
            i = 0;
        } else {
            ++i;
        }
    }
    _damage.push_back(next);
}

void Renderer::Paint(const RectInt& area)
{
    // Band by band, so that every command drawn into a band finds its pixels still in cache: the
    // backdrop, the picture and its labels then cost one trip to memory instead of one each.
    // Each draw's pixels depend only on its own geometry, never on the clip, so the bands join
    // seamlessly.
    int rows = std::max(1, kBandPixels / std::max(area.width, 1));
    // A full 1080-wide area goes in bands of 32 rows, one 100 wide in bands of 345. The last band
    // takes the rows that remain.
    for (int y = area.y; y < area.YMax(); y += rows)
        PaintBand({ area.x, y, area.width, std::min(rows, area.YMax() - y) });
}

void Renderer::PaintBand(const RectInt& area)
{
    // Draws blend over what is there, so the last frame's pixels have to be covered first, or
    // translucent parts would build up.
    if (!StartsOpaque(area))
        _framebuffer.Fill(area, _clearColor);
    for (size_t i = 0; i < _current.size(); ++i) {
        const auto& item = _current[i];
        RectInt clip = RectInt::Intersect(item.bounds, area);
        if (clip.IsEmpty())
            continue;
        Painter painter(_framebuffer, clip);
        // The inner ++i consumes the second layer, which DrawLayers has painted along with this
        // one. UpdateFlattenedLayers pairs commands the same way, so the copies it keeps are the
        // ones looked up here.
        if (i + 1 < _current.size() && AreStackedLayers(item, _current[i + 1])) {
            const auto& over = _current[++i].command;
            painter.DrawLayers(*item.command.texture, *over.texture, over.toScreen, over.local, over.uv,
                FindFlattened(*item.command.texture, *over.texture));
            continue;
        }
        PaintCommand(painter, item);
    }
}

// Keeps one flattened copy of each pair of stacked layers drawn this frame, and only those.
void Renderer::UpdateFlattenedLayers()
{
    std::vector<Flattened> kept;
    for (size_t i = 0; i + 1 < _current.size(); ++i) {
        if (!AreStackedLayers(_current[i], _current[i + 1]))
            continue;
        const auto& under = _current[i].command.texture;
        const auto& over = _current[++i].command.texture;
        // Layers are held weakly, so a copy does not keep its textures alive. A texture that is
        // gone locks to null and matches nothing.
        auto same = [&](const Flattened& f) { return f.under.lock() == under && f.over.lock() == over; };
        auto old = std::find_if(_flattened.begin(), _flattened.end(), same);
        if (std::find_if(kept.begin(), kept.end(), same) != kept.end())
            continue;
        // A pair seen last frame brings its copy along, so Update only has to catch up with the
        // changes.
        if (old != _flattened.end())
            kept.push_back(std::move(*old));
        else
            kept.push_back({ under, over, {} });
        kept.back().layers.Update(*under, *over);
    }
    _flattened = std::move(kept);
}

const FlattenedLayers* Renderer::FindFlattened(const Texture2D& under, const Texture2D& over) const
{
    for (const auto& f : _flattened)
        if (f.under.lock().get() == &under && f.over.lock().get() == &over)
            return &f.layers;
    return nullptr;
}

bool Renderer::IsResampled(const DrawCommand& c)
{
    return c.kind == DrawKind::Texture && c.texture && !c.cut && c.radialFill >= 1
        && Painter::CanResample(*c.texture, c.toScreen, c.local, c.color, c.filter);
}

// Position is left out on purpose: a draw that only moved still matches and is copied to its new
// place. Mirroring has to be compared because the covered size is the same either way.
bool Renderer::Matches(const Resampled& r, const DrawCommand& c, const RectInt& covered)
{
    return r.texture.lock() == c.texture && r.updates == c.texture->GetUpdateCount() && r.uv == c.uv
        && r.width == covered.width && r.height == covered.height && r.mirroredX == (c.toScreen.a < 0)
        && r.mirroredY == (c.toScreen.d < 0);
}

// Keeps one sampled copy of each bilinear draw of this frame that can have one, and only those;
// a copy whose texture changed, or that is drawn at another size, is sampled again.
void Renderer::UpdateResampled()
{
    std::vector<Resampled> kept;
    for (const auto& item : _current) {
        const auto& c = item.command;
        // A draw wholly off screen or clipped away gets no copy, and is sampled when it comes into
        // view.
        if (item.bounds.IsEmpty() || !IsResampled(c))
            continue;
        // The whole rectangle, not the clipped bounds, so the copy already holds the pixels that
        // scrolling reveals later.
        RectInt covered = CoveredPixels(c.toScreen, c.local);
        auto same = [&](const Resampled& r) { return Matches(r, c, covered); };
        if (std::find_if(kept.begin(), kept.end(), same) != kept.end())
            continue;
        if (auto old = std::find_if(_resampled.begin(), _resampled.end(), same); old != _resampled.end()) {
            kept.push_back(std::move(*old));
            continue;
        }
        kept.push_back({ c.texture, c.texture->GetUpdateCount(), c.uv, covered.width, covered.height, c.toScreen.a < 0,
            c.toScreen.d < 0, Painter::Resample(*c.texture, c.toScreen, c.local, c.uv) });
    }
    _resampled = std::move(kept);
}

const Renderer::Resampled* Renderer::FindResampled(const DrawCommand& c, const RectInt& covered) const
{
    for (const auto& r : _resampled)
        if (Matches(r, c, covered))
            return &r;
    return nullptr;
}

// Two point-sampled, untinted textures drawn over the same rectangle (line art over its colour
// layer) are painted in one pass, which halves the framebuffer traffic of the picture view.
bool Renderer::AreStackedLayers(const Prepared& a, const Prepared& b)
{
    auto plain = [](const DrawCommand& c) {
        return c.kind == DrawKind::Texture && c.texture && c.filter == FilterMode::Point && c.radialFill >= 1 && !c.cut
            && Color32::FromColor(c.color) == Color32 { 255, 255, 255, 255 };
    };
    const auto &x = a.command, &y = b.command;
    // Bounds already include each command's clip, so equal bounds mean that one clip serves both
    // layers. The transforms must match exactly, since DrawLayers takes a single one.
    return plain(x) && plain(y) && a.bounds == b.bounds && x.toScreen.a == y.toScreen.a && x.toScreen.b == y.toScreen.b
        && x.toScreen.c == y.toScreen.c && x.toScreen.d == y.toScreen.d && x.toScreen.tx == y.toScreen.tx
        && x.toScreen.ty == y.toScreen.ty && x.local == y.local && x.uv == y.uv
        && Painter::CanDrawLayers(*x.texture, *y.texture, x.toScreen);
}

// True when the first command drawn into `area` is an opaque fill covering all of it (a page's
// backdrop), which makes clearing first wasted work.
bool Renderer::StartsOpaque(const RectInt& area) const
{
    // The first command that touches the area decides, whatever follows. A rotated fill does not
    // qualify, because its bounds say nothing about the corners it leaves bare.
    for (const auto& item : _current) {
        if (RectInt::Intersect(item.bounds, area).IsEmpty())
            continue;
        const auto& c = item.command;
        bool axisAligned = c.toScreen.b == 0 && c.toScreen.c == 0;
        return c.kind == DrawKind::Fill && axisAligned && Color32::FromColor(c.color).a == 255
            && RectInt::Intersect(item.bounds, area) == area;
    }
    return false;
}

void Renderer::PaintCommand(Painter& painter, const Prepared& item)
{
    const auto& c = item.command;
    switch (c.kind) {
    case DrawKind::Fill:
        painter.FillQuad(c.toScreen, c.local, c.color);
        break;
    case DrawKind::Texture: {
        if (!c.texture)
            break;
        if (c.cut) {
            painter.DrawTextureCut(
                *c.texture, c.toScreen, c.local, c.uv, c.color, c.filter, c.cutPos, c.cutAngle, c.cutHeightRate);
            break;
        }
        if (c.radialFill < 1) {
            painter.DrawTextureRadial(
                *c.texture, c.toScreen, c.local, c.uv, c.color, c.filter, c.radialFill, c.radialClockwise);
            break;
        }
        RectInt covered = CoveredPixels(c.toScreen, c.local);
        // `covered` is not clipped, as the copy was made for the full rectangle; the painter's
        // clip cuts it. Without a copy the texture is sampled directly.
        if (const auto* copy = IsResampled(c) ? FindResampled(c, covered) : nullptr)
            painter.DrawPixels(copy->pixels, covered);
        else
            painter.DrawTexture(*c.texture, c.toScreen, c.local, c.uv, c.color, c.filter);
        break;
    }
    case DrawKind::NineSlice:
        if (c.texture)
            painter.DrawNineSlice(
                *c.texture, c.toScreen, c.local, c.spriteRect, c.border, c.unitsPerPixel, c.color, c.filter);
        break;
    case DrawKind::Text: {
        std::string_view text = c.text;
        for (const auto& piece : item.pieces)
            c.font->DrawLine(
                painter, text.substr(piece.start, piece.length), piece.pixelSize, piece.x, piece.baseline, piece.color);
        break;
    }
    }
}

// Renders if this frame has not been drawn yet, then writes the framebuffer as PNG. A relative
// path is taken from the persistent data folder. Returns false when encoding, writing or renaming
// fails.
bool Renderer::CaptureScreenshot(const std::filesystem::path& path)
{
    std::filesystem::path target = path.is_relative() ? Application::GetPersistentDataPath() / path : path;
    RenderNow();
    auto bytes = EncodePng(_framebuffer.ToImage());
    if (bytes.empty())
        return false;
    // Written beside the target and renamed at the end, so a failed write leaves an earlier
    // screenshot of that name as it was. The inner block closes the stream before the rename.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            Debug::LogError("render: cannot write the screenshot " + temporary.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // Logged before the removal below, which overwrites `error`.
        Debug::LogError("render: cannot write the screenshot " + target.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}
