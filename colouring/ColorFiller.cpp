/*
 * Renders the line art into a texture, then turns the region map's pixels into packed integers
 * from which the areas are scanned. The map is read in a step queued to the main thread, which
 * fills the model under the paint lock.
 */
#include "colouring/ColorFiller.h"

#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "foundation/TextureUtil.h"

namespace Logic::ColorLib::Filler {

// Alpha is dropped, so results stay within 0 to 0xFFFFFF: (1, 2, 3) gives 65536 + 512 + 3 = 66051.
std::int32_t ColorFiller::Int32Color(engine::Color32 color)
{
    return static_cast<std::int32_t>(color.r) << 16 | static_cast<std::int32_t>(color.g) << 8 | color.b;
}

void ColorFiller::Init(InitFinishAction initFinishAction)
{
    PdfTexture = TextureUtil::PdfLoadTexture2d(_ImageBean.Origin, _ImageSize.GetPdfSizeX(), _ImageSize.GetPdfSizeY());
    if (!PdfTexture) {
        BaseFramework::Log::E(this, "cannot render the line art {0}", _ImageBean.Origin);
        ReportInit(initFinishAction, false);
        return;
    }
    AFillColorFiller::Init(std::move(initFinishAction));
}

bool ColorFiller::DoLoadRegion()
{
    // The weak pointer lets a filler dropped before this step runs be destroyed; the step then
    // does nothing.
    Loom::QueueOnMainThread([weak = weak_from_this()] {
        auto self = std::static_pointer_cast<ColorFiller>(weak.lock());
        if (!self || self->IsReleased())
            return;
        auto texture = TextureUtil::LoadTexture2d(self->_ImageBean.Region, 2, 2);
        if (!texture) {
            BaseFramework::Log::E(self.get(), "cannot read the region map {0}", self->_ImageBean.Region);
            return;
        }
        std::lock_guard paint(self->GetPaintLock());
        self->_ImageSize.RegionSizeX = texture->GetWidth();
        self->_ImageSize.RegionSizeY = texture->GetHeight();
        const auto pixels = texture->GetRawPixels();
        self->CalculatePixels.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            self->CalculatePixels[i] = Int32Color(pixels[i]);
        self->FillColorAreas = ScanRegionAreas(self->CalculatePixels, texture->GetWidth(), texture->GetHeight());
        // Set before the call below, whose rebuilt numbers leave out unmapped regions only once
        // the scan is marked done.
        self->_regionsScanned = true;
        self->KeepReachableRegions();
    });
    // True means only that the read was queued.
    return true;
}

}
