#pragma once

namespace Logic::ColorLib {

// Pixel sizes of one picture's buffers, from its kind: wallpaper pictures (Wallpaper == 1) are
// 750 x 1334 with 1500 x 2668 layers, every other value is square, 1024 with 2048 layers.
class ImageSize {
public:
    explicit ImageSize(int wallpaper);

    int GetPdfSizeX() const { return _pdfSizeX; }
    int GetPdfSizeY() const { return _pdfSizeY; }
    // Setting a line-art size runs InitCurrentScale again.
    void SetPdfSizeX(int size);
    void SetPdfSizeY(int size);

    // Line-art pixels per region-map pixel (2 for both kinds).
    float GetPdfRegionScale() const;
    // Colour-layer pixels per region-map pixel (2 for both kinds): each region-map pixel is
    // painted as a square block of this many colour-layer pixels.
    float GetEditBitmapScale() const;

    // Screen units per region-map pixel at zoom 1: the canvas scale factor x PdfRegionScale.
    float GetScreenSizeScale() const;

    // Sets the shared zoom values of Const::Value for this picture: CurrentScale = 1 /
    // PdfRegionScale, MinScale and MaxScale that times MIN_SCALE and MAX_SCALE (0.5, 0.5, 4).
    void InitCurrentScale() const;

    int RegionSizeX = 1024; // region map, tap coordinates, label positions
    int RegionSizeY = 1024;
    int ThumbSizeX = 1024; // "origin.png" and "thumb.png"
    int ThumbSizeY = 1024;
    int EditBitmapSizeX = 2048; // colour layer
    int EditBitmapSizeY = 2048;
    int ColoredPngSizeX = 2048; // full-colour image
    int ColoredPngSizeY = 2048;

private:
    int _baseSizeX = 1024;
    int _baseSizeY = 1024;
    int _pdfSizeX = 2048; // rasterised line art and its texture
    int _pdfSizeY = 2048;
};

}
