#pragma once
#include "foundation/CancellationToken.h"
#include "foundation/HttpClientUtil.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace BaseFramework {

// One GET-as-text job over HttpClientUtil::CString that can be cancelled; `finish` runs on a worker.
class HttpClientCurl : public std::enable_shared_from_this<HttpClientCurl> {
public:
    static std::shared_ptr<HttpClientCurl> Create(std::string url, HttpClientUtil::TextAction finish);

    void Execute();
    // Cancels the request of the last Execute; the job finishes with none.
    void Cancel();

private:
    HttpClientCurl(std::string url, HttpClientUtil::TextAction finish);
    CancellationToken Token();

    const std::string url_;
    const HttpClientUtil::TextAction onFinishAction_;
    std::mutex lock_;
    std::optional<CancellationTokenSource> cancellationTokenSource_; // made by the first Execute
};

}
