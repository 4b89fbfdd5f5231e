#pragma once
#include "foundation/CancellationToken.h"
#include "foundation/FileMode.h"
#include "foundation/HttpClientUtil.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace BaseFramework {

// One file download job: the body goes to `fileName` + ".temp" and replaces `fileName` only once
// complete. A failure retries while the failures so far are at most MAX_FAIL_COUNT. Every action runs
// on a worker thread.
class HttpClientDownload : public std::enable_shared_from_this<HttpClientDownload> {
public:
    static constexpr int MAX_FAIL_COUNT = 0;

    static std::shared_ptr<HttpClientDownload> Create(std::string url, std::string fileName, FileMode fileMode,
        HttpClientUtil::ProgressAction progress, HttpClientUtil::Action success, HttpClientUtil::Action failed,
        HttpClientUtil::Action cancel, HttpClientUtil::FinishAction finish);

    void Execute();
    void Cancel();

    const std::string& GetTempFileName() const { return tempFileName_; }

private:
    HttpClientDownload() = default;
    void OnFinish(bool ok, bool cancelled);

    std::string url_;
    std::string fileName_;
    FileMode fileMode_ = FileMode::Create;
    HttpClientUtil::ProgressAction onProgressAction_;
    HttpClientUtil::Action onSuccessAction_;
    HttpClientUtil::Action onFailedAction_;
    HttpClientUtil::Action onCancelAction_;
    HttpClientUtil::FinishAction onFinishAction_;
    std::string tempFileName_;
    int failedCount_ = 0;
    std::mutex lock_;
    std::optional<CancellationTokenSource> cancellationTokenSource_; // made by the first Execute
};

}
