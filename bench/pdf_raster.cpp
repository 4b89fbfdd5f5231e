// Rasterising a realistic line-art page (2000 regions) at 2048 x 2048 in-process, one pass and in
// bands, against the command-line rasteriser (pdftoppm) writing PPM at the same pixel size from
// the same file. Each in-process run reports how many times faster than pdftoppm it is.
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
    double pdftoppmSeconds = 0; // median of several runs; 0 when pdftoppm is missing

    Page()
    {
        picture_maker::PictureOptions options;
        options.regions = 2000;
        options.numbers = 24;
        options.seed = 2000;
        picture_maker::MakePicture(options, folder.Path());
        path = (folder.Path() / "origin.pdf").string();
        bytes = host::ReadFileBytes(path).value_or(std::vector<std::uint8_t> {});
        pdftoppmSeconds = TimePdftoppm();
    }

    double TimePdftoppm() const
    {
        // The page is 1024 points wide, so 144 dpi gives 2048 pixels.
        std::string command
            = "pdftoppm -r 144 -singlefile " + path + " " + (folder.Path() / "ppm").string() + " 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return 0;
        std::vector<double> runs;
        for (int i = 0; i < 7; ++i) {
            auto start = std::chrono::steady_clock::now();
            if (std::system(command.c_str()) != 0)
                return 0;
            runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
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
    if (page.pdftoppmSeconds == 0) {
        state.SkipWithError("pdftoppm is not installed (poppler-utils)");
        return;
    }
    std::string command = "pdftoppm -r 144 -singlefile " + page.path + " " + (page.folder.Path() / "ppm").string();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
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
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto pixels = host::RasterisePdf(page.bytes, kSize, kSize, bands);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!pixels || *pixels != *single) {
            state.SkipWithError("the banded raster differs from the single pass");
            return;
        }
        benchmark::DoNotOptimize(pixels->data());
    }
    if (page.pdftoppmSeconds > 0 && state.iterations() > 0)
        state.counters["x_faster_than_pdftoppm"] = page.pdftoppmSeconds / (seconds / state.iterations());
}
BENCHMARK(BM_RasteriseInProcess)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}
