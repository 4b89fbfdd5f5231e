/*
 * Downloads to a temporary name and settles the outcome in OnFinish, which commits the file,
 * retries, or reports cancel or failure. The transfer gets no success or failed action, because
 * both are decided only after the rename.
 */
#include "foundation/HttpClientDownload.h"

#include "foundation/Log.h"

namespace BaseFramework {

namespace {
constexpr LogTag::Named kTag { HttpClientUtil::TAG };
}

std::shared_ptr<HttpClientDownload> HttpClientDownload::Create(std::string url, std::string fileName, FileMode fileMode,
    HttpClientUtil::ProgressAction progress, HttpClientUtil::Action success, HttpClientUtil::Action failed,
    HttpClientUtil::Action cancel, HttpClientUtil::FinishAction finish)
{
    std::shared_ptr<HttpClientDownload> job(new HttpClientDownload());
    job->url_ = std::move(url);
    job->fileName_ = std::move(fileName);
    job->fileMode_ = fileMode;
    job->onProgressAction_ = std::move(progress);
    job->onSuccessAction_ = std::move(success);
    job->onFailedAction_ = std::move(failed);
    job->onCancelAction_ = std::move(cancel);
    job->onFinishAction_ = std::move(finish);
    job->tempFileName_ = job->fileName_ + ".temp";
    return job;
}

void HttpClientDownload::Execute()
{
    CancellationToken token;
    {
        // The lock is released before the download starts. Without a client the finish callback
        // runs inside DownloadFileTo, and a retry from there would lock the same mutex again.
        std::lock_guard guard(lock_);
        if (!cancellationTokenSource_)
            cancellationTokenSource_.emplace();
        token = cancellationTokenSource_->Token();
    }
    // A cancel also finishes with false; this shared flag lets OnFinish tell it from a failure.
    auto cancelled = std::make_shared<bool>(false);
    auto self = shared_from_this();
    HttpClientUtil::DownloadFileTo(
        url_, tempFileName_, fileMode_, token, onProgressAction_, nullptr, nullptr, [cancelled] { *cancelled = true; },
        [self, cancelled](bool ok) { self->OnFinish(ok, *cancelled); });
}

void HttpClientDownload::OnFinish(bool ok, bool cancelled)
{
    if (cancelled) {
        if (onCancelAction_)
            onCancelAction_();
    } else if (ok) {
        // A failed commit clears `ok` and so takes the retry path below.
        if (const auto error = HttpClientUtil::CommitDownload(tempFileName_, fileName_)) {
            Log::W(kTag, "[DownloadFile] {0} to {1} fail! {2}", url_, fileName_, *error);
            ok = false;
        } else if (onSuccessAction_) {
            onSuccessAction_();
        }
    }
    if (!ok && !cancelled) {
        ++failedCount_;
        // With a maximum of 0 the first failure counts 1 and is reported at once; with 2, the
        // third would be.
        if (failedCount_ <= MAX_FAIL_COUNT) {
            Log::W(kTag, "Download failed! auto retry {0}", failedCount_);
            Execute();
            // The finish action is left to the retry.
            return;
        }
        if (onFailedAction_)
            onFailedAction_();
    }
    if (onFinishAction_)
        onFinishAction_(ok);
}

void HttpClientDownload::Cancel()
{
    std::lock_guard guard(lock_);
    if (cancellationTokenSource_)
        cancellationTokenSource_->Cancel();
}

}
