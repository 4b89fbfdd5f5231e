// The colouring hot paths on a 2000-region square picture (1024 x 1024 region map, 2048 x 2048
// line art and colour layer): the region scan, filling the largest region (tap to texture
// updated), highlighting the number with the most area (on its worker), and opening the picture
// from its files, beside the line art's raster time and with its peak memory beside the sum of
// its pixel buffers.
#include "colouring/ColorManager.h"
#include "colouring/FillColorMachine.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "picturefiles/PluginHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/EventManager.h"
#include "host/PdfRasteriser.h"
#include "host/PictureDecoder.h"
#include "host/PictureHelpers.h"
#include "tests/support/EngineFixture.h"
#include "tools/picture-maker/PictureMaker.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <malloc.h>
#include <thread>
#include <unordered_map>

using namespace Logic::ColorLib;

namespace {

constexpr const char* kId = "bench";

// One engine with the host helpers and a made picture in the game's pictures folder.
struct World {
    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> engine;
    picture_maker::Picture picture;
    std::vector<std::int32_t> rawRegionMap; // as the decoder gives it, alpha in the top byte

    World()
    {
        engine::Application::SetPersistentDataPath(data.Path());
        engine = std::make_unique<engine::Engine>(engine::EngineConfig { engine::ClockMode::Manual });
        host::RegisterPictureHelpers();
        Plugins::PluginHelper::Instance().Init();
        picture_maker::PictureOptions options;
        options.regions = 2000;
        options.numbers = 24;
        options.seed = 2000;
        picture = *picture_maker::MakePicture(options, ColorFileLocalStorage::Instance().GetBaseFilePath() + "/" + kId);
        rawRegionMap = Plugins::PluginHelper::Instance().GetBitmapPixels(
            false, ColorFileLocalStorage::Instance().GetRegionFilePath(kId), 1024, 1024);
    }

    // Opens the picture through ColorManager; the seconds from SetUpColorManager to its answer.
    double Open()
    {
        bool done = false, success = false;
        auto start = std::chrono::steady_clock::now();
        ColorManager::Instance()->SetUpColorManager(kId, 0, 0, {},
            [&](bool result) {
                done = true;
                success = result;
            },
            {});
        // Frames a millisecond apart: a spinning main thread would take a core from the decoders.
        while (!done) {
            engine->Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return success ? seconds : -1;
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_RegionScan(benchmark::State& state)
{
    auto& world = TheWorld();
    std::vector<std::int32_t> ids;
    size_t regions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ids = world.rawRegionMap;
        state.ResumeTiming();
        auto areas = Filler::ScanRegionAreas(ids, 1024, 1024);
        regions = areas.size();
        benchmark::DoNotOptimize(areas);
    }
    state.counters["regions"] = static_cast<double>(regions);
}
BENCHMARK(BM_RegionScan)->Unit(benchmark::kMillisecond);

// For scale: one hash lookup per pixel, and a plain pass over the memory.
void BM_RegionScanPerPixelLookup(benchmark::State& state)
{
    auto& world = TheWorld();
    for (auto _ : state) {
        Filler::FillColorAreaMap areas;
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x) {
                int id = world.rawRegionMap[x + y * 1024] & 0xFFFFFF;
                if (id == 0)
                    continue;
                auto [it, created] = areas.try_emplace(id);
                if (created)
                    it->second.Init(x, y);
                else
                    it->second.Record(x, y);
            }
        benchmark::DoNotOptimize(areas);
    }
}
BENCHMARK(BM_RegionScanPerPixelLookup)->Unit(benchmark::kMillisecond);

void BM_MemoryPass(benchmark::State& state)
{
    auto& world = TheWorld();
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (auto v : world.rawRegionMap)
            sum += v & 0xFFFFFF;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MemoryPass)->Unit(benchmark::kMillisecond);

// An open picture shown by a fill machine.
struct OpenPicture {
    std::shared_ptr<Filler::AFillColorFiller> filler;
    Machine::FillColorMachine* machine = nullptr;

