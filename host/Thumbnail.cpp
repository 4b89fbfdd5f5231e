#include "host/Thumbnail.h"

#include "engine/core/Debug.h"
#include "host/PictureDecoder.h"

namespace host {

namespace {

std::optional<engine::Image> LoadImage(const std::string& path)
{
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
        engine::Debug::LogError("thumbnail: cannot read " + path);
        return std::nullopt;
    }
    auto image = engine::DecodeImage(*bytes);
    if (!image || image->width <= 0 || image->height <= 0) {
        engine::Debug::LogError("thumbnail: cannot decode " + path);
        return std::nullopt;
    }
    return image;
}

// `over` composed onto an opaque `under`, straight alpha.
engine::Color32 Over(engine::Color32 under, unsigned r, unsigned g, unsigned b, unsigned a)
{
    auto mix = [a](unsigned top, unsigned bottom) {
        return static_cast<std::uint8_t>((top * a + bottom * (255 - a) + 127) / 255);
    };
    return { mix(r, under.r), mix(g, under.g), mix(b, under.b), 255 };
}

// Averages the source block under each target pixel, weighting colour by alpha. `flip` reads
// the source rows in reverse, for an image whose first row is the picture's top.
void DrawScaled(engine::Image& target, const engine::Image& source, bool flip)
{
    for (int ty = 0; ty < target.height; ++ty) {
        // Target rows are bottom first: row ty shows the picture row counted from the top.
        int pictureRow = target.height - 1 - ty;
        int y0 = static_cast<int>(std::int64_t { pictureRow } * source.height / target.height);
        int y1 = std::max(y0 + 1, static_cast<int>(std::int64_t { pictureRow + 1 } * source.height / target.height));
        for (int tx = 0; tx < target.width; ++tx) {
            int x0 = static_cast<int>(std::int64_t { tx } * source.width / target.width);
            int x1 = std::max(x0 + 1, static_cast<int>(std::int64_t { tx + 1 } * source.width / target.width));
            std::uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int y = y0; y < y1; ++y) {
                int row = flip ? y : source.height - 1 - y;
                const engine::Color32* p = source.pixels.data() + std::size_t(row) * source.width;
                for (int x = x0; x < x1; ++x, ++n) {
                    r += std::uint64_t { p[x].r } * p[x].a;
                    g += std::uint64_t { p[x].g } * p[x].a;
                    b += std::uint64_t { p[x].b } * p[x].a;
                    a += p[x].a;
                }
            }
            if (a == 0)
                continue;
            auto& out = target.pixels[std::size_t(ty) * target.width + tx];
            out = Over(out, static_cast<unsigned>(r / a), static_cast<unsigned>(g / a), static_cast<unsigned>(b / a),
                static_cast<unsigned>((a + n / 2) / n));
        }
    }
}

}

std::optional<engine::Image> ComposeThumbnail(
    const std::string& linePngPath, const std::string& editPngPath, int width, int height)
{
    if (!IsAcceptableSize(width, height)) {
        engine::Debug::LogError("thumbnail: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return std::nullopt;
    }
    auto line = LoadImage(linePngPath);
    auto edit = LoadImage(editPngPath);
    if (!line || !edit)
        return std::nullopt;
    engine::Image thumb;
    thumb.width = width;
    thumb.height = height;
    thumb.hasAlpha = false;
    thumb.pixels.assign(std::size_t(width) * height, engine::Color32(255, 255, 255, 255));
    // edit.png was written with the picture's top row at the file's bottom, so its decoded rows
    // (bottom of the file first) already run from the picture's top.
    DrawScaled(thumb, *edit, true);
    DrawScaled(thumb, *line, false);
    return thumb;
}

engine::Image LineArtImage(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(pixels.size());
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels.data() + std::size_t(y) * width;
        engine::Color32* out = image.pixels.data() + std::size_t(height - 1 - y) * width;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            out[x] = { static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24) };
        }
    }
    return image;
}

}
