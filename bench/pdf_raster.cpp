// Rasterising a realistic line-art page (2000 regions) at 2048 x 2048 in-process, one pass and in
// bands, against the command-line rasteriser (pdftoppm) writing PPM at the same pixel size from
// the same file. Each in-process run reports how many times faster than pdftoppm it is, and
// checks that the banded raster equals the single pass.
#include "host/PdfRasteriser.h"
#include "host/PictureDecoder.h"
#include "tests/support/EngineFixture.h"
#include "tools/picture-maker/PictureMaker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr int kSize = 2048;

struct Page {
    testing_support::TempFolder folder;
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::string pdftoppm; // the command, empty when pdftoppm is missing

    Page()
    {
        picture_maker::PictureOptions options;
        options.regions = 2000;
        options.numbers = 24;
        options.seed = 2000;
        picture_maker::MakePicture(options, folder.Path());
        path = (folder.Path() / "origin.pdf").string();
        bytes = host::ReadFileBytes(path).value_or(std::vector<std::uint8_t> {});
        // The page is 1024 points wide, so 144 dpi gives 2048 pixels.
        std::string command
            = "pdftoppm -r 144 -singlefile " + path + " " + (folder.Path() / "ppm").string() + " 2>/dev/null";
        if (std::system(command.c_str()) == 0)
            pdftoppm = command;
    }

    // Seconds of one pdftoppm run.
    double RunPdftoppm() const
    {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(std::system(pdftoppm.c_str()));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

Page& TestPage()
{
    static Page page;
    return page;
}

void BM_PdftoppmPpm(benchmark::State& state)
{
    Page& page = TestPage();
    if (page.pdftoppm.empty()) {
        state.SkipWithError("pdftoppm is not installed (poppler-utils)");
        return;
    }
    for (auto _ : state)
        page.RunPdftoppm();
}
BENCHMARK(BM_PdftoppmPpm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RasteriseInProcess(benchmark::State& state)
{
    Page& page = TestPage();
    int bands = static_cast<int>(state.range(0));
    auto single = host::RasterisePdf(page.bytes, kSize, kSize, 1);
    if (!single) {
        state.SkipWithError("the page does not rasterise");
        return;
    }
    // Each iteration also runs pdftoppm once, untimed, so the ratio compares runs made under the
    // same machine load.
    double seconds = 0, pdftoppmSeconds = 0;
    for (auto _ : state) {
        if (!page.pdftoppm.empty()) {
            state.PauseTiming();
            pdftoppmSeconds += page.RunPdftoppm();
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        auto pixels = host::RasterisePdf(page.bytes, kSize, kSize, bands);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!pixels || *pixels != *single) {
            state.SkipWithError("the banded raster differs from the single pass");
            return;
        }
        benchmark::DoNotOptimize(pixels->data());
    }
    if (pdftoppmSeconds > 0 && seconds > 0)
        state.counters["x_faster_than_pdftoppm"] = pdftoppmSeconds / seconds;
}
BENCHMARK(BM_RasteriseInProcess)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}
