/*
 * Decodes GIF bytes held in memory into full-canvas frames with giflib. DecodeGif opens the data
 * through Read and hands the file to a Decoder, whose Run loop takes one record at a time.
 * Extension records fill _control, which applies to the next frame; frame records are drawn over
 * _canvas, copied upside down into _result, and then disposed of on the canvas. Since each frame
 * builds on what the earlier ones left, records must be handled in file order.
 */
#include "engine/gfx/Gif.h"

#include "engine/core/Debug.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {
namespace {

struct Reader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// giflib's input callback. It returns fewer bytes than wanted at the end of the data, which giflib
// takes as a read error.
int Read(GifFileType* file, GifByteType* out, int wanted)
{
    auto* reader = static_cast<Reader*>(file->UserData);
    // A negative request is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. As count never exceeds what is left, at stays within bytes.
    size_t count = std::min(size_t(std::max(wanted, 0)), reader->bytes.size() - reader->at);
    if (count > 0)
        std::memcpy(out, reader->bytes.data() + reader->at, count);
    reader->at += count;
    return int(count);
}

struct FileCloser {
    void operator()(GifFileType* file) const
    {
        int error = 0;
        DGifCloseFile(file, &error);
    }
};

// GifErrorString returns null for codes it does not know, so the number is shown instead.
std::string Describe(int error)
{
    const char* text = GifErrorString(error);
    return text ? text : "error " + std::to_string(error);
}

// What the graphic control extension before a frame asks of it.
struct Control {
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    float delay = kGifDefaultDelay;
};

// Row order of an interlaced frame: every 8th row from 0, from 4, every 4th from 2, every 2nd from 1.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> order;
    order.reserve(size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    // For a height of 10 the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    const int starts[] = { 0, 4, 2, 1 }, steps[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    return order;
}

class Decoder {
public:
    explicit Decoder(GifFileType* file)
        : _file(file)
    { }

    std::optional<GifAnimation> Run();

private:
    bool ReadExtension();
    bool ReadFrame();

