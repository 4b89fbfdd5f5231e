/*
 * Registers the catalogue's pictures, draws the missing ones into a store on disk and answers
 * requests for archives, thumbnails and covers from memory, disk or fresh work. Add runs first and
 * fills the record and archive-name maps; these are read later without the lock, so it has to
 * finish before other threads ask for pictures. A request looks in its in-memory map under the
 * lock, builds or reads the bytes with the lock released, then stores them, the first result
 * winning. A folder under pictures/ takes precedence over maker options for the same id. Failures
 * are not remembered, so a later request tries again.
 */
#include "tools/content-server/PictureStore.h"

#include "engine/core/FileIo.h"
#include "engine/gfx/Image.h"
#include "host/PdfRasteriser.h"
#include "tools/content-server/ArchiveBuilder.h"
#include "tools/picture-maker/PictureMaker.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace content_server {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A name taken from the catalogue that must name one file or folder.
bool IsPlainName(const std::string& name)
{
    // These names are appended to folder paths, so a separator or a parent reference would lead to
    // a different folder. "a..b" passes, while "a/b" and ".." do not.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos;
}

// Null stands for "could not be read or built" and lets callers try the next source. An empty file
// still gives a non-null pointer, so it counts as found.
std::shared_ptr<const std::string> Shared(std::optional<std::string> bytes)
{
    return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

picture_maker::PictureOptions OptionsOf(const json& make)
{
    // Regions, numbers, seed and minimum radius keep the maker's own defaults when their key is
    // absent. A subject name the maker doesn't know likewise leaves the default subject, and a
    // kind other than "wallpaper" means square.
    picture_maker::PictureOptions options;
    options.kind = make.value("kind", std::string("square")) == "wallpaper" ? picture_maker::PictureKind::Wallpaper
                                                                            : picture_maker::PictureKind::Square;
    options.regions = make.value("regions", options.regions);
    options.numbers = make.value("numbers", options.numbers);
    options.seed = make.value("seed", options.seed);
    options.special = make.value("special", false);
    options.regionWidth = make.value("regionWidth", 0);
    options.regionHeight = make.value("regionHeight", 0);
    options.grid = make.value("grid", false);
    options.mandala = make.value("mandala", false);
    if (auto subject = picture_maker::SubjectNamed(make.value("subject", std::string("cells"))))
        options.subject = *subject;
    options.minRegionRadius = make.value("minRadius", options.minRegionRadius);
    return options;
}

// 64-bit FNV-1a, for store folder names.
std::string Fingerprint(const std::string& text)
{
    // The bytes are taken as unsigned so that non-ASCII text isn't sign-extended into the hash,
    // and the multiplication wraps modulo 2^64. The result is 16 hex digits, zero-padded, which
    // with the terminator fill the 17-byte buffer.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

// Draws one picture into `folder` through a folder of its own beside it, renamed into place when
// complete, so a start that stops half-way or another server drawing the same picture at the same
// time never leaves a partial picture where a complete one is looked for.
bool MakeInto(const fs::path& folder, const json& make, const fs::path& cover = {})
{
    // The process id separates servers and the counter separates threads within one, so two
    // drawings do not share a working folder. A leftover under the same name, possible once a
    // process id is reused, is cleared before drawing.
    static std::atomic<int> counter { 0 };
    fs::path partial = folder;
    partial += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::error_code ignored;
    fs::remove_all(partial, ignored);
    bool ok = picture_maker::MakePicture(OptionsOf(make), partial / "files", cover.empty() ? fs::path() : partial / "cover.png").has_value();
    // With a cover path the picture is drawn again in full, but just its cover.png is moved out;
    // the rest goes with the working folder below.
    if (ok && !cover.empty()) {
        fs::rename(partial / "cover.png", cover, ignored);
        ok = !ignored;
    } else if (ok) {
        fs::create_directories(folder.parent_path(), ignored);
        // The rename fails if another drawing has already put a filled folder there. The error is
        // therefore ignored and the folder's presence decides the result.
        fs::rename(partial, folder, ignored);
        ok = fs::is_directory(folder); // someone else's complete copy is as good
    }
    fs::remove_all(partial, ignored);
    return ok;
}

// Line art rasterised at width x height over white paper.
std::optional<std::string> LineArtPng(const fs::path& folder, int width, int height)
{
    auto pdf = engine::ReadFileBytes(folder / "origin");
    if (!pdf)
        pdf = engine::ReadFileBytes(folder / "origin.pdf");
    if (!pdf)
        return std::nullopt;
    auto ink = host::RasterisePdf(*pdf, width, height, 1);
    if (!ink)
        return std::nullopt;
    engine::Image image;
    image.width = width;
    image.height = height;
    image.hasAlpha = false;
    image.pixels.resize(ink->size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = (*ink)[static_cast<std::size_t>(y) * width + x]; // A<<24|B<<16|G<<8|R, top row first
            std::uint32_t alpha = p >> 24;
            // Blends one colour channel over white: black ink at alpha 128 gives (0 + 255 * 127) /
            // 255 = 127, and alpha 0 gives plain white 255.
            auto over = [&](std::uint32_t c) { return static_cast<std::uint8_t>((c * alpha + 255 * (255 - alpha)) / 255); };
            // The rasteriser's rows run from the top and the image's from the bottom, so at height
            // 1024 source row 0 lands in row 1023. Without the flip the PNG would be upside down.
            image.pixels[static_cast<std::size_t>(height - 1 - y) * width + x]
                = { over(p & 255), over(p >> 8 & 255), over(p >> 16 & 255), 255 };
        }
    }
    auto png = engine::EncodePng(image, engine::PngFilter::None);
    if (png.empty())
        return std::nullopt;
    return std::string(png.begin(), png.end());
}

}

