/*
 * Builds the record of one download, with its target, temporary name and callbacks; the
 * constructor is private, so callers go through Create and get a shared pointer or null.
 */
#include "services/DownloadItem.h"

#include "foundation/Log.h"

namespace BaseFramework {

// The temporary name is built from this->fileName because the parameter of the same name has
// already been moved from. That relies on fileName being declared before tempFileName in the
// class. For example, "cat.zip" gives "cat.zip.temp".
DownloadItem::DownloadItem(std::string url, std::string fileName, FileMode fileMode, ProgressAction onProgressAction,
    FinishAction onFinishAction)
    : url(std::move(url))
    , fileName(std::move(fileName))
    , fileMode(fileMode)
    , tempFileName(this->fileName + std::string(TEMP_FILE))
    , onProgressAction(std::move(onProgressAction))
    , onFinishAction(std::move(onFinishAction))
{ }

std::shared_ptr<DownloadItem> DownloadItem::Create(std::string url, std::string fileName, FileMode fileMode,
    ProgressAction onProgressAction, FinishAction onFinishAction)
{
    if (fileMode != FileMode::Create && fileMode != FileMode::Append) {
        Log::E(LogTag::Named { "DownloadItem" }, "not support file mode {0}", static_cast<int>(fileMode));
        return nullptr;
    }
    return std::shared_ptr<DownloadItem>(new DownloadItem(
        std::move(url), std::move(fileName), fileMode, std::move(onProgressAction), std::move(onFinishAction)));
}

}
