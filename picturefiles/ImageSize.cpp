/*
 * Sets one picture's buffer sizes from its kind and derives the zoom range from them. The
 * constructor and both line-art setters end in InitCurrentScale, which writes shared values, so
 * the picture set up last decides the zoom for whatever reads them.
 */
#include "picturefiles/ImageSize.h"

#include "foundation/Const.h"
#include "foundation/ScreenSizeManager.h"

#include <algorithm>

namespace Logic::ColorLib {

ImageSize::ImageSize(int wallpaper)
{
    if (wallpaper == 1) {
        _baseSizeX = RegionSizeX = ThumbSizeX = 750;
        _baseSizeY = RegionSizeY = ThumbSizeY = 1334;
        EditBitmapSizeX = ColoredPngSizeX = _pdfSizeX = 1500;
        EditBitmapSizeY = ColoredPngSizeY = _pdfSizeY = 2668;
    }
    (void)_baseSizeX;
    (void)_baseSizeY;
    InitCurrentScale();
}

void ImageSize::SetPdfSizeX(int size)
{
    _pdfSizeX = size;
    InitCurrentScale();
}

void ImageSize::SetPdfSizeY(int size)
{
    _pdfSizeY = size;
    InitCurrentScale();
}

float ImageSize::GetPdfRegionScale() const
{
    // The casts keep the fraction that integer division would drop. The smaller ratio wins: 1500 x
    // 1334 line art over a 750 x 1334 region map gives min(2, 1) = 1.
    return std::min(static_cast<float>(_pdfSizeX) / RegionSizeX, static_cast<float>(_pdfSizeY) / RegionSizeY);
}

float ImageSize::GetEditBitmapScale() const
{
    return std::min(
        static_cast<float>(EditBitmapSizeX) / RegionSizeX, static_cast<float>(EditBitmapSizeY) / RegionSizeY);
}

float ImageSize::GetScreenSizeScale() const
{
    return BaseFramework::ScreenSizeManager::Instance()->GetCanvasScaleFactor() * GetPdfRegionScale();
}

void ImageSize::InitCurrentScale() const
{
    Const::Value::CurrentScale = 1 / GetPdfRegionScale();
    Const::Value::MinScale = Const::Value::CurrentScale * Const::Value::MIN_SCALE;
    Const::Value::MaxScale = Const::Value::CurrentScale * Const::Value::MAX_SCALE;
}

}