    OpenPicture()
    {
        auto& world = TheWorld();
        if (world.Open() < 0)
            return;
        filler = ColorManager::Instance()->ColorFiller;
        machine = engine::GameObject::Create("ColorView")->AddComponent<Machine::FillColorMachine>();
        machine->SetUpColorImage();
    }
    // The region with the most pixels, and the number with the most box area.
    int LargestRegion() const
    {
        std::unordered_map<int, int> counts;
        for (auto id : filler->GetCalculatePixels())
            if (id > 0)
                ++counts[id];
        return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
            return a.second < b.second;
        })->first;
    }
    // The palette number whose regions' boxes cover the most (or, `least`, the fewest) pixels.
    int NumberByArea(bool least = false) const
    {
        int best = 1;
        long bestArea = -1;
        const auto& blocks = filler->GetPreColorBlocks();
        for (size_t i = 0; i < blocks.size(); ++i) {
            long area = 0;
            for (int id : blocks[i].Areas)
                if (auto* box = filler->GetFillColorAreas(id))
                    area += static_cast<long>(box->GetWidth()) * box->GetHeight();
            if (bestArea < 0 || (least ? area < bestArea : area > bestArea)) {
                bestArea = area;
                best = static_cast<int>(i) + 1;
            }
        }
        return best;
    }
};

OpenPicture& TheOpenPicture()
{
    static OpenPicture open;
    return open;
}

void BM_FillLargestRegion(benchmark::State& state)
{
    auto& open = TheOpenPicture();
    if (!open.filler) {
        state.SkipWithError("the picture does not open");
        return;
    }
    const int id = open.LargestRegion();
    auto* area = open.filler->GetFillColorAreas(id);
    const Bean::FillColorTask task(id, open.filler->GetColor32(id, Abstract::TaskType::Fill), *area);
    auto texture = open.filler->GetEditTexture();
    for (auto _ : state) {
        area->Color = engine::Color::Clear();
        open.machine->FillColorTask(task, engine::Vector3(-1, 0, 0));
        benchmark::DoNotOptimize(texture->GetUpdateCount());
    }
    state.counters["box_pixels"] = static_cast<double>(area->GetWidth()) * area->GetHeight();
}
BENCHMARK(BM_FillLargestRegion)->Unit(benchmark::kMicrosecond);

void BM_PaintLargestRegionPixelsOnly(benchmark::State& state)
{
    auto& open = TheOpenPicture();
    if (!open.filler) {
        state.SkipWithError("the picture does not open");
        return;
    }
    const int id = open.LargestRegion();
    auto* area = open.filler->GetFillColorAreas(id);
    auto target = open.filler->GetPaintTarget();
    for (auto _ : state)
        benchmark::DoNotOptimize(Filler::PaintRegion(target, *area, id, engine::Color(1, 0, 0, 255)));
}
BENCHMARK(BM_PaintLargestRegionPixelsOnly)->Unit(benchmark::kMicrosecond);

// The highlight job's own work (its tasks and their painting), without the thread hand-over.
void BM_HighlightWorkNumberWithMostArea(benchmark::State& state)
{
    auto& open = TheOpenPicture();
    if (!open.filler) {
        state.SkipWithError("the picture does not open");
        return;
    }
    const int number = open.NumberByArea();
    auto& filler = *open.filler;
    for (auto _ : state) {
        std::lock_guard paint(filler.GetPaintLock());
        auto tasks = ColorManager::GetFillColorAreas(filler, number - 1, Abstract::TaskType::Hint);
        auto target = filler.GetPaintTarget();
        for (const auto& task : *tasks)
            benchmark::DoNotOptimize(Filler::PaintRegion(target, task.Areas, task.RegionId, task.Color));
    }
}
BENCHMARK(BM_HighlightWorkNumberWithMostArea)->Unit(benchmark::kMillisecond);

