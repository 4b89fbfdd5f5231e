// Compositing a 1080 x 1920 colouring page: a 2048 x 2048 picture (colour layer under line art)
// in a clipped viewport, its number labels, a top bar and the numbers strip. "Zoom 1" fits the
// picture to the screen width; "zoom 4" is four times that. Full frames repaint everything; the
// incremental ones follow one small fill of the colour layer, or one label that changed, as the
// colouring screen does. Reported per frame, on one core.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920, kPicture = 2048;
constexpr int kBarTop = 160, kStripHeight = 360;

struct Page {
    Engine engine;
    Renderer& renderer = engine.GetService<Renderer>();
    std::shared_ptr<Font> font = engine.GetService<FontLibrary>().GetDefault();
    std::shared_ptr<Texture2D> colour = Texture2D::Create(kPicture, kPicture, TextureFormat::RGBA32, false);
    std::shared_ptr<Texture2D> lines = Texture2D::Create(kPicture, kPicture, TextureFormat::RGBA32, false);
    struct Label {
        Vector2 at; // picture pixels
        int number;
    };
    std::vector<Label> labels;
    float zoom = 1;
    int changedLabel = -1;

    Page()
    {
        Screen::SetSize(kWidth, kHeight);
        // Line art: transparent with dark outlines every 64 texels and a few diagonals.
        std::vector<Color32> art(size_t(kPicture) * kPicture);
        for (int y = 0; y < kPicture; ++y)
            for (int x = 0; x < kPicture; ++x)
                if (x % 64 < 3 || y % 64 < 3 || std::abs((x % 256) - (y % 256)) < 2)
                    art[size_t(y) * kPicture + x] = { 20, 20, 20, 255 };
        lines->SetPixels32(art);
        lines->Apply();
        colour->SetPixels32(std::vector<Color32>(size_t(kPicture) * kPicture, Color32 { 255, 255, 255, 255 }));
        colour->Apply();
        std::mt19937 random(7);
        for (int i = 0; i < 900; ++i)
            labels.push_back({ { float(random() % kPicture), float(random() % kPicture) }, int(random() % 40) + 1 });
    }

    RectInt Viewport() const { return { 0, kStripHeight, kWidth, kHeight - kBarTop - kStripHeight }; }

    Matrix2D PictureToScreen() const
    {
        float s = float(kWidth) / kPicture * zoom;
        float cx = kWidth / 2.0f, cy = kStripHeight + (kHeight - kBarTop - kStripHeight) / 2.0f;
        return { s, 0, 0, -s, cx - s * kPicture / 2, cy + s * kPicture / 2 }; // row 0 on top
    }

    void Build(DisplayList& list) const
    {
        list.FillRect(Matrix2D::Identity(), { 0, 0, kWidth, kHeight }, Color(0.95f, 0.95f, 0.95f));
        Matrix2D m = PictureToScreen();
        Rect picture { 0, 0, kPicture, kPicture };
        list.DrawTexture(colour, m, picture, { 0, 0, 1, 1 }, Color::White(), FilterMode::Point, Viewport());
        list.DrawTexture(lines, m, picture, { 0, 0, 1, 1 }, Color::White(), FilterMode::Point, Viewport());
        // Number labels, skipped when too small or outside the viewport, as the view does.
        int size = std::min(int(m.a * 24), 50);
        if (size * 2 >= 5) {
            RectInt view = Viewport();
            for (size_t i = 0; i < labels.size(); ++i) {
                Vector2 p = m.Apply(labels[i].at);
                if (p.x < view.x || p.x >= view.XMax() || p.y < view.y || p.y >= view.YMax())
                    continue;
                int number = labels[i].number + (int(i) == changedLabel ? 1 : 0);
                list.DrawText(font, std::to_string(number), size, Matrix2D::Identity(),
                    { p.x - 50, p.y - 50, 100, 100 }, Color::Black(), TextAlign::MiddleCenter, view);
            }
        }
        list.FillRect(Matrix2D::Identity(), { 0, float(kHeight - kBarTop), kWidth, kBarTop }, Color::White());
        list.DrawText(font, "Back", 40, Matrix2D::Identity(), { 20, float(kHeight - kBarTop), 300, kBarTop },
            Color::Black(), TextAlign::MiddleLeft);
        list.FillRect(Matrix2D::Identity(), { 0, 0, kWidth, kStripHeight }, Color::White());
        for (int i = 0; i < 7; ++i) {
            Rect swatch { 30.0f + i * 150, 100, 130, 130 };
            list.FillRect(Matrix2D::Identity(), swatch, Color(0.1f * i, 0.5f, 1 - 0.1f * i));
            list.DrawText(
                font, std::to_string(i + 1), 48, Matrix2D::Identity(), swatch, Color::Black(), TextAlign::MiddleCenter);
        }
    }

    void Render()
    {
        DisplayList list;
        Build(list);
        renderer.Render(list);
    }
};

Page& GetPage()
{
    static Page page;
    return page;
}

void BM_FullFrame(benchmark::State& state)
{
    Page& page = GetPage();
    page.zoom = float(state.range(0));
    page.renderer.SetAlwaysFullRedraw(true);
    for (auto _ : state)
        page.Render();
    page.renderer.SetAlwaysFullRedraw(false);
}

// One region of about 60 x 60 texels filled per frame, uploaded as the colouring screen does:
// the whole colour layer set, then applied.
void BM_RegionFilled(benchmark::State& state)
{
    Page& page = GetPage();
    page.zoom = float(state.range(0));
    page.Render();
    auto pixels = page.colour->GetPixels32();
    uint8_t shade = 0;
    for (auto _ : state) {
        ++shade;
        for (int y = 1000; y < 1060; ++y)
            for (int x = 1000; x < 1060; ++x)
                pixels[size_t(y) * kPicture + x] = { shade, 120, 200, 255 };
        page.colour->SetPixels32(pixels);
        page.colour->Apply();
        page.Render();
    }
}

// The same fill uploaded as just its box.
void BM_RegionFilledBox(benchmark::State& state)
{
    Page& page = GetPage();
    page.zoom = float(state.range(0));
    page.Render();
    uint8_t shade = 0;
    std::vector<Color32> box(60 * 60);
    for (auto _ : state) {
        std::fill(box.begin(), box.end(), Color32 { ++shade, 200, 120, 255 });
        page.colour->SetPixels32({ 1000, 1000, 60, 60 }, box);
        page.colour->Apply();
        page.Render();
    }
}

void BM_LabelChanged(benchmark::State& state)
{
    Page& page = GetPage();
    page.zoom = float(state.range(0));
    page.Render();
    int i = 0;
    for (auto _ : state) {
        page.changedLabel = (i++ % 2) ? 3 : -1;
        page.Render();
    }
    page.changedLabel = -1;
}

BENCHMARK(BM_FullFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionFilled)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionFilledBox)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelChanged)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}
