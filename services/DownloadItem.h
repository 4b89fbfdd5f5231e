#pragma once
#include "foundation/FileMode.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace BaseFramework {

// One file download for HttpWebRequestDownload. The body goes to `tempFileName` and is renamed to
// `fileName` only once it is complete.
class DownloadItem {
public:
    static constexpr std::string_view TEMP_FILE = ".temp";
    // Bytes done, bytes in all (0 while unknown), and their ratio (0 while unknown).
    using ProgressAction = std::function<void(std::int64_t done, std::int64_t total, float fraction)>;
    using FinishAction = std::function<void(bool success)>;

    // Nothing (logged "not support file mode {0}") for a mode other than Create or Append.
    static std::shared_ptr<DownloadItem> Create(std::string url, std::string fileName, FileMode fileMode,
        ProgressAction onProgressAction, FinishAction onFinishAction);

    std::string ToString() const { return url + " " + fileName + " "; }

    const std::string url;
    const std::string fileName;
    const FileMode fileMode;
    const std::string tempFileName;
    const ProgressAction onProgressAction;
    const FinishAction onFinishAction;
    bool result = false; // set once a finish has been reported
    std::atomic<bool> cancelled { false }; // set by the downloader's stop; read by the transfer

private:
    DownloadItem(std::string url, std::string fileName, FileMode fileMode, ProgressAction onProgressAction,
        FinishAction onFinishAction);
};

}
