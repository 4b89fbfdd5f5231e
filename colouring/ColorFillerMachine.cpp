#include "colouring/ColorFillerMachine.h"

#include "colouring/files/PluginHelper.h"
#include "foundation/Log.h"

#include <filesystem>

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

void ColorFillerMachine::Init(InitFinishAction initFinishAction)
{
    auto& plugin = PluginHelper::Instance();
    const auto& size = _ImageSize;
    const size_t regionCount = static_cast<size_t>(size.RegionSizeX) * size.RegionSizeY;
    CalculatePixels = plugin.GetBitmapPixels(false, _ImageBean.Region, size.RegionSizeX, size.RegionSizeY);
    Log::I(this, "ColorFillerMachine CalculatePixels length: {0} SizeRegion: {1} - {2}", CalculatePixels.size(),
        size.RegionSizeX, size.RegionSizeY);
    if (CalculatePixels.size() < regionCount) {
        Log::E(this, "the region map {0} decoded to {1} pixels instead of {2}", _ImageBean.Region,
            CalculatePixels.size(), regionCount);
        ReportInit(initFinishAction, false);
        return;
    }

    const int pdfWidth = size.GetPdfSizeX(), pdfHeight = size.GetPdfSizeY();
    const size_t pdfCount = static_cast<size_t>(pdfWidth) * pdfHeight;
    auto pdf = plugin.GetBitmapPixels(true, _ImageBean.Origin, pdfWidth, pdfHeight);
    Log::I(this, "ColorFillerMachine pdfPixels length: {0} SizePdf: {1} - {2}", pdf.size(), pdfWidth, pdfHeight);
    if (pdf.size() < pdfCount) {
        Log::E(this, "the line art {0} decoded to {1} pixels instead of {2}", _ImageBean.Origin, pdf.size(), pdfCount);
        ReportInit(initFinishAction, false);
        return;
    }

    if (_ImageBean.Type == ImageType::Special) {
        auto colored = plugin.GetBitmapPixels(false, _ImageBean.Colored, size.ColoredPngSizeX, size.ColoredPngSizeY);
        if (colored.size() == static_cast<size_t>(size.ColoredPngSizeX) * size.ColoredPngSizeY) {
            ColoredPixels.resize(colored.size());
            for (size_t i = 0; i < colored.size(); ++i)
                ColoredPixels[i] = GetColorFromRGB(colored[i]);
        } else {
            Log::W(this, "the full-colour image {0} has {1} pixels; colouring without it", _ImageBean.Colored,
                colored.size());
        }
    }

    PdfPixels.resize(pdfCount);
    for (size_t i = 0; i < pdfCount; ++i)
        PdfPixels[i] = GetColorFromARGB(pdf[i]);
    PdfTexture = engine::Texture2D::Create(pdfWidth, pdfHeight, engine::TextureFormat::RGBA32, false);
    PdfTexture->SetPixels32(PdfPixels);
    PdfTexture->Apply();
    Log::I(this, "ColorFillerMachine PdfTexture.width :{0}", PdfTexture->GetWidth());

    std::error_code error;
    if (!std::filesystem::exists(_ImageBean.Png, error))
        plugin.SavePdfToPng(_ImageBean.Origin, _ImageBean.Png, size.ThumbSizeX, size.ThumbSizeY);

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