    GifFileType* _file;
    GifAnimation _result;
    std::vector<Color32> _canvas; // top row first while decoding
    // Set by ReadExtension and reset by ReadFrame, so it holds for one frame.
    Control _control;
    // The decoder's own reason for stopping; while it is empty, Run reports giflib's error code.
    std::string _failure;
};

bool Decoder::ReadExtension()
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(_file, &code, &block) == GIF_ERROR)
        return false;
    bool netscape = false;
    bool first = true;
    while (block) {
        // Each sub-block starts with its length, and its data follows from block + 1. A null block
        // ends the extension.
        size_t length = block[0];
        if (code == GRAPHICS_EXT_FUNC_CODE && first) {
            GraphicsControlBlock gcb {};
            if (length == 4 && DGifExtensionToGCB(length, block + 1, &gcb) == GIF_OK) {
                _control.disposal = gcb.DisposalMode;
                _control.transparent = gcb.TransparentColor;
                float delay = gcb.DelayTime / 100.0f;
                // The file counts hundredths of a second: 5 becomes 0.05 s, while 0 or 1 falls
                // below the shortest delay and becomes 0.1 s.
                _control.delay = delay < kGifShortestDelay ? kGifDefaultDelay : delay;
            }
        } else if (code == APPLICATION_EXT_FUNC_CODE && first) {
            netscape = length == 11
                && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 || std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
        } else if (netscape && length >= 3 && block[1] == 1) {
            // The count of repeats after the first showing; 0 repeats for ever.
            int repeats = block[2] | (block[3] << 8);
            // The count is stored low byte first: bytes 4 and 1 make 4 + 256 = 260 repeats, hence
            // 261 plays.
            _result.plays = repeats == 0 ? 0 : repeats + 1;
            netscape = false;
        }
        first = false;
        if (DGifGetExtensionNext(_file, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

bool Decoder::ReadFrame()
{
    if (DGifGetImageDesc(_file) == GIF_ERROR)
        return false;
    const GifImageDesc& desc = _file->Image;
    // A frame's own colour table takes precedence over the one shared by the file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : _file->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) {
        _failure = "a frame has no colour table";
        return false;
    }
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxImageDimension || desc.Height > kMaxImageDimension) {
        _failure = "a frame of " + std::to_string(desc.Width) + "x" + std::to_string(desc.Height);
        return false;
    }
    // Counts this frame too, in 64 bits. With a 1000x1000 canvas, 16 frames fit under the
    // 16,777,216 pixel limit and the 17th is refused; Run then keeps the first 16.
    int64_t canvasPixels = int64_t(_result.width) * _result.height;
    if (_result.frames.size() >= kMaxGifFrames || int64_t(_result.frames.size() + 1) * canvasPixels > kMaxGifPixels) {
        _failure = "more frames than the decoder takes";
        return false;
    }
    std::vector<Color32> before; // to restore after a frame disposed to the previous canvas
    // Must be copied before any row is drawn, or the restored canvas would contain this frame.
    if (_control.disposal == DISPOSE_PREVIOUS)
        before = _canvas;

    std::vector<GifPixelType> line(size_t(desc.Width));
    for (int row : RowOrder(desc.Height, desc.Interlace)) {
        // Every row is read, even one that falls outside the canvas, because giflib delivers rows
        // in sequence and skipping one would shift the rest.
        if (DGifGetLine(_file, line.data(), desc.Width) == GIF_ERROR)
            return false;
        int y = desc.Top + row;
        if (y < 0 || y >= _result.height)
            continue; // outside the canvas: clipped
        Color32* out = _canvas.data() + size_t(y) * size_t(_result.width);
        for (int i = 0; i < desc.Width; ++i) {
            int x = desc.Left + i;
            int index = line[size_t(i)];
            // A transparent pixel keeps what earlier frames left there. NO_TRANSPARENT_COLOR is
            // negative, so it matches no index.
            if (x < 0 || x >= _result.width || index == _control.transparent)
                continue;
            // An index past the table is shown transparent rather than read out of bounds.
            if (index >= map->ColorCount) {
                out[x] = {};
                continue;
            }
            const GifColorType& c = map->Colors[index];
            out[x] = { c.Red, c.Green, c.Blue, 255 };
        }
    }

    GifAnimation::Frame frame;
    frame.delay = _control.delay;
    frame.image.width = _result.width;
    frame.image.height = _result.height;
    frame.image.pixels.resize(_canvas.size());
    // The canvas has its top row first and Image its bottom row first: with a height of 4, canvas
    // row 0 lands in image row 3.
    for (int y = 0; y < _result.height; ++y)
        std::copy_n(_canvas.data() + size_t(y) * size_t(_result.width), _result.width,
            frame.image.pixels.data() + size_t(_result.height - 1 - y) * size_t(_result.width));
    _result.frames.push_back(std::move(frame));

    // Disposal comes after the copy above, so it changes only what later frames are drawn on.
    if (_control.disposal == DISPOSE_BACKGROUND) {
        // Cleared to transparent, as viewers show it, not to the background colour.
        int x0 = std::max(desc.Left, 0), x1 = std::min(desc.Left + desc.Width, _result.width);
        // The frame's area is clipped to the canvas, since a frame may start or end outside it.
        int y0 = std::max(desc.Top, 0), y1 = std::min(desc.Top + desc.Height, _result.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                _canvas[size_t(y) * size_t(_result.width) + size_t(x)] = {};
    } else if (_control.disposal == DISPOSE_PREVIOUS) {
        _canvas = std::move(before);
    }
    // A following frame without a control extension of its own gets the defaults, not this frame's
    // values.
    _control = {};
    return true;
}

std::optional<GifAnimation> Decoder::Run()
{
    _result.width = _file->SWidth;
    _result.height = _file->SHeight;
    // Checked before the canvas is allocated. A canvas of 8192x2048 meets the pixel limit exactly
    // and leaves room for one frame.
    if (_result.width <= 0 || _result.height <= 0 || _result.width > kMaxImageDimension
        || _result.height > kMaxImageDimension || int64_t(_result.width) * _result.height > kMaxGifPixels) {
        Debug::LogWarning(
            "gif: refused a canvas of " + std::to_string(_result.width) + "x" + std::to_string(_result.height));
        return std::nullopt;
    }
    _canvas.assign(size_t(_result.width) * size_t(_result.height), Color32 {});
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        // Stays true only while the whole step succeeds; the readers below overwrite it, so a
        // single check handles every failure.
        bool read = DGifGetRecordType(_file, &record) != GIF_ERROR;
        if (read && record == TERMINATE_RECORD_TYPE)
            break;
        if (read && record == EXTENSION_RECORD_TYPE)
            read = ReadExtension();
        else if (read && record == IMAGE_DESC_RECORD_TYPE)
            read = ReadFrame();
        else if (read)
            read = false;
        if (!read) {
            std::string why = _failure.empty() ? Describe(_file->Error) : _failure;
            if (_result.frames.empty()) {
                Debug::LogWarning("gif: cannot decode: " + why);
                return std::nullopt;
            }
            // A damaged tail: the frames before it still play.
            Debug::LogWarning("gif: frames after " + std::to_string(_result.frames.size()) + " dropped: " + why);
            break;
        }
    }
    if (_result.frames.empty()) {
        Debug::LogWarning("gif: no frames");
        return std::nullopt;
    }
    return std::move(_result);
}

}

std::optional<GifAnimation> DecodeGif(std::span<const uint8_t> bytes)
{
    // Declared before file so that it outlives it: giflib keeps the pointer and reads through it
    // until the file is closed.
    Reader reader { bytes };
    int error = 0;
    std::unique_ptr<GifFileType, FileCloser> file(DGifOpen(&reader, Read, &error));
    if (!file) {
        Debug::LogWarning("gif: cannot open: " + Describe(error));
        return std::nullopt;
    }
    return Decoder(file.get()).Run();
}

}
