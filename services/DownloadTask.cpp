#include "services/DownloadTask.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/FileIo.h"
#include "engine/core/Time.h"
#include "foundation/FileUtil.h"
#include "foundation/Log.h"
#include "foundation/Loom.h"
#include "services/HttpWebRequestDownload.h"

#include <algorithm>
#include <atomic>

namespace Logic::ColorLib::Base {

using BaseFramework::Log;

namespace {

const BaseFramework::LogTag::Named kTag { "DownloadTask " };

bool EndsWithZip(const std::string& name)
{
    // Without this check the unsigned subtraction below would wrap for a short name and substr
    // would throw.
    if (name.size() < 4)
        return false;
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".zip";
}

// The last segment of the URL's path: no scheme, host, query or fragment.
std::string LastPathSegment(const std::string& url)
{
    std::string path = url;
    auto scheme = path.find("://");
    if (scheme != std::string::npos) {
        // The search starts after "://" so that its slashes are not taken for the start of the
        // path. A URL with a host but no path yields an empty segment.
        auto pathStart = path.find('/', scheme + 3);
        path = pathStart == std::string::npos ? std::string() : path.substr(pathStart);
    }
    // The query goes before the last slash is looked up, since it may contain slashes itself:
    // "/p/cat.zip?from=a/b" becomes "/p/cat.zip" and then "cat.zip".
    path = path.substr(0, path.find_first_of("?#"));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RemoveStaging(const std::filesystem::path& staging)
{
    std::error_code error;
    std::filesystem::remove_all(staging, error);
    if (error)
        Log::E(kTag, "unzip delete file error....{0}", error.message());
}

// The directory test has to come first: is_empty returns false on an error, so a missing folder
// would otherwise count as having files.
bool HasFiles(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && !std::filesystem::is_empty(folder, error);
}

}

DownloadTask::DownloadTask(std::vector<nlohmann::json> downloadUrl, Logic::ColorLib::Base::DownloadConfig config)
    : _downloadUrl(std::move(downloadUrl))
    , _config(std::move(config))
{ }

void DownloadTask::Download(FinishAction finish, ProgressAction progress)
{
    finishAction = std::move(finish);
    progressAction = std::move(progress);
    Loom::Current(); // reports from the download thread need a live dispatcher
    _pending = static_cast<int>(_downloadUrl.size());
    if (_pending == 0) {
        PackageDone(false);
        return;
    }
    // The loop walks a copy because a refused package reaches CancelDownload through PackageDone,
    // and that clears _downloadUrl during the iteration.
    for (const auto& package : std::vector<nlohmann::json>(_downloadUrl)) {
        // A package that is no object, or a field that is missing or not a string, reads as empty
        // text. An empty "zip_file" is then refused in DownloadZip.
        auto text = [&package](const char* name) {
            auto found = package.is_object() ? package.find(name) : package.end();
            return found != package.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        DownloadZip(text("zip_file"), text("id"));
    }
}

void DownloadTask::DownloadZip(const std::string& url, const std::string& imageId)
{
    std::string archive = GetFilePathFormUrl(url, false);
    if (archive.empty() || !ColorFileLocalStorage::IsSafeImageId(imageId)) {
        Log::W(kTag, "refused the package {0} of picture {1}", url, imageId);
        PackageDone(false);
        return;
    }
    // The callbacks hold only a weak pointer, so a queued download does not keep the task alive.
    // The task itself must be owned by a shared_ptr, or this pointer is empty and the reports go
    // nowhere.
    std::weak_ptr<DownloadTask> weak = weak_from_this();
    auto item = BaseFramework::DownloadItem::Create(
        url, archive, BaseFramework::FileMode::Append,
        [weak](std::int64_t, std::int64_t, float fraction) {
            Loom::QueueOnMainThread([weak, fraction] {
                if (auto self = weak.lock())
                    self->ReportProgress(fraction + 0.1f);
            });
        },
        [weak, url, imageId](bool success) {
            Loom::QueueOnMainThread([weak, success, url, imageId] {
                if (auto self = weak.lock())
                    self->DownloadFinish(success, url, imageId);
            });
        });
    _items.push_back(item);
    // Queued behind each other: packages of one picture must not stop one another.
    _config.downloader->Queue(item);
}

// Only rising values reach the caller, and all packages share _progress. A fraction of 0.5 arrives
// as about 0.6; if another package then arrives as 0.3, it is dropped so the bar does not jump
// back.
void DownloadTask::ReportProgress(float value)
{
    if (_cancelled || _reported || value <= _progress)
        return;
    _progress = value;
    if (progressAction)
        progressAction(value);
}

void DownloadTask::DownloadFinish(bool success, const std::string& url, const std::string& imageId)
{
    if (_cancelled || _reported)
        return;
    Log::I(BaseFramework::LogTag::Named { "DownloadTask" }, success ? "成功" : "失败");
    if (!success) {
        // This clears the archive and any plain file named like it without ".zip"; the item's
        // ".temp" file is not touched.
        DeleteFile(url);
        PackageDone(false);
        return;
    }
    UnZip(url, imageId);
}

// Queues the picture id and then the URL, the order in which OnFinished takes them out again. The
// counter is shared by all tasks of the process, so unpacking "cat.zip" twice uses, say,
// ".unzip-cat-0" and ".unzip-cat-1" and never mixes their files.
void DownloadTask::UnZip(const std::string& url, const std::string& imageId)
{
    _currentUnzipImageId.push_back(imageId);
    _currentUnzipImageId.push_back(url);
    static std::atomic<unsigned> counter { 0 };
    std::string stem = std::filesystem::path(GetFilePathFormUrl(url, true)).filename().string();
    _staging = _config.picturesFolder / (".unzip-" + stem + "-" + std::to_string(counter++));
    auto bytes = engine::ReadFileText(GetFilePathFormUrl(url, false));
    // An unreadable archive takes the same path as a failed unpack, so the queued pair is removed
    // and the archive deleted.
    if (!bytes) {
        OnFinished(false);
        return;
    }
    Zip::ZipUtility::UnzipFromBytes(*bytes, _staging, _config.zipPassword, *this, { stem });
}

void DownloadTask::OnFinished(bool result)
{
    // A completion without a queued id and URL has nothing to act on and is ignored.
    if (_currentUnzipImageId.size() < 2)
        return;
    std::string imageId = _currentUnzipImageId.front();
    _currentUnzipImageId.pop_front();
    std::string url = _currentUnzipImageId.front();
    _currentUnzipImageId.pop_front();
    Log::I(kTag, "ImageDownload end unzip {0}, status:{1}", engine::Time::GetRealtimeSinceStartup(),
        result ? "True" : "False");
    if (!result) {
        // An archive that does not unpack would otherwise be found again next time and never open.
        std::error_code error;
        std::filesystem::remove_all(_staging, error);
        std::filesystem::remove(GetFilePathFormUrl(url, false), error);
        PackageDone(false);
        return;
    }
    std::string stem = std::filesystem::path(GetFilePathFormUrl(url, true)).filename().string();
    CopyIntoPicture(_staging, stem, imageId);
}

void DownloadTask::CopyIntoPicture(
    const std::filesystem::path& staging, const std::string& stem, const std::string& imageId)
{
    // An archive without the expected top folder unpacked nothing to copy: that is no picture.
    if (!HasFiles(staging / stem)) {
        RemoveStaging(staging);
        PackageDone(false);
        return;
    }
    // One copy at a time: two packages of a picture write into the same folder.
    _copies.push_back({ staging, (staging / stem).string(), GetUnzipFilPath(imageId) });
    // If another copy is running, this one just waits; the completion handler in StartCopy starts
    // it later.
    if (_copies.size() == 1)
        StartCopy();
}

void DownloadTask::StartCopy()
{
    const Copy& copy = _copies.front();
    std::weak_ptr<DownloadTask> weak = weak_from_this();
    // The path is copied out because the handler pops the queue entry that the reference points
    // to.
    auto staging = copy.staging;
    auto done = [weak, staging](bool success) {
        // Staging is removed before the task is looked up, so the folder goes away even when the
        // task no longer exists.
        RemoveStaging(staging);
        // The locked pointer keeps the task alive through PackageDone, whose finishAction may
        // release the last outside owner.
        auto self = weak.lock();
        if (!self)
            return;
        self->_copies.pop_front();
        self->PackageDone(success);
        // The flags are read after PackageDone because that call, or the caller's finishAction
        // inside it, may have ended the task.
        if (!self->_copies.empty() && !self->_cancelled && !self->_reported)
            self->StartCopy();
    };
    BaseFramework::FileUtil::CopyDirectoryAsync(
        copy.from, copy.to, nullptr, [done] { done(true); },
        [done](const std::string& reason) {
            Log::W(kTag, "cannot copy the unpacked picture: {0}", reason);
            done(false);
        });
}

// With three packages, the first two successes lower _pending to 2 and 1 and return; the third
// brings it to 0 and reports true. A failure skips the countdown and reports false immediately. An
// empty list also comes here as a failure.
void DownloadTask::PackageDone(bool success)
{
    if (_cancelled || _reported)
        return;
    if (success && --_pending > 0)
        return;
    // Set before the cancel and the callback, so that a call back into the task from finishAction
    // cannot produce a second report.
    _reported = true;
    if (!success)
        CancelDownload(); // the rest of the list cannot make the picture whole
    if (finishAction)
        finishAction(success);
}

void DownloadTask::CancelDownload()
{
    _cancelled = true;
    for (size_t i = 1; i < _copies.size(); ++i)
        RemoveStaging(_copies[i].staging); // the running copy removes its own
    if (_copies.size() > 1)
        _copies.resize(1);
    // The transfer reads this atomic flag by itself; clearing _items afterwards only drops the
    // task's own references.
    for (auto& item : _items)
        item->cancelled = true;
    _items.clear();
    _downloadUrl.clear();
}

std::string DownloadTask::GetFilePathFormUrl(const std::string& url, bool replaceZip) const
{
    std::string segment = LastPathSegment(url);
    // The segment becomes a file name under the pictures folder, so it must pass the same check as
    // a picture id. The size test rejects a bare ".zip", whose name without the ending would be
    // empty.
    if (!EndsWithZip(segment) || segment.size() == 4 || !ColorFileLocalStorage::IsSafeImageId(segment))
        return std::string();
    if (replaceZip)
        segment.resize(segment.size() - 4);
    return (_config.picturesFolder / segment).string();
}

std::string DownloadTask::GetUnzipFilPath(const std::string& imageId) const
{
    return (_config.picturesFolder / imageId).string();
}

void DownloadTask::DeleteFile(const std::string& url) const
{
    std::error_code error;
    std::string archive = GetFilePathFormUrl(url, false);
    if (!archive.empty() && std::filesystem::exists(archive, error)) {
        Log::I(BaseFramework::LogTag::Named { "DownloadTask" }, "levelConfig deleteFile..{0}", archive);
        std::filesystem::remove(archive, error);
    }
    std::string unpacked = GetFilePathFormUrl(url, true);
    // Only a regular file is removed. A directory of that name, such as a picture's folder, stays.
    if (!unpacked.empty() && std::filesystem::is_regular_file(unpacked, error))
        std::filesystem::remove(unpacked, error);
}

// Tests only that the path exists, and gives false if the test itself fails. Inside the class this
// name hides the struct DownloadConfig, which is why the constructor spells that type out in full.
bool DownloadTask::DownloadConfig(const std::string& filePath)
{
    std::error_code error;
    return std::filesystem::exists(filePath, error);
}

}
