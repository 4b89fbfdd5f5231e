/*
 * Turns a picture's files into pixel buffers and a line-art texture without holding up the main
 * thread. Init sends Decode to a worker, which runs the decodes side by side, checks their sizes
 * and publishes the results under the load lock; FinishInit then builds the texture on the main
 * thread and hands over to the base class. DoLoadRegion scans the region map that Decode
 * published, so it needs a successful decode first. Worker and main-thread steps check IsReleased,
 * because a release can come in between.
 */
#include "colouring/ColorFillerMachine.h"

#include "picturefiles/PluginHelper.h"
#include "foundation/Log.h"

#include "foundation/Loom.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <future>
#include <span>
#include <type_traits>

namespace Logic::ColorLib::Filler {

using BaseFramework::Log;
using engine::Color32;
using Plugins::PluginHelper;

// Opaque pixels are negative as int32 because alpha sits in the top byte. 0xFF204080 gives r 128,
// g 64, b 32, a 255.
Color32 ColorFillerMachine::GetColorFromARGB(std::int32_t value)
{
    if (value == 0)
        return {};
    const auto v = static_cast<std::uint32_t>(value);
    return { static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
        static_cast<std::uint8_t>(v >> 24) };
}

// Red and blue sit the other way round from GetColorFromARGB, and the top byte is ignored:
// 0x204080 gives r 32, g 64, b 128, a 255. Only a value of exactly 0 is clear, so 0xFF000000 still
// comes out as opaque black.
Color32 ColorFillerMachine::GetColorFromRGB(std::int32_t value)
{
    if (value == 0)
        return {};
    const auto v = static_cast<std::uint32_t>(value);
    return { static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255 };
}

engine::Color ColorFillerMachine::ParseColor(std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    auto channel = [v](int shift) { return static_cast<float>(((v >> shift) & 0xFF) / 255); };
    return { channel(24), channel(16), channel(8), channel(0) };
}

void ColorFillerMachine::Init(InitFinishAction initFinishAction)
{
    // The decodes take as long as the line art's raster; the main thread goes on meanwhile and
    // only builds the texture when they are done.
    auto weak = std::weak_ptr<ColorFillerMachine>(std::static_pointer_cast<ColorFillerMachine>(shared_from_this()));
    // The callback is moved from this task to the main-thread one; if the filler is gone or
    // released at either step, it is dropped without being called.
    Loom::RunAsync([weak, action = std::move(initFinishAction)]() mutable {
        auto self = weak.lock();
        if (!self || self->IsReleased())
            return;
        bool decoded = false;
        // An exception here, also one rethrown from a decode task, becomes decoded = false, so the
        // main thread still gets its report.
        try {
            decoded = self->Decode();
        } catch (const std::exception& error) {
            Log::E(error, "decoding picture {0} failed", self->_ImageBean.ImageId);
        }
        Loom::QueueOnMainThread([weak, action = std::move(action), decoded]() mutable {
            auto self = weak.lock();
            if (!self || self->IsReleased())
                return;
            if (decoded)
                self->FinishInit(std::move(action));
            else
                self->ReportInit(action, false);
        });
    });
}

namespace {

// The line art's packing, R in the low byte up to A in the high one, is a Color32's byte order
// on a little-endian machine, and 0 is clear either way: there the conversion is a plain copy.
void CopyLineArt(std::span<const std::int32_t> from, std::span<Color32> to)
{
    if constexpr (std::endian::native == std::endian::little) {
        static_assert(sizeof(Color32) == sizeof(std::int32_t) && std::is_trivially_copyable_v<Color32>);
        std::memcpy(static_cast<void*>(to.data()), from.data(), std::min(from.size(), to.size()) * sizeof(Color32));
    } else {
        for (size_t i = 0; i < std::min(from.size(), to.size()); ++i)
            to[i] = ColorFillerMachine::GetColorFromARGB(from[i]);
    }
}

}

bool ColorFillerMachine::Decode()
{
    // Decoded into locals and published under the load lock at the end, so a release meanwhile
    // waits only for the publishing, not for the decodes. The line art's raster is the longest
    // step; everything else runs beside it.
    auto& plugin = PluginHelper::Instance();
    // The tasks below capture these locals by reference. That holds because the locals are
    // declared before the futures: on an early exit or an exception the futures are destroyed
    // first, and the destructor of a std::async future waits for its task.
    const ImageBean bean = _ImageBean;
    const ImageSize size = _ImageSize;
    const int pdfWidth = size.GetPdfSizeX(), pdfHeight = size.GetPdfSizeY();
    const size_t pdfCount = static_cast<size_t>(pdfWidth) * pdfHeight;
    auto pdfTask = std::async(
        std::launch::async, [&] { return plugin.GetBitmapPixels(true, bean.Origin, pdfWidth, pdfHeight); });
    std::future<std::vector<Color32>> coloredTask;
    if (bean.Type == ImageType::Special)
        coloredTask = std::async(std::launch::async, [&] {
            auto colored = plugin.GetBitmapPixels(false, bean.Colored, size.ColoredPngSizeX, size.ColoredPngSizeY);
            std::vector<Color32> pixels;
            // A wrong size is not fatal here, unlike for the region map and the line art: the
            // empty result lets the load go on.
            if (colored.size() != static_cast<size_t>(size.ColoredPngSizeX) * size.ColoredPngSizeY) {
                Log::W(this, "the full-colour image {0} has {1} pixels; colouring without it", bean.Colored,
                    colored.size());
                return pixels;
            }
            pixels.resize(colored.size());
            for (size_t i = 0; i < colored.size(); ++i)
                pixels[i] = GetColorFromRGB(colored[i]);
            return pixels;
        });
    std::error_code error;
    std::future<void> pngTask;
    if (!std::filesystem::exists(bean.Png, error))
        pngTask = std::async(std::launch::async,
            [&] { plugin.SavePdfToPng(bean.Origin, bean.Png, size.ThumbSizeX, size.ThumbSizeY); });
    auto layersTask = std::async(std::launch::async, [&] { return PrepareLayers(); });
    std::vector<Color32> pdfPixels;
    // Growing the buffer touches each pixel, so it gets its own task; that task must be finished
    // before the copies write into the buffer.
    auto pdfPixelsTask = std::async(std::launch::async, [&] { pdfPixels.resize(pdfCount); });

    const size_t regionCount = static_cast<size_t>(size.RegionSizeX) * size.RegionSizeY;
    auto region = plugin.GetBitmapPixels(false, bean.Region, size.RegionSizeX, size.RegionSizeY);
    Log::I(this, "ColorFillerMachine CalculatePixels length: {0} SizeRegion: {1} - {2}", region.size(),
        size.RegionSizeX, size.RegionSizeY);
    auto pdf = pdfTask.get();
    Log::I(this, "ColorFillerMachine pdfPixels length: {0} SizePdf: {1} - {2}", pdf.size(), pdfWidth, pdfHeight);
    auto coloredPixels = coloredTask.valid() ? coloredTask.get() : std::vector<Color32> {};
    auto layers = layersTask.get();
    pdfPixelsTask.get();
    if (pngTask.valid())
        pngTask.get();
    // Only a short result counts as damage; a longer one is accepted. The mark must be set before
    // returning false, because ColorManager deletes a failed picture's downloaded files only when
    // it is there.
    if (region.size() < regionCount) {
        Log::E(
            this, "the region map {0} decoded to {1} pixels instead of {2}", bean.Region, region.size(), regionCount);
        MarkPictureFilesDamaged();
        return false;
    }
    if (pdf.size() < pdfCount) {
        Log::E(this, "the line art {0} decoded to {1} pixels instead of {2}", bean.Origin, pdf.size(), pdfCount);
        MarkPictureFilesDamaged();
        return false;
    }
    // The model's copy and the texture's, each in two halves side by side.
    {
        const std::span<const std::int32_t> from(pdf.data(), pdfCount);
        const size_t half = pdfCount / 2;
        std::vector<std::future<void>> copies;
        // Four tasks write separate ranges, so they need no lock: with 1000 pixels each buffer is
        // filled as 0 to 499 and 500 to 999.
        for (auto* to : { &pdfPixels, &layers.pdfTexture })
            for (size_t begin : { size_t { 0 }, half })
                copies.push_back(std::async(std::launch::async, [from, to, begin, end = begin ? pdfCount : half] {
                    CopyLineArt(from.subspan(begin, end - begin), std::span(*to).subspan(begin, end - begin));
                }));
        for (auto& copy : copies)
            copy.get();
    }

    std::lock_guard load(LoadLock());
    // Checked with the lock held: a filler that was released meanwhile must not get its buffers
    // filled again.
    if (IsReleased())
        return false;
    CalculatePixels = std::move(region);
    PdfPixels = std::move(pdfPixels);
    ColoredPixels = std::move(coloredPixels);
    _prepared = std::move(layers);
    return true;
}

void ColorFillerMachine::FinishInit(InitFinishAction initFinishAction)
{
    const int width = _ImageSize.GetPdfSizeX(), height = _ImageSize.GetPdfSizeY();
    // The prepared buffer is moved into the texture, which saves a copy, but only if its length
    // matches the line art. Otherwise, or when no texture comes back, the branch below copies the
    // pixels from PdfPixels, which stays whole in both cases.
    if (_prepared.pdfTexture.size() == PdfPixels.size())
        PdfTexture = engine::Texture2D::FromPixels(
            width, height, std::move(_prepared.pdfTexture), engine::TextureFormat::RGBA32, false);
    if (!PdfTexture) {
        PdfTexture = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false);
        PdfTexture->SetPixels32(PdfPixels);
        PdfTexture->Apply();
    }
    Log::I(this, "ColorFillerMachine PdfTexture.width :{0}", PdfTexture->GetWidth());
    AFillColorFiller::Init(std::move(initFinishAction));
}

bool ColorFillerMachine::DoLoadRegion()
{
    Log::I(this, "width {0} height {1}", _ImageSize.RegionSizeX, _ImageSize.RegionSizeY);
    // Reads the map whose length Decode checked, so width times height pixels are there.
    FillColorAreas = ScanRegionAreas(CalculatePixels, _ImageSize.RegionSizeX, _ImageSize.RegionSizeY);
    _regionsScanned = true;
    Log::I(this, "{0} regions in the region map", FillColorAreas.size());
    return true;
}

void ColorFillerMachine::Release()
{
    AFillColorFiller::Release();
    PluginHelper::Instance().FreePixels();
}

}
