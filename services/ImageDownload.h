#pragma once
#include "engine/core/Handle.h"
#include "foundation/Singleton.h"
#include "services/DownloadTask.h"

#include <functional>
#include <memory>
#include <string>

namespace Logic::Scripts::API {
class APIManager;
}

namespace Logic::ColorLib::Base {

// Fetches a picture whose files are missing: asks the content server for its package list, then lets a
// DownloadTask download, unpack and copy the archives. One task at a time; a new list replaces it.
class ImageDownload : public BaseFramework::Singleton<ImageDownload> {
public:
    using FinishAction = DownloadTask::FinishAction;
    using ProgressAction = DownloadTask::ProgressAction;

    ImageDownload(); // the game's client, downloader, pictures folder and zip password
    ImageDownload(Logic::Scripts::API::APIManager& api, Logic::ColorLib::Base::DownloadConfig config);

    // finishAction runs once on the main thread: true when every package arrived. Nothing runs after
    // CancelDownload, which also aborts the package list's request when it is still on its way.
    void DoLoadPaintInfo(const std::string& imageId, FinishAction finishAction, ProgressAction progressAction);
    void CancelDownload();

    engine::AliveToken& GetAliveToken() { return _aliveToken; }

private:
    Logic::Scripts::API::APIManager& _api;
    Logic::ColorLib::Base::DownloadConfig _config;
    std::shared_ptr<DownloadTask> _task;
    int _generation = 0;
    int _paintInfoKey = -1; // the package list's request while it is on its way
    engine::AliveToken _aliveToken;
};

}
