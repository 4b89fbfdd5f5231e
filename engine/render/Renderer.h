#pragma once
#include "engine/core/Forward.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Framebuffer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Composites the frame into the framebuffer (screen size). Per engine (`GetService<Renderer>()`).
//
// Each frame's display list comes from the draw sources (the UI canvases, the immediate-mode
// labels) in their order. It is compared with the previous frame's: only the screen areas of
// commands that appeared, vanished or changed, and the rows of textures applied since, are
// painted again. With a surface attached (a window) it renders every frame; headless it renders
// only when asked (captures, tests).
class Renderer {
public:
    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static constexpr int kCanvasOrder = 0; // the UI canvases, in their sorting order

    // Lower `order` draws first. The source appends its commands to the list it is given.
    int AddDrawSource(int order, std::function<void(DisplayList&)> source);
    void RemoveDrawSource(int id);

    void SetSurfaceAttached(bool attached) { _surfaceAttached = attached; }
    bool IsSurfaceAttached() const { return _surfaceAttached; }
    void SetClearColor(Color color);

    // Builds the list from the sources and renders it, unless this frame was rendered already.
    const Framebuffer& RenderNow();
    // Renders an explicit list (bypassing the sources).
    void Render(DisplayList& list);
    const Framebuffer& GetFramebuffer() const { return _framebuffer; }
    // Areas painted by the last render: what a window needs to upload.
    const std::vector<RectInt>& GetLastDamage() const { return _damage; }
    // Paints everything every frame, for comparison with the incremental path.
    void SetAlwaysFullRedraw(bool always) { _alwaysFull = always; }

    // Writes what the screen shows as a PNG (temporary file, then rename). A relative path is
    // taken under the persistent data folder. False (logged) when it cannot be written.
    bool CaptureScreenshot(const std::filesystem::path& path);

private:
    struct TextPiece {
        size_t start, length; // of the command's text
        int x, baseline;
        Color32 color;
        int pixelSize;
        int width;
    };
    struct Prepared {
        DrawCommand command;
        RectInt bounds; // screen pixels it may touch, clipped
        uint64_t hash = 0;
        std::vector<TextPiece> pieces; // text: laid out once per frame, line by line
        int pixelSize = 0; // text: of the command's own size
    };
    struct Source {
        int id;
        int order;
        std::function<void(DisplayList&)> build;
    };
    Prepared Prepare(DrawCommand command);
    static RectInt LayoutText(Prepared& item);
    void FindDamage(const std::vector<Prepared>& next);
    void AddTextureDamage(const Prepared& item);
    void AddDamage(const RectInt& area);
    void Paint(const RectInt& area);
    void PaintBand(const RectInt& area);
    bool StartsOpaque(const RectInt& area) const;
    static bool AreStackedLayers(const Prepared& a, const Prepared& b);
    void PaintCommand(Painter& painter, const Prepared& item);

    Engine& _engine;
    std::shared_ptr<FreeTypeFontMetrics> _metrics;
    int _canvasSource = 0;
    Framebuffer _framebuffer;
    Color32 _clearColor { 0, 0, 0, 255 };
    std::vector<Source> _sources;
    int _nextSourceId = 1;
    int _hook = 0;
    bool _surfaceAttached = false;
    bool _alwaysFull = false;
    bool _forceFull = true;
    int _renderedFrame = -1;
    std::vector<Prepared> _current;
    std::unordered_map<const Texture2D*, uint64_t> _textureUpdates; // update count last drawn
    struct Flattened {
        std::weak_ptr<Texture2D> under, over;
        FlattenedLayers layers;
    };
    void UpdateFlattenedLayers();
    const FlattenedLayers* FindFlattened(const Texture2D& under, const Texture2D& over) const;
    std::vector<Flattened> _flattened; // of the stacked layers in `_current`
    // Bilinear draws sampled at the size they are drawn (Painter::Resample), of `_current`: a
    // list that scrolls copies its thumbnails instead of sampling them again every frame.
    struct Resampled {
        std::weak_ptr<Texture2D> texture;
        uint64_t updates = 0;
        Rect uv;
        int width = 0, height = 0;
        bool mirroredX = false, mirroredY = false;
        std::vector<Color32> pixels;
    };
    static bool IsResampled(const DrawCommand& command);
    static bool Matches(const Resampled& resampled, const DrawCommand& command, const RectInt& covered);
    void UpdateResampled();
    const Resampled* FindResampled(const DrawCommand& command, const RectInt& covered) const;
    std::vector<Resampled> _resampled;
    std::vector<RectInt> _damage;
};

}
