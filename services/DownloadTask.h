#pragma once
#include "services/ZipUtility.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace BaseFramework {
class HttpWebRequestDownload;
class DownloadItem;
}

namespace Logic::ColorLib::Base {

// Where a task puts its files and what it opens them with.
struct DownloadConfig {
    std::filesystem::path picturesFolder; // "Images" of the persistent data folder
    std::string zipPassword; // empty: archives without a password
    BaseFramework::HttpWebRequestDownload* downloader; // the background downloader
};

// Downloads the archives of one picture's package list, unpacks each into a fresh staging folder, copies
// the unpacked picture into `Images/<id>/` and reports one result for the whole list on the main thread:
// true once every package arrived, false at the first failure. Nothing is reported after a cancel.
class DownloadTask : public Zip::UnzipCallback, public std::enable_shared_from_this<DownloadTask> {
public:
    using FinishAction = std::function<void(bool)>;
    using ProgressAction = std::function<void(float)>;

    DownloadTask(std::vector<nlohmann::json> downloadUrl, DownloadConfig config);

    void Download(FinishAction finishAction, ProgressAction progressAction);
    void CancelDownload();

    // The archive path of a URL (the pictures folder joined with the last segment of the URL's path), or
    // with `replaceZip` the same path without its ".zip". Empty for a URL whose last segment names no
    // archive (empty, a bare ".zip", no ".zip" ending, or not a plain file name).
    std::string GetFilePathFormUrl(const std::string& url, bool replaceZip) const;
    std::string GetUnzipFilPath(const std::string& imageId) const;
    void DeleteFile(const std::string& url) const;
    static bool DownloadConfig(const std::string& filePath);

    void OnFinished(bool result) override; // the unpack's completion

private:
    void DownloadZip(const std::string& url, const std::string& imageId);
    void DownloadFinish(bool success, const std::string& url, const std::string& imageId);
    void UnZip(const std::string& url, const std::string& imageId);
    void CopyIntoPicture(const std::filesystem::path& staging, const std::string& stem, const std::string& imageId);
    void StartCopy();
    void PackageDone(bool success);
    void ReportProgress(float fraction);

    std::vector<nlohmann::json> _downloadUrl;
    Logic::ColorLib::Base::DownloadConfig _config;
    FinishAction finishAction;
    ProgressAction progressAction;
    std::deque<std::string> _currentUnzipImageId; // picture id, then archive URL, per unpack in progress
    std::filesystem::path _staging;
    struct Copy {
        std::filesystem::path staging;
        std::string from;
        std::string to;
    };
    std::deque<Copy> _copies; // the first is running
    std::vector<std::shared_ptr<BaseFramework::DownloadItem>> _items;
    int _pending = 0;
    bool _reported = false;
    bool _cancelled = false;
    float _progress = 0;
};

}