// From the event to the job done on the worker, for the number with the most area; before
// each, an untimed highlight of the smallest number, so the timed job's cancel is small.
void BM_HighlightNumberWithMostArea(benchmark::State& state)
{
    auto& open = TheOpenPicture();
    if (!open.filler) {
        state.SkipWithError("the picture does not open");
        return;
    }
    const int number = open.NumberByArea();
    const int other = open.NumberByArea(true);
    auto colour = [&](int n) { return open.filler->GetPreColorBlocks()[n - 1].Color; };
    for (auto _ : state) {
        state.PauseTiming();
        open.machine->NumberClick(Event::ColorNumberClickEvent(other, colour(other), -1));
        open.machine->WaitForHighlights();
        state.ResumeTiming();
        open.machine->NumberClick(Event::ColorNumberClickEvent(number, colour(number), other));
        open.machine->WaitForHighlights();
    }
    state.counters["number"] = number;
    TheWorld().engine->Step(1.0f / 60);
}
BENCHMARK(BM_HighlightNumberWithMostArea)->Unit(benchmark::kMillisecond)->UseRealTime();

// Colours the first numbers' regions of the open picture and saves, so the next opening
// resumes with a saved colour layer to read.
void SaveProgress(World& world)
{
    if (world.Open() < 0)
        return;
    auto filler = ColorManager::Instance()->ColorFiller;
    const auto& blocks = filler->GetPreColorBlocks();
    for (size_t number = 0; number < blocks.size() / 2; ++number)
        for (int id : blocks[number].Areas)
            if (auto* area = filler->GetFillColorAreas(id)) {
                Filler::PaintRegion(filler->GetPaintTarget(), *area, id,
                    filler->GetColor32(id, Logic::ColorLib::Abstract::TaskType::Fill));
                filler->DoFilled(id);
            }
    filler->OnSaveData({});
    ColorManager::Instance()->OnRelease();
}

// Opening against the line art's raster, which bounds it; and the peak memory of an open
// picture. Argument 0: a new picture; 1: one resumed from saved progress.
void BM_OpenPicture(benchmark::State& state)
{
    auto& world = TheWorld();
    if (TheOpenPicture().machine) {
        TheOpenPicture().machine->OnRelease({});
        ColorManager::Instance()->OnRelease();
    }
    const bool resumed = state.range(0) == 1;
    const ImageBean bean(kId, 0, ImageType::Normal);
    ColorManager::Instance()->DoDelete(&bean);
    if (resumed)
        SaveProgress(world);
    state.SetLabel(resumed ? "resumed" : "new");
    auto pdf = host::ReadFileBytes(ColorFileLocalStorage::Instance().GetOriginFilePath(kId))
                   .value_or(std::vector<std::uint8_t> {});
    double openSeconds = 0, rasterSeconds = 0;
    long peakKb = 0;
    auto readKb = [](const char* field) {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(field, 0) == 0)
                return std::stol(line.substr(std::string(field).size()));
        return 0L;
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(host::RasterisePdf(pdf, 2048, 2048));
        rasterSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        malloc_trim(0); // what the last opening freed goes back, so the baseline is honest
        const long before = readKb("VmRSS:");
        std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the current size
        const double seconds = world.Open();
        if (seconds < 0) {
            state.SkipWithError("the picture does not open");
            return;
        }
        openSeconds += seconds;
        peakKb = std::max(peakKb, readKb("VmHWM:") - before);
        ColorManager::Instance()->OnRelease();
        world.engine->Step(1.0f / 60);
    }
    const double n = static_cast<double>(state.iterations());
    const double buffersMb = (1024.0 * 1024 * 4 + 4 * 2048.0 * 2048 * 4) / (1024 * 1024);
    state.counters["open_ms"] = openSeconds / n * 1000;
    state.counters["raster_ms"] = rasterSeconds / n * 1000;
    state.counters["open_per_raster"] = openSeconds / rasterSeconds;
    state.counters["peak_MB"] = peakKb / 1024.0;
    state.counters["buffers_MB"] = buffersMb;
    state.counters["peak_per_buffers"] = peakKb / 1024.0 / buffersMb;
}
BENCHMARK(BM_OpenPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}
