/*
 * Holds the pixel sizes of a picture's region map and its outputs, and derives from them how far
 * the region map can be enlarged.
 */
#include "colouring/files/ImageSize.h"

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
}

void ImageSize::SetPdfSizeX(int size) { _pdfSizeX = size; }

void ImageSize::SetPdfSizeY(int size) { _pdfSizeY = size; }

float ImageSize::GetPdfRegionScale() const
{
    // The smaller ratio keeps the scaled region map inside both dimensions: 1500 x 2668 over 750 x
    // 1334 gives 2, and narrowing the width to 750 gives 1.
    return std::min(static_cast<float>(_pdfSizeX) / RegionSizeX, static_cast<float>(_pdfSizeY) / RegionSizeY);
}

float ImageSize::GetEditBitmapScale() const
{
    return std::min(
        static_cast<float>(EditBitmapSizeX) / RegionSizeX, static_cast<float>(EditBitmapSizeY) / RegionSizeY);
}

}
