/*
 * Drives the renderer through whole frames and checks the resulting pixels, mostly against a
 * second picture of the same content that owes nothing to earlier frames. A test either hands a
 * DisplayList straight to Render, or registers a draw source or GUI handler and lets RenderNow or
 * a screen capture pull the content in. The engine's one Renderer service carries its last frame
 * from render to render, which the incremental tests depend on. Framebuffer rows count from the
 * bottom, while GUI rectangles count from the top.
 */
#include "engine/render/Renderer.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/ScreenCapture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace engine;

namespace {

constexpr int kWidth = 120, kHeight = 200;

// A small screen like the colouring page: a backdrop, a picture view of two layers clipped to a
// viewport, a button with a label.
struct ColouringPage {
    // The layers differ in kind: colour is opaque white all over, lines is clear except for a
    // black cross. Tests change colour and expect the cross to stay on top.
    std::shared_ptr<Texture2D> colour = Texture2D::Create(64, 64);
    std::shared_ptr<Texture2D> lines = Texture2D::Create(64, 64);
    std::shared_ptr<Font> font;
    // Local -32..32 lands on x -20..140 and y 180..20, so the picture overhangs the viewport on
    // every side and the clip really cuts it.
    Matrix2D picture { 2.5f, 0, 0, -2.5f, 60, 100 }; // zoomed, mirrored, centred
    std::string label = "Play 12";

    explicit ColouringPage(std::shared_ptr<Font> f)
        : font(std::move(f))
    {
        std::vector<Color32> art(64 * 64, Color32 { 0, 0, 0, 0 });
        for (int i = 0; i < 64; ++i) {
            // Column 32 and row 32 become opaque; every other texel keeps alpha 0 and lets the
            // colour layer through.
            art[size_t(i) * 64 + 32] = { 0, 0, 0, 255 };
            art[32 * 64 + size_t(i)] = { 0, 0, 0, 255 };
        }
        lines->SetPixels32(art);
        lines->Apply();
        colour->SetPixels32(std::vector<Color32>(64 * 64, Color32 { 255, 255, 255, 255 }));
        colour->Apply();
    }

    // List order is paint order, so lines must follow colour and the text must follow its button.
    // The button covers y 4..34 and the viewport starts at y 40, so a label change and a picture
    // change never share pixels.
    void Build(DisplayList& list) const
    {
        RectInt viewport { 10, 40, 100, 120 };
        list.FillRect(Matrix2D::Identity(), { 0, 0, kWidth, kHeight }, Color(0.9f, 0.85f, 0.8f));
        list.DrawTexture(
            colour, picture, { -32, -32, 64, 64 }, { 0, 0, 1, 1 }, Color::White(), FilterMode::Point, viewport);
        list.DrawTexture(
            lines, picture, { -32, -32, 64, 64 }, { 0, 0, 1, 1 }, Color::White(), FilterMode::Point, viewport);
        list.FillRect(Matrix2D::Identity(), { 20, 4, 80, 30 }, Color(0.2f, 0.4f, 0.9f));
        list.DrawText(
            font, label, 14, Matrix2D::Identity(), { 20, 4, 80, 30 }, Color::White(), TextAlign::MiddleCenter);
    }
};

class RendererTest : public testing_support::EngineFixture {
protected:
    // The base fixture is constructed first, so the engine exists by now, and the size is set
    // before any test body renders.
    RendererTest() { Screen::SetSize(kWidth, kHeight); }
    Renderer& GetRenderer() { return GetEngine().GetService<Renderer>(); }
    std::shared_ptr<Font> DefaultFont() { return GetEngine().GetService<FontLibrary>().GetDefault(); }

