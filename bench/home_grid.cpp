// One frame of the home grid while it scrolls, at 1080 x 1920: rows of picture cells built as
// the home pages build them (margin, frame, thumbnail, badges), three to a row and 240 units
// tall, so 24 thumbnails fill the screen and up to 27 show as it moves. Each thumbnail is its
// own 512 x 512 texture, drawn bilinear into its cell. Each frame the content moves 9 units,
// as a steady fling does, and the whole screen is drawn again; reported per frame, on one core.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "screens/CategoryItemView.h"
#include "screens/PictureCellTemplate.h"
#include "tests/support/EngineFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Logic::Scripts::Home::Category::Item::CategoryItemView;

constexpr int kWidth = 1080, kHeight = 1920, kThumb = 512;
constexpr int kRows = 12, kPerRow = 3;
constexpr float kRowHeight = 240;

// A thumbnail of flat regions and dark outlines, like a coloured picture, in its own tint.
std::shared_ptr<Texture2D> Thumbnail(int index)
{
    std::vector<Color32> pixels(size_t(kThumb) * kThumb);
    for (int y = 0; y < kThumb; ++y)
        for (int x = 0; x < kThumb; ++x) {
            bool outline = x % 64 < 3 || y % 64 < 3 || std::abs((x % 128) - (y % 128)) < 2;
            int cell = (x / 64 + y / 64 * 8 + index) % 7;
            pixels[size_t(y) * kThumb + x] = outline
                ? Color32 { 30, 30, 30, 255 }
                : Color32 { uint8_t(90 + cell * 20), uint8_t(140 + (index * 13) % 100), uint8_t(230 - cell * 25), 255 };
        }
    return Texture2D::FromPixels(kThumb, kThumb, std::move(pixels));
}

struct Grid {
    testing_support::TempFolder data;
    std::unique_ptr<Engine> engine;
    RectTransform* content = nullptr;
    float offset = 0;

    Grid()
    {
        Application::SetPersistentDataPath(data.Path());
        Application::SetDataPath(std::filesystem::path(COLOUR_SOURCE_DIR) / "content");
        engine = std::make_unique<Engine>(EngineConfig { ClockMode::Manual });
        Screen::SetSize(kWidth, kHeight);
        auto* root = GameObject::CreateUI("Canvas");
        auto* scaler = root->AddComponent<ui::CanvasScaler>();
        scaler->SetScaleMode(ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({ kWidth, kHeight });
        root->AddComponent<ui::Canvas>();
        root->AddComponent<ui::Image>()->SetColor({ 0.97f, 0.97f, 0.97f, 1 });

        auto* viewport = TemplateParts::Stretch("Viewport", root)->GetGameObject();
        viewport->AddComponent<ui::RectMask2D>();
        content = TemplateParts::Stretch("Content", viewport);
        content->SetAnchorMin({ 0, 1 });
        content->SetAnchorMax({ 1, 1 });
        content->SetPivot({ 0.5f, 1 });
        content->SetSizeDelta({ 0, kRows * kRowHeight });
        for (int r = 0; r < kRows; ++r) {
            auto* row
                = PictureCellTemplate::BuildRow<CategoryItemView>(content->GetGameObject(), "Row", kRowHeight, kPerRow);
            row->GetRectTransform()->SetAnchoredPosition({ 0, -r * kRowHeight - kRowHeight / 2 });
            int c = 0;
            for (auto* cell : row->GetComponentsInChildren<CategoryItemView>()) {
                cell->image->SetTexture(Thumbnail(r * kPerRow + c++));
                cell->image->GetGameObject()->SetActive(true);
                // As a finished, new picture: two of its badges show.
                if (cell->newImage)
                    cell->newImage->SetActive(true);
                if (cell->finishImage)
                    cell->finishImage->SetActive(true);
                if (cell->loadingTransform)
                    cell->loadingTransform->SetActive(false);
            }
        }
        engine->GetService<Renderer>().SetSurfaceAttached(true);
        engine->Step(1.0f / 60);
    }

    // Scrolls by `units` and steps one frame, which draws it.
    void Scroll(float units)
    {
        offset += units;
        if (offset > (kRows - 9) * kRowHeight)
            offset = 0;
        content->SetAnchoredPosition({ 0, offset });
        engine->Step(1.0f / 60);
    }
};

void BM_HomeGridScrollFrame(benchmark::State& state)
{
    static Grid grid;
    for (auto _ : state)
        grid.Scroll(9);
    int shown = 0;
    for (auto* image : grid.content->GetGameObject()->GetComponentsInChildren<ui::RawImage>())
        shown += image->GetTexture() != nullptr;
    state.counters["thumbnails"] = double(shown);
    state.counters["damage_rects"] = double(grid.engine->GetService<Renderer>().GetLastDamage().size());
}

BENCHMARK(BM_HomeGridScrollFrame)->Unit(benchmark::kMillisecond);

}
