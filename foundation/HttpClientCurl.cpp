/*
 * Runs a text request and passes its result to the stored action, keeping one token source that
 * lock_ guards for Execute and Cancel.
 */
#include "foundation/HttpClientCurl.h"

namespace BaseFramework {

std::shared_ptr<HttpClientCurl> HttpClientCurl::Create(std::string url, HttpClientUtil::TextAction finish)
{
    return std::shared_ptr<HttpClientCurl>(new HttpClientCurl(std::move(url), std::move(finish)));
}

HttpClientCurl::HttpClientCurl(std::string url, HttpClientUtil::TextAction finish)
    : url_(std::move(url))
    , onFinishAction_(std::move(finish))
{ }

CancellationToken HttpClientCurl::Token()
{
    std::lock_guard guard(lock_);
    if (!cancellationTokenSource_)
        cancellationTokenSource_.emplace();
    return cancellationTokenSource_->Token();
}

void HttpClientCurl::Execute()
{
    // The callback shares ownership of the job, so it survives until the request finishes even
    // when the caller lets go of it.
    HttpClientUtil::CString(url_, Token(), [self = shared_from_this()](std::optional<std::string> text) {
        if (self->onFinishAction_)
            self->onFinishAction_(std::move(text));
    });
}

void HttpClientCurl::Cancel()
{
    std::lock_guard guard(lock_);
    if (cancellationTokenSource_)
        cancellationTokenSource_->Cancel();
}

}