    // What a full repaint of the scene shows, by a renderer of its own.
    std::vector<Color32> Reference(const ColouringPage& scene)
    {
        // A new renderer has no previous frame to reuse, so damage tracking cannot hide a stale
        // pixel here.
        Renderer fresh(GetEngine());
        DisplayList list;
        scene.Build(list);
        fresh.Render(list);
        auto pixels = fresh.GetFramebuffer().GetPixels();
        // The pixels are copied into the result before fresh, which owns the framebuffer, goes out
        // of scope.
        return { pixels.begin(), pixels.end() };
    }
    std::vector<Color32> Shown()
    {
        auto pixels = GetRenderer().GetFramebuffer().GetPixels();
        return { pixels.begin(), pixels.end() };
    }
    void RenderScene(const ColouringPage& scene)
    {
        DisplayList list;
        scene.Build(list);
        GetRenderer().Render(list);
    }
    // Sums the rectangles of the last render only. Overlapping rectangles count twice, so the sum
    // is never less than the number of pixels they cover.
    int DamagedArea()
    {
        int area = 0;
        for (const auto& r : GetRenderer().GetLastDamage())
            area += r.width * r.height;
        return area;
    }
};

}

TEST_F(RendererTest, FixedTreeGivesAStableChecksumAndTheCaptureMatchesIt)
{
    ASSERT_TRUE(DefaultFont());
    ColouringPage scene(DefaultFont());
    RenderScene(scene);
    uint64_t checksum = GetRenderer().GetFramebuffer().Checksum();

    Renderer other(GetEngine());
    DisplayList list;
    scene.Build(list);
    other.Render(list);
    EXPECT_EQ(other.GetFramebuffer().Checksum(), checksum);

    // RenderScene passed its list directly and left nothing registered; the capture needs a source
    // to draw the scene from. The lambda holds scene by reference, so it must be removed before
    // scene dies.
    int source = GetRenderer().AddDrawSource(0, [&](DisplayList& l) { scene.Build(l); });
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot("capture.png"));
    GetRenderer().RemoveDrawSource(source);
    std::ifstream in(DataPath() / "capture.png", std::ios::binary);
    // istreambuf_iterator reads raw bytes without skipping whitespace, which a binary file needs;
    // the empty braces are the end iterator.
    std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), {} };
    auto image = DecodePng(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    EXPECT_EQ(image->pixels, Shown());
    EXPECT_FALSE(std::filesystem::exists(DataPath() / "capture.png.tmp"));
}

