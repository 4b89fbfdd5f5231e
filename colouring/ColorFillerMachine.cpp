#include "colouring/ColorFillerMachine.h"

#include "colouring/files/PluginHelper.h"
#include "foundation/Log.h"

#include "foundation/Loom.h"

#include <filesystem>
#include <future>

namespace Logic::ColorLib::Filler {

using BaseFramework::Log;
using engine::Color32;
using Plugins::PluginHelper;

Color32 ColorFillerMachine::GetColorFromARGB(std::int32_t value)
{
    if (value == 0)
        return {};
    const auto v = static_cast<std::uint32_t>(value);
    return { static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
        static_cast<std::uint8_t>(v >> 24) };
}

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
    Loom::RunAsync([weak, action = std::move(initFinishAction)]() mutable {
        auto self = weak.lock();
        if (!self || self->IsReleased())
            return;
        bool decoded = false;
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

bool ColorFillerMachine::Decode()
{
    // Decoded into locals and published under the load lock at the end, so a release meanwhile
    // waits only for the publishing, not for the decodes.
    auto& plugin = PluginHelper::Instance();
    const ImageBean bean = _ImageBean;
    const ImageSize size = _ImageSize;
    const int pdfWidth = size.GetPdfSizeX(), pdfHeight = size.GetPdfSizeY();
    auto pdfTask = std::async(
        std::launch::async, [&] { return plugin.GetBitmapPixels(true, bean.Origin, pdfWidth, pdfHeight); });
    std::future<std::vector<std::int32_t>> coloredTask;
    if (bean.Type == ImageType::Special)
        coloredTask = std::async(std::launch::async,
            [&] { return plugin.GetBitmapPixels(false, bean.Colored, size.ColoredPngSizeX, size.ColoredPngSizeY); });

    const size_t regionCount = static_cast<size_t>(size.RegionSizeX) * size.RegionSizeY;
    auto region = plugin.GetBitmapPixels(false, bean.Region, size.RegionSizeX, size.RegionSizeY);
    Log::I(this, "ColorFillerMachine CalculatePixels length: {0} SizeRegion: {1} - {2}", region.size(),
        size.RegionSizeX, size.RegionSizeY);
    auto pdf = pdfTask.get();
    Log::I(this, "ColorFillerMachine pdfPixels length: {0} SizePdf: {1} - {2}", pdf.size(), pdfWidth, pdfHeight);
    std::vector<std::int32_t> colored;
    if (coloredTask.valid())
        colored = coloredTask.get();
    if (region.size() < regionCount) {
        Log::E(
            this, "the region map {0} decoded to {1} pixels instead of {2}", bean.Region, region.size(), regionCount);
        return false;
    }
    const size_t pdfCount = static_cast<size_t>(pdfWidth) * pdfHeight;
    if (pdf.size() < pdfCount) {
        Log::E(this, "the line art {0} decoded to {1} pixels instead of {2}", bean.Origin, pdf.size(), pdfCount);
        return false;
    }
    std::vector<Color32> coloredPixels;
    if (bean.Type == ImageType::Special) {
        if (colored.size() == static_cast<size_t>(size.ColoredPngSizeX) * size.ColoredPngSizeY) {
            coloredPixels.resize(colored.size());
            for (size_t i = 0; i < colored.size(); ++i)
                coloredPixels[i] = GetColorFromRGB(colored[i]);
        } else {
            Log::W(
                this, "the full-colour image {0} has {1} pixels; colouring without it", bean.Colored, colored.size());
        }
    }
    std::vector<Color32> pdfPixels(pdfCount);
    for (size_t i = 0; i < pdfCount; ++i)
        pdfPixels[i] = GetColorFromARGB(pdf[i]);

    std::error_code error;
    if (!std::filesystem::exists(bean.Png, error))
        plugin.SavePdfToPng(bean.Origin, bean.Png, size.ThumbSizeX, size.ThumbSizeY);

    std::lock_guard load(LoadLock());
    if (IsReleased())
        return false;
    CalculatePixels = std::move(region);
    PdfPixels = std::move(pdfPixels);
    ColoredPixels = std::move(coloredPixels);
    return true;
}

void ColorFillerMachine::FinishInit(InitFinishAction initFinishAction)
{
    PdfTexture = engine::Texture2D::Create(
        _ImageSize.GetPdfSizeX(), _ImageSize.GetPdfSizeY(), engine::TextureFormat::RGBA32, false);
    PdfTexture->SetPixels32(PdfPixels);
    PdfTexture->Apply();
    Log::I(this, "ColorFillerMachine PdfTexture.width :{0}", PdfTexture->GetWidth());
    AFillColorFiller::Init(std::move(initFinishAction));
}

bool ColorFillerMachine::DoLoadRegion()
{
    Log::I(this, "width {0} height {1}", _ImageSize.RegionSizeX, _ImageSize.RegionSizeY);
    FillColorAreas = ScanRegionAreas(CalculatePixels, _ImageSize.RegionSizeX, _ImageSize.RegionSizeY);
    Log::I(this, "{0} regions in the region map", FillColorAreas.size());
    return true;
}

void ColorFillerMachine::Release()
{
    AFillColorFiller::Release();
    PluginHelper::Instance().FreePixels();
}

}
