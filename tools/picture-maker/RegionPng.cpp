/*
 * Stores a region map as a PNG in one of five layouts, whose decoded samples give back the same
 * colours. WriteRegionPng numbers the distinct colours first if the layout is indexed, Rows then
 * flattens the pixels into packed bytes, and Write hands those to libpng row by row. The palette
 * map links the last two steps: Rows looks up indices in it and Write turns it into the colour
 * table, so both must get the same map.
 */
#include "tools/picture-maker/RegionPng.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <map>

namespace picture_maker {

namespace {

// Releases the libpng structs before the file on every return path; members still null are
// skipped, so a half-finished setup unwinds too.
struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file)
            std::fclose(file);
    }
};

std::vector<png_byte> Rows(const std::vector<std::int32_t>& pixels, int width, int height, RegionPngFormat format,
    const std::map<std::int32_t, int>& palette)
{
    int channels = format == RegionPngFormat::Palette ? 1 : format == RegionPngFormat::Rgba ? 4 : 3;
    std::vector<png_byte> bytes(static_cast<std::size_t>(width) * height * channels);
    std::size_t o = 0;
    for (std::int32_t pixel : pixels) {
        if (channels == 1) {
            bytes[o++] = static_cast<png_byte>(palette.at(pixel));
            continue;
        }
        // The casts keep the low eight bits, so 0x0A1B2C becomes the bytes 10, 27, 44.
        bytes[o++] = static_cast<png_byte>(pixel >> 16);
        bytes[o++] = static_cast<png_byte>(pixel >> 8);
        bytes[o++] = static_cast<png_byte>(pixel);
        if (channels == 4)
            bytes[o++] = 255;
    }
    return bytes;
}

bool Write(PngFile& out, const std::vector<png_byte>& bytes, int width, int height, RegionPngFormat format,
    const std::map<std::int32_t, int>& palette)
{
    // No error handler is installed, so a libpng error jumps back here and becomes a false return.
    if (setjmp(png_jmpbuf(out.png)))
        return false;
    png_init_io(out.png, out.file);
    int colorType = format == RegionPngFormat::Palette ? PNG_COLOR_TYPE_PALETTE
        : format == RegionPngFormat::Rgba              ? PNG_COLOR_TYPE_RGBA
                                                       : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(out.png, out.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    if (format == RegionPngFormat::Palette) {
        colors.resize(palette.size());
        // The map iterates by colour value, not by index, so each entry goes into its own slot.
        for (auto [pixel, index] : palette)
            colors[static_cast<std::size_t>(index)] = { static_cast<png_byte>(pixel >> 16),
                static_cast<png_byte>(pixel >> 8), static_cast<png_byte>(pixel) };
        png_set_PLTE(out.png, out.info, colors.data(), static_cast<int>(colors.size()));
    }
    if (format == RegionPngFormat::RgbWithGamma) {
        png_set_gAMA(out.png, out.info, 1.0);
        png_set_cHRM(out.png, out.info, 0.3, 0.3, 0.7, 0.3, 0.2, 0.7, 0.1, 0.1);
    }
    if (format == RegionPngFormat::RgbWithSrgb)
        png_set_sRGB(out.png, out.info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Emits the header and the chunks set above, which therefore have to be set before this call.
    png_write_info(out.png, out.info);
    std::size_t stride = bytes.size() / static_cast<std::size_t>(height);
    for (int y = 0; y < height; ++y)
        png_write_row(out.png, const_cast<png_bytep>(bytes.data() + y * stride));
    png_write_end(out.png, out.info);
    return true;
}

}

bool WriteRegionPng(const std::filesystem::path& path, const std::vector<std::int32_t>& pixels, int width, int height,
    RegionPngFormat format, std::string& error)
{
    std::map<std::int32_t, int> palette;
    if (format == RegionPngFormat::Palette) {
        for (std::int32_t pixel : pixels) {
            // The size is read before the insertion, so indices follow first appearance: pixels 5,
            // 0, 5, 3 give 5→0, 0→1, 3→2. The 257th distinct colour fails here, before the file is
            // opened.
            if (palette.emplace(pixel, static_cast<int>(palette.size())).second && palette.size() > 256) {
                error = "a palette region map holds at most 256 colours";
                return false;
            }
        }
    }
    std::vector<png_byte> bytes = Rows(pixels, width, height, format, palette);
    PngFile out;
    out.file = std::fopen(path.c_str(), "wb");
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    out.info = out.png ? png_create_info_struct(out.png) : nullptr;
    // A null info also covers a failed png struct, so Write runs only with all three members set.
    if (!out.file || !out.info || !Write(out, bytes, width, height, format, palette)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}
