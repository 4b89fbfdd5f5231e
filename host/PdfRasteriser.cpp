/*
 * Renders the first page of a PDF through poppler into straight-alpha pixels, splitting the work
 * into horizontal bands. RasterisePdf checks the size, allocates and hands over to
 * RasterisePdfInto, which checks the bytes, warms the library up and runs RenderBand once per
 * band. The threads share the input bytes and the output buffer, but each band writes just its own
 * rows. The buffer counts as a picture only if all bands succeed.
 */
#include "host/PdfRasteriser.h"

#include "engine/core/Debug.h"
#include "host/PictureDecoder.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace host {

namespace {

// A one-page PDF with nothing on it, with a correct cross-reference table.
std::string EmptyPdf()
{
    // Array order fixes the object numbers 1 to 3, which the "2 0 R", "3 0 R" and "/Root 1 0 R"
    // references rely on.
    const char* objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 8 8] >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (int i = 0; i < 3; ++i) {
        // Taken before the object is appended, so it is the byte position where the object starts;
        // the first is 9, the length of the header line.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    std::size_t xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char line[24];
        // A cross-reference entry must be exactly 20 bytes, line end included: 10 digits, a space,
        // 5 digits, a space, "n", a space and a newline.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Warm-up and bands share these settings. PaperToAlpha depends on the white paper, and RenderBand
// rejects an image in another format.
void SetUp(poppler::page_renderer& renderer)
{
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_paper_color(0xffffffff);
    renderer.set_image_format(poppler::image::format_argb32);
}

// The first render of a process sets up shared colour state inside the library, which is not
// safe to race: parallel bands on a cold process abort now and then. One render of an empty
// page on one thread first removes that.
void WarmUp()
{
    static std::once_flag once;
    // Callers arriving during the first render wait here until it has finished.
    std::call_once(once, [] {
        poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
        std::string pdf = EmptyPdf();
        std::unique_ptr<poppler::document> document(
            poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
        std::unique_ptr<poppler::page> page(document ? document->create_page(0) : nullptr);
        poppler::page_renderer renderer;
        SetUp(renderer);
        if (page)
            renderer.render_page(page.get(), 72, 72);
    });
}

// The library repairs damaged files as best it can; a file cut short must fail rather than
// show a partial drawing, so it needs its header and its end-of-file marker.
bool LooksComplete(std::span<const std::uint8_t> bytes)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.substr(0, 1024).find("%PDF-") == std::string_view::npos)
        return false;
    // The marker may sit anywhere in the last 1024 bytes: for a 5000-byte file the search starts
    // at 3976, for a file of 1024 bytes or fewer at 0.
    std::size_t tail = text.size() > 1024 ? text.size() - 1024 : 0;
    return text.find("%%EOF", tail) != std::string_view::npos;
}

// A run of output rows, counted from the top of the whole page raster.
struct Band {
    int top = 0, rows = 0;
};

// Turns the opaque raster on white paper back into ink with alpha: for a pixel p drawn with
// colour c and coverage a over white, p = a*c + (1-a)*255, so a = 1 - min(p)/255.
inline std::uint32_t PaperToAlpha(std::uint32_t argb)
{
    std::uint32_t r = argb >> 16 & 255, g = argb >> 8 & 255, b = argb & 255;
    std::uint32_t alpha = 255 - std::min({ r, g, b });
    // Pure white; returning here also keeps alpha from being a zero divisor below.
    if (alpha == 0)
        return 0;
    if (alpha == 255)
        return 0xff000000u | b << 16 | g << 8 | r;
    // Solves the formula for c, rounded to nearest. Half-covered red (255, 127, 127) has alpha
    // 128; ink(127) is 0 and ink(255) is 255, giving 0x800000ff. No channel lies further from 255
    // than alpha, so the result cannot drop below 0.
    auto ink = [alpha](std::uint32_t p) { return 255 - ((255 - p) * 255 + alpha / 2) / alpha; };
    return alpha << 24 | ink(b) << 16 | ink(g) << 8 | ink(r);
}

// Loads its own document, so no poppler object is shared between threads. Locked files and files
// without pages fail here.
bool RenderBand(std::span<const std::uint8_t> bytes, int width, int height, Band band, std::uint32_t* out)
{
    std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(
        reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
    if (!document || document->is_locked() || document->pages() < 1)
        return false;
    std::unique_ptr<poppler::page> page(document->create_page(0));
    if (!page)
        return false;
    poppler::rectf box = page->page_rect(poppler::crop_box);
    if (box.width() <= 0 || box.height() <= 0)
        return false;
    // PDF units are 1/72 inch: a crop box 144 units wide drawn 1000 pixels wide needs 500 dpi. The
    // axes are scaled separately, so a request with another aspect ratio stretches the page.
    double xres = width * 72.0 / box.width();
    double yres = height * 72.0 / box.height();
    poppler::page_renderer renderer;
    SetUp(renderer);
    // The slice is given in pixels of the full-page raster, so neighbouring bands meet without an
    // offset or a change of scale.
    poppler::image image = renderer.render_page(page.get(), xres, yres, 0, band.top, width, band.rows);
    if (!image.is_valid() || image.format() != poppler::image::format_argb32 || image.width() < width
        || image.height() < band.rows)
        return false;
    for (int y = 0; y < band.rows; ++y) {
        // Source rows are stepped by the image's own stride, while output rows are packed at
        // exactly `width` pixels.
        const auto* row
            = reinterpret_cast<const std::uint32_t*>(image.const_data() + std::size_t(y) * image.bytes_per_row());
        std::uint32_t* target = out + std::size_t(band.top + y) * width;
        for (int x = 0; x < width; ++x)
            target[x] = PaperToAlpha(row[x]);
    }
    return true;
}

}

std::optional<std::vector<std::uint32_t>> RasterisePdf(
    std::span<const std::uint8_t> bytes, int width, int height, int bands)
{
    // Checked before the allocation, which a negative or huge size would otherwise reach.
    if (!IsAcceptableSize(width, height)) {
        engine::Debug::LogError("pdf: cannot rasterise at " + std::to_string(width) + "x" + std::to_string(height));
        return std::nullopt;
    }
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    if (!RasterisePdfInto(bytes, width, height, pixels, bands))
        return std::nullopt;
    return pixels;
}

bool RasterisePdfInto(
    std::span<const std::uint8_t> bytes, int width, int height, std::span<std::uint32_t> out, int bands)
{
    if (!IsAcceptableSize(width, height) || out.size() != std::size_t(width) * height) {
        engine::Debug::LogError("pdf: cannot rasterise at " + std::to_string(width) + "x" + std::to_string(height)
            + " into " + std::to_string(out.size()) + " pixels");
        return false;
    }
    if (!LooksComplete(bytes)) {
        engine::Debug::LogError("pdf: the file is not a complete PDF");
        return false;
    }
    // hardware_concurrency may return 0 when the core count is unknown; the clamp turns that into
    // 1.
    if (bands <= 0)
        bands = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // No more bands than rows, so no band is empty.
    bands = std::clamp(bands, 1, height);
    WarmUp();

    std::vector<Band> parts;
    for (int i = 0; i < bands; ++i) {
        // Computing both edges by the same formula leaves no gap or overlap: height 10 in 3 bands
        // gives tops 0, 3, 6 and row counts 3, 3, 4.
        int top = static_cast<int>(std::int64_t { height } * i / bands);
        int bottom = static_cast<int>(std::int64_t { height } * (i + 1) / bands);
        parts.push_back({ top, bottom - top });
    }
    // char rather than bool, because vector<bool> packs its elements into shared words and threads
    // setting neighbouring flags would race.
    std::vector<char> done(parts.size(), 0);
    auto render = [&](std::size_t i) { done[i] = RenderBand(bytes, width, height, parts[i], out.data()); };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < parts.size(); ++i)
        threads.emplace_back(render, i);
    // The calling thread renders band 0 itself. The joins must come before `done` is read and
    // before the locals captured by reference go away.
    render(0);
    for (auto& thread : threads)
        thread.join();
    // After a failure `out` may already hold rows from the bands that succeeded.
    if (std::find(done.begin(), done.end(), 0) != done.end()) {
        engine::Debug::LogError("pdf: cannot render page 0");
        return false;
    }
    return true;
}

}
