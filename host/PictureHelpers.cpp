/*
 * Answers Java calls for picture decoding, PNG export, gallery copies, vibration and analytics
 * events with native code. RegisterPictureHelpers binds each Java method name to a function that
 * checks its arguments, calls the PDF, picture or thumbnail code and wraps the outcome. Two kinds
 * of failure are kept apart: an empty JavaResult is a failed call, while JavaValue(false) is a
 * normal answer saying the work did not succeed. Vibrations and events go into a locked record
 * shared between the callbacks and the caller.
 */
#include "host/PictureHelpers.h"

#include "engine/core/Debug.h"
#include "engine/gfx/Image.h"
#include "engine/java/JavaRuntime.h"
#include "host/PdfRasteriser.h"
#include "host/PictureDecoder.h"
#include "host/Thumbnail.h"

#include <cstdlib>

namespace host {

using engine::JavaArgs;
using engine::JavaResult;
using engine::JavaValue;
using Kind = engine::JavaValue::Kind;

void PictureHelperRecord::AddVibration()
{
    std::lock_guard lock(_mutex);
    ++_vibrations;
}

void PictureHelperRecord::AddEvent(UMengEvent event)
{
    std::lock_guard lock(_mutex);
    _events.push_back(std::move(event));
}

int PictureHelperRecord::GetVibrationCount() const
{
    std::lock_guard lock(_mutex);
    return _vibrations;
}

// Hands out a copy, so the caller can walk it while callbacks go on adding events.
std::vector<UMengEvent> PictureHelperRecord::GetEvents() const
{
    std::lock_guard lock(_mutex);
    return _events;
}

std::filesystem::path DefaultGalleryFolder()
{
    const char* pictures = std::getenv("XDG_PICTURES_DIR");
    // A variable that is set but empty counts as unset. With neither variable usable the folder is
    // "./Pictures/Colour by Number".
    if (pictures && *pictures)
        return std::filesystem::path(pictures) / "Colour by Number";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / "Pictures" / "Colour by Number";
}

namespace {

// Logs the reason and gives the empty result that marks the Java call as failed, so callers can
// return it directly.
JavaResult Refuse(const std::string& what)
{
    engine::Debug::LogError(what);
    return std::nullopt;
}

JavaResult GetBitmapPixelsPdf(const JavaArgs& args, int bands)
{
    if (!engine::JavaSignatureIs(args, { Kind::String, Kind::Int, Kind::Int }))
        return Refuse("FillColorHelper.getBitmapPixelsPdf takes (String, int, int)");
    auto bytes = ReadFileBytes(args[0].AsString());
    if (!bytes)
        return Refuse("FillColorHelper: cannot read " + args[0].AsString());
    const int width = args[1].AsInt(), height = args[2].AsInt();
    // Must precede the allocation below: a negative int cast to size_t would ask for an enormous
    // vector.
    if (!IsAcceptableSize(width, height))
        return Refuse("FillColorHelper: cannot rasterise at " + std::to_string(width) + "x" + std::to_string(height));
    // Rendered straight into the Java int array (same bits as the unsigned packing), so the
    // line art's pixels are not copied on the way out.
    std::vector<std::int32_t> pixels(static_cast<std::size_t>(width) * height);
    // Reading int32_t storage through uint32_t is allowed, as they are the signed and unsigned
    // forms of one type. RasterisePdfInto requires the span to be exactly width x height long.
    std::span<std::uint32_t> out(reinterpret_cast<std::uint32_t*>(pixels.data()), pixels.size());
    if (!RasterisePdfInto(*bytes, width, height, out, bands))
        return Refuse("FillColorHelper: cannot rasterise " + args[0].AsString());
    return JavaValue(std::move(pixels));
}

// The size is checked inside DecodeImagePixels, before it allocates. These pixels are packed A, R,
// G, B from the top bits down, whereas getBitmapPixelsPdf returns A, B, G, R; the two arrays are
// not interchangeable.
JavaResult GetBitmapPixelsF(const JavaArgs& args)
{
    if (!engine::JavaSignatureIs(args, { Kind::String, Kind::Int, Kind::Int }))
        return Refuse("FillColorHelper.getBitmapPixelsF takes (String, int, int)");
    auto bytes = ReadFileBytes(args[0].AsString());
    if (!bytes)
        return Refuse("FillColorHelper: cannot read " + args[0].AsString());
    auto pixels = DecodeImagePixels(*bytes, args[1].AsInt(), args[2].AsInt());
    if (!pixels)
        return Refuse("FillColorHelper: cannot decode " + args[0].AsString());
    return JavaValue(std::move(*pixels));
}

bool WritePng(const std::string& path, const engine::Image& image)
{
    std::vector<std::uint8_t> png = engine::EncodePng(image);
    // An empty buffer is treated as a failed encode, so it never replaces a file already at
    // `path`.
    if (png.empty() || !WriteFileAtomically(path, png)) {
        engine::Debug::LogError("FillColorHelper: cannot write " + path);
        return false;
    }
    return true;
}

// Wrong argument types fail the call, but an unreadable file, a bad size or a failed render or
// write answers false.
JavaResult SavePdfToPng(const JavaArgs& args, int bands)
{
    if (!engine::JavaSignatureIs(args, { Kind::String, Kind::String, Kind::Int, Kind::Int }))
        return Refuse("FillColorHelper.savePdfToPng takes (String, String, int, int)");
    int width = args[2].AsInt(), height = args[3].AsInt();
    auto bytes = ReadFileBytes(args[0].AsString());
    // An unreadable file and a failed render both end up as an empty optional and share the error
    // below. RasterisePdf checks the size itself.
    auto pixels = bytes ? RasterisePdf(*bytes, width, height, bands) : std::nullopt;
    if (!pixels) {
        engine::Debug::LogError("FillColorHelper: cannot rasterise " + args[0].AsString());
        return JavaValue(false);
    }
    return JavaValue(WritePng(args[1].AsString(), LineArtImage(*pixels, width, height)));
}

JavaResult SaveThumbImage(const JavaArgs& args)
{
    if (!engine::JavaSignatureIs(args, { Kind::String, Kind::String, Kind::String, Kind::Int, Kind::Int }))
        return Refuse("FillColorHelper.saveThumbImage takes (String, String, String, int, int)");
    auto thumb = ComposeThumbnail(args[0].AsString(), args[1].AsString(), args[3].AsInt(), args[4].AsInt());
    // The third string is the destination; WritePng runs only when a thumbnail was composed.
    return JavaValue(thumb && WritePng(args[2].AsString(), *thumb));
}

// Keeps `folder / name` directly inside the folder: "a.png" passes, while "../a.png", "a/b.png"
// and ".." are refused.
bool IsPlainFileName(const std::string& name)
{
    // The explicit length 3 is needed because the set contains a NUL, which would otherwise end
    // the string after the backslash.
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

JavaResult SaveToGallery(const JavaArgs& args, const std::filesystem::path& folder)
{
    if (!engine::JavaSignatureIs(args, { Kind::String, Kind::String }))
        return Refuse("ImageUtil.saveToGallery takes (String, String)");
    const std::string& name = args[1].AsString();
    if (!IsPlainFileName(name)) {
        engine::Debug::LogError("ImageUtil: refusing gallery name \"" + name + "\"");
        return JavaValue(false);
    }
    auto bytes = ReadFileBytes(args[0].AsString());
    std::error_code error;
    // A folder that already exists is not an error, so repeated saves pass.
    std::filesystem::create_directories(folder, error);
    // Evaluated left to right, so nothing is written when the source could not be read or the
    // folder could not be made.
    if (!bytes || error || !WriteFileAtomically((folder / name).string(), *bytes)) {
        engine::Debug::LogError("ImageUtil: cannot copy " + args[0].AsString() + " into " + folder.string());
        return JavaValue(false);
    }
    engine::Debug::Log("ImageUtil: saved " + (folder / name).string());
    return JavaValue(true);
}

// Null is accepted as well, so an event can be logged without an activity.
bool IsActivity(const JavaValue& value) { return value.GetKind() == Kind::Object || value.IsNull(); }

}

std::shared_ptr<PictureHelperRecord> RegisterPictureHelpers(PictureHelperSettings settings)
{
    // The callbacks hold the record by shared_ptr, so it outlives a caller that drops the returned
    // pointer.
    auto record = std::make_shared<PictureHelperRecord>();
    auto& runtime = engine::JavaRuntime::Get();
    // Copied into the callbacks, because `settings` is gone once this function returns.
    int bands = settings.pdfBands;
    runtime.Register("com.vek.marlin.util.FillColorHelper")
        .Static("getBitmapPixelsPdf", [bands](const JavaArgs& args) { return GetBitmapPixelsPdf(args, bands); })
        .Static("getBitmapPixelsF", GetBitmapPixelsF)
        .Static("savePdfToPng", [bands](const JavaArgs& args) { return SavePdfToPng(args, bands); })
        .Static("saveThumbImage", SaveThumbImage)
        .Static("vibration", [record](const JavaArgs&) -> JavaResult {
            record->AddVibration();
            engine::Debug::Log("FillColorHelper: vibration");
            // An empty JavaValue is a successful call with nothing to return, unlike the empty
            // JavaResult from Refuse.
            return JavaValue {};
        });

    // Settled once at registration; changing the environment variables later does not move the
    // gallery.
    auto gallery = settings.galleryFolder.empty() ? DefaultGalleryFolder() : settings.galleryFolder;
    runtime.Register("com.vek.marlin.util.ImageUtil").Static("saveToGallery", [gallery](const JavaArgs& args) {
        return SaveToGallery(args, gallery);
    });

    runtime.Register("com.kestrel.util.UMengUtils")
        .Static("EventWithLabel",
            [record](const JavaArgs& args) -> JavaResult {
                // The count is tested first, so the indexing after it stays in range.
                if (args.size() != 3 || !IsActivity(args[0]) || args[1].GetKind() != Kind::String
                    || args[2].GetKind() != Kind::String)
                    return Refuse("UMengUtils.EventWithLabel takes (Activity, String, String)");
                record->AddEvent({ args[1].AsString(), args[2].AsString(), {}, false });
                engine::Debug::Log("umeng: " + args[1].AsString() + " " + args[2].AsString());
                return JavaValue {};
            })
        .Static("EventWithAttributes", [record](const JavaArgs& args) -> JavaResult {
            // The cast gives null for a null object or one of another class, so both are refused
            // along with a wrong argument count.
            auto map = args.size() == 3 ? std::dynamic_pointer_cast<engine::JavaHashMap>(args[2].AsObject()) : nullptr;
            if (!map || !IsActivity(args[0]) || args[1].GetKind() != Kind::String)
                return Refuse("UMengUtils.EventWithAttributes takes (Activity, String, HashMap)");
            // The final true tells an event sent with an empty map from one sent through
            // EventWithLabel.
            UMengEvent event { args[1].AsString(), {}, {}, true };
            for (const auto& [key, value] : map->Entries())
                event.attributes.emplace_back(key.AsString(), value.AsString());
            // Logged before the record call, since the move there takes the key away.
            engine::Debug::Log("umeng: " + event.key + " " + map->Describe());
            record->AddEvent(std::move(event));
            return JavaValue {};
        });
    return record;
}

}