std::string ArchiveNameOf(const json& picture)
{
    // A "zip" that isn't a string is treated like a missing one; id "12" then gives "pic12.zip".
    if (picture.contains("zip") && picture["zip"].is_string())
        return picture["zip"].get<std::string>();
    return "pic" + picture.value("id", std::string()) + ".zip";
}

PictureStore::PictureStore(fs::path root, fs::path store, std::string zipPassword)
    : _root(std::move(root))
    , _store(std::move(store))
    , _zipPassword(std::move(zipPassword))
{
    if (_store.empty()) {
        _temporary = true;
        // The process id and this object's address keep the temporary folders of stores alive at
        // the same time apart. The folder itself isn't created here.
        _store = fs::temp_directory_path()
            / ("content-server-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    }
}

PictureStore::~PictureStore()
{
    if (_temporary) {
        std::error_code ignored;
        fs::remove_all(_store, ignored);
    }
}

fs::path PictureStore::MadeFolder(const json& make) const
{
    // The json object sorts its keys when dumped, so their order in the catalogue doesn't matter,
    // but any changed or added option gives a new folder. Records with identical options share
    // one. A new maker version starts a fresh set and leaves the old one in place.
    return _store / ("v" + std::to_string(picture_maker::kMakerVersion)) / Fingerprint(make.dump());
}

fs::path PictureStore::Folder(const std::string& id) const
{
    auto own = _root / "pictures" / id;
    auto found = _pictures.find(id);
    // For an unknown id this is still a path under pictures/, which may not exist, so callers
    // check for the folder or cope with failed reads.
    if (fs::is_directory(own) || found == _pictures.end() || !found->second.contains("make"))
        return own;
    return MadeFolder(found->second["make"]) / "files";
}

bool PictureStore::Add(const json& pictures, bool make, std::string& error)
{
    std::vector<std::pair<std::string, json>> missing;
    for (const auto& picture : pictures) {
        std::string id = picture.value("id", std::string());
        std::string archive = ArchiveNameOf(picture);
        if (!IsPlainName(id) || !IsPlainName(archive)) {
            error = "a picture needs a plain id and archive name";
            return false;
        }
        // A repeated id replaces the earlier record, and a repeated archive name points to the
        // later picture. Entries registered before a bad record stay when Add returns false.
        _pictures[id] = picture;
        _archiveIds[archive] = id;
        if (!picture.contains("make") || fs::is_directory(_root / "pictures" / id))
            continue;
        if (fs::is_directory(MadeFolder(picture["make"])))
            ++_stored;
        else
            missing.emplace_back(id, picture["make"]);
    }
    if (!make || missing.empty())
        return true;
    // Servers starting at once on one store (parallel tests) draw the catalogue once: the others
    // wait for the first and then find its pictures.
    std::error_code ignored;
    fs::create_directories(_store, ignored);
    // If the file can't be opened, drawing goes ahead unlocked; MakeInto accepts a copy finished
    // by someone else. Close-on-exec matters because a child process inheriting the descriptor
    // would keep the lock held.
    int lock = ::open((_store / "drawing.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock >= 0)
        ::flock(lock, LOCK_EX);
    // Looks again now that the lock is held, since another server may have drawn some of these
    // during the wait. They count as stored, not made.
    std::erase_if(missing, [&](const auto& picture) {
        bool stored = fs::is_directory(MadeFolder(picture.second));
        _stored += stored;
        return stored;
    });
    // The drawing is the slow part of a first start; a few at once, leaving cores to the rest.
    unsigned threads = std::clamp(std::thread::hardware_concurrency() / 3, 1u, 4u);
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> failed { false };
    std::string failedId;
    std::mutex failedLock;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // The shared counter hands each index to one worker. After a failure no new picture is
            // begun, but those in progress are finished and remain in the store.
            for (std::size_t i; (i = next++) < missing.size() && !failed;) {
                if (!MakeInto(MadeFolder(missing[i].second), missing[i].second)) {
                    std::lock_guard guard(failedLock);
                    failed = true;
                    failedId = missing[i].first;
                }
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    if (lock >= 0)
        ::close(lock); // and with it the lock
    if (failed) {
        error = "cannot make picture " + failedId;
        return false;
    }
    _made = static_cast<int>(missing.size());
    return true;
}

std::shared_ptr<const std::string> PictureStore::Archive(const std::string& name)
{
    if (!IsPlainName(name))
        return nullptr;
    {
        std::lock_guard guard(_lock);
        if (auto found = _archives.find(name); found != _archives.end())
            return found->second;
    }
    std::shared_ptr<const std::string> bytes;
    auto id = _archiveIds.find(name);
    if (id != _archiveIds.end() && fs::is_directory(Folder(id->second))) {
        // Drops the last four characters, so "pic12.zip" is packed under the top name "pic12"; the
        // extension itself isn't checked.
        std::string top = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
        std::string error;
        bytes = Shared(BuildPictureArchive(Folder(id->second), top, _zipPassword, error));
        if (!bytes)
            std::fprintf(stderr, "content-server: cannot pack %s: %s\n", name.c_str(), error.c_str());
    } else {
        bytes = Shared(engine::ReadFileText(_root / "archives" / name));
    }
    if (!bytes)
        return nullptr;
    std::lock_guard guard(_lock);
    // Two threads may have packed the same archive meanwhile. try_emplace keeps the first, and
    // both return that one.
    return _archives.try_emplace(name, bytes).first->second;
}

std::shared_ptr<const std::string> PictureStore::Thumbnail(const std::string& id, int longSide)
{
    auto picture = _pictures.find(id);
    if (!IsPlainName(id))
        return nullptr;
    // The key holds the size as requested, while the file on disk is named by the clamped height.
    // Requests for 3000 and 2048 thus have separate entries in memory but share thumb-2048.png.
    std::string key = id + "/" + std::to_string(longSide);
    {
        std::lock_guard guard(_lock);
        if (auto found = _thumbnails.find(key); found != _thumbnails.end())
            return found->second;
    }
    bool wallpaper = false;
    if (picture != _pictures.end()) {
        const json& record = picture->second;
        wallpaper = record.value("wallpaper", 0) == 1
            || (record.contains("make") && record["make"].value("kind", std::string()) == "wallpaper");
    }
    int height = longSide > 0 ? std::clamp(longSide, 16, 2048) : wallpaper ? 1334 : 1024;
    // Wallpapers keep a 750:1334 shape: a long side of 667 gives a width of 667 * 750 / 1334 =
    // 375. Other pictures are square.
    int width = wallpaper ? std::max(1, height * 750 / 1334) : height;
    fs::path folder = Folder(id);
    // For a made picture this lies beside "files", not in it, so thumbnails stay out of the folder
    // handed to the archive builder.
    fs::path stored = folder.parent_path() / ("thumb-" + std::to_string(height) + ".png");
    bool made = picture != _pictures.end() && picture->second.contains("make") && !fs::is_directory(_root / "pictures" / id);
    std::shared_ptr<const std::string> bytes;
    if (made)
        bytes = Shared(engine::ReadFileText(stored));
    if (!bytes) {
        bytes = Shared(LineArtPng(folder, width, height));
        // The key up to its slash is the id, as a plain id has no slash. With the process id it
        // makes the suffix differ between servers and between pictures sharing a folder.
        if (bytes && made)
            engine::WriteFileAtomically(stored, *bytes, ".part-" + std::to_string(::getpid()) + "-" + key.substr(0, key.find('/')));
    }
    // Pictures without line art (test folders) may ship a thumbnail of their own.
    for (const fs::path& file : { folder / "thumb.png", folder / "origin.png", _root / "thumbs" / (id + ".png") }) {
        if (!bytes)
            bytes = Shared(engine::ReadFileText(file));
    }
    if (!bytes)
        return nullptr;
    std::lock_guard guard(_lock);
    return _thumbnails.try_emplace(key, bytes).first->second;
}

std::shared_ptr<const std::string> PictureStore::Cover(const std::string& id)
{
    auto picture = _pictures.find(id);
    if (picture == _pictures.end() || !picture->second.contains("make") || fs::is_directory(_root / "pictures" / id))
        return Thumbnail(id, 0);
    {
        std::lock_guard guard(_lock);
        if (auto found = _covers.find(id); found != _covers.end())
            return found->second;
    }
    fs::path file = MadeFolder(picture->second["make"]) / "cover.png";
    // Covers are drawn on first request, not in Add, and then stay in the store for later starts.
    // The result of MakeInto needs no check: if no file appears, the read below fails and the
    // thumbnail is served without being kept as a cover.
    if (!fs::exists(file))
        MakeInto(MadeFolder(picture->second["make"]), picture->second["make"], file);
    auto bytes = Shared(engine::ReadFileText(file));
    if (!bytes)
        return Thumbnail(id, 0);
    std::lock_guard guard(_lock);
    return _covers.try_emplace(id, bytes).first->second;
}

}
