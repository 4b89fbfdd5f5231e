// One frame of the picture's number-label layout: 3000 label centres spread over a square
// picture on a 1080 x 1920 screen, culled and sized, and the surviving texts measured (through
// the per-size cache, warm after the first frame). Zoom 1 shows about half the picture;
// zoom 4 a small part of it. Reported per frame, on one core.
#include "colouring/PinchZoom.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/ImmediateGui.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace Logic::ColorLib;

void LabelLayout(benchmark::State& state)
{
    engine::Engine engine;
    engine::Screen::SetSize(1080, 1920);
    const float zoom = static_cast<float>(state.range(0));
    std::unordered_map<int, Bean::NumberCenter> centres;
    std::mt19937 random(7);
    for (int i = 1; i <= 3000; ++i)
        centres[i * 7919] = { false, static_cast<int>(random() % 40) + 1,
            Bean::RegionCenter(static_cast<int>(random() % 1024), static_cast<int>(random() % 1024),
                static_cast<int>(random() % 12) + 2) };
    // The picture's centre at the middle of the area above a 200 high strip; 2 screen units per
    // region pixel at zoom 1.
    NumberLabelFrame frame;
    frame.pixelsPerRegionPixel = 2 * zoom;
    frame.origin = { 540 - 512 * frame.pixelsPerRegionPixel, 1060 + 512 * frame.pixelsPerRegionPixel };
    frame.screenWidth = 1080;
    frame.screenHeight = 1920;
    frame.barLine = 200;
    NumberTextSizes sizes;
    engine::GUIStyle style;
    std::vector<NumberLabel> labels;
    auto measure = [&](int number, int fontSize) { return sizes.Measure(style, number, fontSize); };
    for (auto _ : state) {
        PinchZoom::LayoutLabels(frame, centres, measure, labels);
        benchmark::DoNotOptimize(labels.data());
    }
    state.counters["drawn"] = static_cast<double>(labels.size());
}
BENCHMARK(LabelLayout)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}