TEST_F(RendererTest, IncrementalFramesMatchAFullRepaint)
{
    ColouringPage scene(DefaultFont());
    struct Case {
        const char* name;
        std::function<void(ColouringPage&)> change;
        int maxDamage; // pixels repainted at most
    };
    // All cases run in order on one scene and their changes add up: the pan still shows the red
    // patch and "Play 13".
    const Case cases[] = {
        { "nothing", [](ColouringPage&) {}, 0 },
        { "a small region of the colour layer",
            [](ColouringPage& s) {
                // Columns 10..12 map to x 5..12.5 and rows 50..51 to y 50..55. The viewport cuts
                // off what lies left of x 10, so the bound of 108 pixels leaves room for rounding
                // outwards.
                s.colour->SetPixels32({ 10, 50, 3, 2 }, std::vector<Color32>(6, Color32 { 200, 40, 40, 255 }));
                s.colour->Apply();
            },
            12 * 9 },
        { "the whole layer uploaded after one pixel changed",
            [](ColouringPage& s) {
                auto pixels = s.colour->GetPixels32();
                pixels[5 * 64 + 40] = { 10, 200, 10, 255 };
                s.colour->SetPixels32(pixels);
                s.colour->Apply();
            },
            100 * 6 },
        { "the label text", [](ColouringPage& s) { s.label = "Play 13"; }, 80 * 30 },
        { "a pan of the picture", [](ColouringPage& s) { s.picture.tx += 3; }, 100 * 120 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settles the scene first, so that the damage measured after the second render comes from
        // this case's change alone.
        RenderScene(scene);
        c.change(scene);
        RenderScene(scene);
        // The two checks hold each other in place: repainting too much breaks the bound,
        // repainting too little leaves old pixels that differ from the reference.
        EXPECT_LE(DamagedArea(), c.maxDamage);
        EXPECT_EQ(Shown(), Reference(scene));
    }
}

TEST_F(RendererTest, ReorderedOrDestroyedContentIsRepainted)
{
    auto red = Texture2D::Create(1, 1);
    red->SetPixels32(std::vector<Color32> { { 255, 0, 0, 255 } });
    // While redOnTop is false, green is listed first and the texture covers it; once true, green
    // is listed last and wins. Both cover (30, 30), and only the order changes between the two
    // renders.
    bool redOnTop = false, withTexture = true;
    auto build = [&](DisplayList& list) {
        auto green = [&] { list.FillRect(Matrix2D::Identity(), { 0, 0, 50, 50 }, Color::Green()); };
        if (!redOnTop)
            green();
        if (withTexture)
            list.DrawTexture(red, Matrix2D::Identity(), { 20, 20, 50, 50 });
        if (redOnTop)
            green();
    };
    auto render = [&] {
        DisplayList list;
        build(list);
        GetRenderer().Render(list);
    };
    render();
    EXPECT_EQ(GetRenderer().GetFramebuffer().GetPixel(30, 30), (Color32 { 255, 0, 0, 255 }));
    redOnTop = true;
    render();
    EXPECT_EQ(GetRenderer().GetFramebuffer().GetPixel(30, 30), (Color32 { 0, 255, 0, 255 }));

    red->Destroy(); // a view may still list it for a frame; it simply draws nothing
    render();
    // Only the texture, spanning 20..70, reached (60, 60), so black there proves its old pixels
    // were cleared.
    EXPECT_EQ(GetRenderer().GetFramebuffer().GetPixel(60, 60), (Color32 { 0, 0, 0, 255 }));
}

TEST_F(RendererTest, LabelMeasuredSizeMatchesItsRenderedExtent)
{
    struct Case {
        std::string text;
        int fontSize;
    };
    const Case cases[] = { { "7", 12 }, { "42", 30 }, { "188", 50 }, { "Wg|", 20 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GUIStyle style;
        style.fontSize = c.fontSize;
        style.textColor = Color::White();
        Vector2 size = style.CalcSize(c.text);
        Rect at { 15, 20, 100, 100 }; // GUI coordinates: from the top-left, y down

        auto* host = GameObject::Create("Labels")->AddComponent<testing_support::RecordingComponent>(Events());
        auto& gui = GetEngine().GetService<ImmediateGui>();
        // The handler captures this iteration's locals by reference, so it is removed before they
        // go out of scope.
        int id = gui.AddHandler(host, [&] { GUI::Label(at, c.text, style); });
        const Framebuffer& frame = GetRenderer().RenderNow();
        gui.RemoveHandler(id);

        // The bounds start inverted, so a frame without ink leaves maxX at -1 and fails the
        // assertion below.
        int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (frame.GetPixel(x, y).r > 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    // Flips a framebuffer row to GUI space: row 179 of 200 becomes 20, the top
                    // edge of the label's rectangle.
                    int guiY = kHeight - 1 - y;
                    minY = std::min(minY, guiY);
                    maxY = std::max(maxY, guiY);
                }
        ASSERT_GE(maxX, 0) << "nothing drawn";
        // Every inked pixel lies inside the measured box; the ink spans almost all of its width.
        EXPECT_GE(minX, 15);
        EXPECT_LE(maxX + 1, 15 + int(size.x));
        // The slack allows for side bearings and grows with the font: 5 pixels at size 12, 14 at
        // size 50.
        EXPECT_GE(maxX + 1 - minX, int(size.x) - c.fontSize / 4 - 2);
        EXPECT_GE(minY, 20);
        EXPECT_LE(maxY + 1, 20 + int(size.y));
        EXPECT_GE(maxY + 1 - minY, int(size.y) / 2);
        Object::DestroyImmediate(host->GetGameObject());
    }
}

TEST_F(RendererTest, GuiHandlersRunOnlyForLiveEnabledHosts)
{
    auto* object = GameObject::Create("Labels");
    auto* host = object->AddComponent<testing_support::RecordingComponent>(Events());
    int calls = 0;
    GetEngine().GetService<ImmediateGui>().AddHandler(host, [&] { ++calls; });
    GetRenderer().RenderNow();
    EXPECT_EQ(calls, 1);
    host->SetEnabled(false);
    GetRenderer().RenderNow();
    EXPECT_EQ(calls, 1);
    // Enabled again before the destruction, so that the unchanged count is due to the dead host
    // and not to the disabled one.
    host->SetEnabled(true);
    Object::DestroyImmediate(object);
    GetRenderer().RenderNow();
    EXPECT_EQ(calls, 1);

    // The capture has to be in place before the call that logs.
    LogCapture log;
    GUI::Label({ 0, 0, 10, 10 }, "x");
    EXPECT_TRUE(log.Contains("outside a GUI handler"));
}

TEST_F(RendererTest, ReadPixelsCopiesTheScreenBottomUp)
{
    int source = GetRenderer().AddDrawSource(0, [](DisplayList& list) {
        list.FillRect(Matrix2D::Identity(), { 0, 0, kWidth, 10 }, Color::Red()); // bottom strip
    });
    auto texture = Texture2D::Create(20, 20);
    ScreenCapture::ReadPixels(*texture, { 0, 0, 20, 20 }, 0, 0);
    EXPECT_EQ(texture->GetPixel32(5, 0), (Color32 { 255, 0, 0, 255 }));
    EXPECT_EQ(texture->GetPixel32(5, 15), (Color32 { 0, 0, 0, 255 }));
    // A destination partly outside the texture copies only what fits.
    auto small = Texture2D::Create(4, 4);
    // Texture (x, y) takes screen (x + 2, y - 2). Texel (3, 1) would need screen row -1, so it
    // keeps its initial value.
    ScreenCapture::ReadPixels(*small, { 0, 0, 20, 20 }, -2, 2);
    EXPECT_EQ(small->GetPixel32(3, 1), Color32 {});
    EXPECT_EQ(small->GetPixel32(3, 3), (Color32 { 255, 0, 0, 255 })); // screen (5, 1)
    GetRenderer().RemoveDrawSource(source);
}

// A shrunk bilinear draw is sampled once and copied while it only moves: what shows after each
// whole-pixel move, and after its texture changed, is what drawing it afresh shows.
TEST_F(RendererTest, AShrunkBilinearDrawThatMovesShowsWhatDrawingItAfreshShows)
{
    auto texture = Texture2D::Create(64, 64);
    std::vector<Color32> pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.push_back({ uint8_t(x * 4), uint8_t(y * 4), uint8_t((x ^ y) * 4), uint8_t(x < 8 ? 128 : 255) });
    texture->SetPixels32(pixels);
    texture->Apply();
    texture->SetFilterMode(FilterMode::Bilinear);
    auto draw = [&](float x, float y) {
        DisplayList list;
        list.FillRect(Matrix2D::Identity(), { 0, 0, kWidth, kHeight }, Color(0.3f, 0.6f, 0.9f));
        list.DrawTexture(texture, { 1, 0, 0, 1, x, y }, { 0, 0, 40, 40 });
        return list;
    };
    // Paints straight into its own framebuffer, so nothing the renderer kept from earlier frames
    // can reach the expected pixels.
    auto fresh = [&](float x, float y) {
        Framebuffer expected(kWidth, kHeight);
        Painter painter(expected, expected.GetBounds());
        painter.FillQuad(Matrix2D::Identity(), { 0, 0, kWidth, kHeight }, Color(0.3f, 0.6f, 0.9f));
        painter.DrawTexture(*texture, { 1, 0, 0, 1, x, y }, { 0, 0, 40, 40 }, { 0, 0, 1, 1 }, Color::White(),
            FilterMode::Bilinear);
        auto all = expected.GetPixels();
        return std::vector<Color32>(all.begin(), all.end());
    };
    // The stops cover a short move that overlaps the old place, a long one that does not, and one
    // along both axes.
    for (Vector2 at : { Vector2 { 10, 20 }, Vector2 { 13, 20 }, Vector2 { 13, 120 }, Vector2 { 70, 150 } }) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        auto list = draw(at.x, at.y);
        GetRenderer().Render(list);
        EXPECT_EQ(Shown(), fresh(at.x, at.y));
    }
    std::fill(pixels.begin(), pixels.end(), Color32 { 0, 0, 255, 255 });
    texture->SetPixels32(pixels);
    texture->Apply();
    // The position is the same as in the last stop, so only the new texels can tell the renderer
    // that its earlier samples are out of date.
    auto list = draw(70, 150);
    GetRenderer().Render(list);
    EXPECT_EQ(Shown(), fresh(70, 150));
    EXPECT_EQ(GetRenderer().GetFramebuffer().GetPixel(90, 170), (Color32 { 0, 0, 255, 255 }));
}
