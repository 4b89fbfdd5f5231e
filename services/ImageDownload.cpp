/*
 * Turns a picture id into a running DownloadTask in two stages: a request for the package list,
 * then the task built from the reply. A generation number ties both stages together, so a reply to
 * an outdated request ends without touching the task or the callbacks.
 */
#include "services/ImageDownload.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/Handle.h"
#include "foundation/AppSetting.h"
#include "foundation/Log.h"
#include "services/APIManager.h"
#include "services/HttpWebRequestDownload.h"
#include "services/LenientJson.h"

#include <utility>

namespace Logic::ColorLib::Base {

using BaseFramework::Log;

ImageDownload::ImageDownload()
    : ImageDownload(*Logic::Scripts::API::APIManager::Instance(),
        { ColorFileLocalStorage::Instance().GetBaseFilePath(), ::Base::AppSetting::AppSetting::instance().decryptZip,
            BaseFramework::HttpWebRequestDownload::Instance() })
{ }

ImageDownload::ImageDownload(Logic::Scripts::API::APIManager& api, Logic::ColorLib::Base::DownloadConfig config)
    : _api(api)
    , _config(std::move(config))
{ }

void ImageDownload::DoLoadPaintInfo(
    const std::string& imageId, FinishAction finishAction, ProgressAction progressAction)
{
    // Each load and each cancel takes a new number. A load that gets 1 and is then cancelled
    // leaves 2 here, so its late reply no longer matches.
    int generation = ++_generation;
    _paintInfoKey = _api.QueryPaintInfo(imageId,
        [self = engine::Handle<ImageDownload>(this), generation, finishAction = std::move(finishAction),
            progressAction = std::move(progressAction)](std::optional<std::string> result) {
            if (!self || generation != self->_generation)
                return; // cancelled while the list was on its way
            // The request is over, so a later CancelDownload has nothing to clear.
            self->_paintInfoKey = -1;
            Log::I(BaseFramework::LogTag::Named { "ImageDownload" }, "QueryPaintInfo:{0}", result.value_or(""));
            // No reply, empty text, broken JSON and JSON other than an array all end in
            // finishAction(false). An empty array passes and gives a task without packages.
            auto list = result && !result->empty() ? LenientJson::Parse(*result) : std::nullopt;
            if (!list || !list->is_array()) {
                if (finishAction)
                    finishAction(false);
                return;
            }
            if (self->_task)
                self->_task->CancelDownload();
            // The parser yields ordered_json while the task takes plain json, so each package is
            // converted through its text.
            std::vector<nlohmann::json> packages;
            for (const auto& package : *list)
                packages.push_back(nlohmann::json::parse(package.dump()));
            self->_task = std::make_shared<DownloadTask>(std::move(packages), self->_config);
            self->_task->Download(finishAction, progressAction);
        });
}

void ImageDownload::CancelDownload()
{
    // Raised before the request is cleared, so a reply that still gets through is already out of
    // date.
    ++_generation;
    if (_paintInfoKey != -1)
        _api.ClearRequests(std::exchange(_paintInfoKey, -1));
    if (_task)
        _task->CancelDownload();
    _task.reset();
}

}
