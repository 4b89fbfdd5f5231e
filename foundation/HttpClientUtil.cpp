/*
 * Starts HTTP requests on the shared asynchronous client and turns each outcome into log lines and
 * callbacks. CString, Put and Post go through SendText, which delivers the body or none.
 * DownloadFile goes through DownloadFileTo, which writes the reply to a temporary path, and then
 * puts the file in place with CommitDownload. Starting a request first cancels those still pending
 * on the client, so requests do not run side by side by design. When the work cannot be started,
 * the callbacks run on the calling thread before the function returns.
 */
#include "foundation/HttpClientUtil.h"

#include "foundation/FileUtil.h"
#include "foundation/HttpClientInstance.h"
#include "foundation/Log.h"

#include <filesystem>
#include <sstream>
#include <thread>

namespace BaseFramework {

namespace {

constexpr LogTag::Named kTag { HttpClientUtil::TAG };

// Timeouts are grouped with cancels here; callers ask the token which of the two it was.
bool IsCancel(engine::HttpFailure failure)
{
    return failure == engine::HttpFailure::Cancelled || failure == engine::HttpFailure::Timeout;
}

// The client every request goes through, after cancelling what is still pending on it.
AsyncHttpClient* TakeClient(std::shared_ptr<AsyncHttpClient>& keep)
{
    auto* instance = HttpClientInstance::Instance();
    // The caller's `keep` shares ownership, so disposing of the instance meanwhile cannot delete
    // the client before Run is called.
    keep = instance ? instance->GetHttpClient() : nullptr;
    if (keep)
        keep->CancelPendingRequests();
    return keep.get();
}

// `prefix` names the request in its logs ("[CString] "), `cancelPrefix` in its cancel logs.
void SendText(std::string prefix, std::string cancelPrefix, engine::HttpRequest request,
    const CancellationToken& cancellation, HttpClientUtil::TextAction finish)
{
    // Copied because `request` is moved into the work below, while the logs still need the
    // address.
    const auto url = request.url;
    std::shared_ptr<AsyncHttpClient> keep;
    auto* client = TakeClient(keep);
    // The client waits for its workers before it goes, so they may hold it by pointer.
    const bool started = client
        && client->Run([client, url, prefix, cancelPrefix = std::move(cancelPrefix), request = std::move(request),
                           cancellation, finish]() mutable {
               Log::I(kTag, "current thread id:{0}", HttpClientUtil::CurrentThreadId());
               auto response = client->Send(std::move(request), cancellation);
               std::optional<std::string> text;
               auto failure = response.failure;
               std::string body;
               // The body is read whatever the status, so that an error reply can be logged.
               if (response.content) {
                   const auto read = response.content->ReadAsString(body, cancellation);
                   // The first failure wins: a read error counts only when sending went well.
                   if (failure == engine::HttpFailure::None)
                       failure = read.failure;
                   response.content->Close();
               }
               // `text` stays unset in this branch and in the failure branch, so `finish` cannot
               // tell cancel, timeout and error apart.
               if (IsCancel(failure)) {
                   if (cancellation.IsCancellationRequested())
                       Log::W(
                           kTag, "{0}cancel by token, thread id:{1}", cancelPrefix, HttpClientUtil::CurrentThreadId());
                   else
                       Log::W(kTag, "{0}cancel by timeout, thread id:{1}", cancelPrefix,
                           HttpClientUtil::CurrentThreadId());
               } else if (failure == engine::HttpFailure::None && response.IsSuccessStatusCode()) {
                   // An empty body with a success status is still a success: `finish` gets an
                   // empty string, not none.
                   if (body.empty())
                       Log::W(kTag, "{0}{1} is null!", prefix, url);
                   else
                       Log::I(kTag, "{0}{1} success", prefix, url);
                   text = std::move(body);
               } else {
                   // A network error has no status; its message stands in for the reply.
                   Log::W(kTag, "{0}{1} fail, error code:{2}\nerror msg:{3}!", prefix, url, response.status,
                       response.status == 0 ? response.error : body);
               }
               Log::I(kTag, "finish invoke thread id:{0}", HttpClientUtil::CurrentThreadId());
               if (finish)
                   finish(std::move(text));
           });
    // Reached without a client or when Run refuses the work. `finish` was captured by copy, so it
    // can still be called here.
    if (!started) {
        Log::W(kTag, "{0}{1} fail, the client is gone", prefix, url);
        if (finish)
            finish(std::nullopt);
    }
}

engine::HttpRequest JsonRequest(const std::string& method, const std::string& url,
    const std::map<std::string, std::string>& headers, const std::string& json)
{
    engine::HttpRequest request { .url = url, .method = method, .body = json };
    for (const auto& [name, value] : headers)
        request.headers.push_back({ name, value });
    // Appended whatever the caller's headers hold, so a Content-Type among them would be in the
    // list twice.
    request.headers.push_back({ "Content-Type", "application/json; charset=utf-8" });
    return request;
}

}

std::string HttpClientUtil::CurrentThreadId()
{
    // A thread id can be turned into text only by streaming it.
    std::ostringstream text;
    text << std::this_thread::get_id();
    return text.str();
}

void HttpClientUtil::CString(const std::string& url, const CancellationToken& cancellation, TextAction finish)
{
    // No method is set, so the request's default applies. Cancel logs carry their own prefix here,
    // unlike Put and Post.
    SendText("[CString] ", "[Curl] ", { .url = url }, cancellation, std::move(finish));
}

void HttpClientUtil::Put(const std::string& url, const std::map<std::string, std::string>& headers,
    const std::string& json, const CancellationToken& cancellation, TextAction finish)
{
    SendText("[Put] ", "[Put] ", JsonRequest("PUT", url, headers, json), cancellation, std::move(finish));
}

void HttpClientUtil::Post(const std::string& url, const std::map<std::string, std::string>& headers,
    const std::string& json, const CancellationToken& cancellation, TextAction finish)
{
    SendText("[Post] ", "[Post] ", JsonRequest("POST", url, headers, json), cancellation, std::move(finish));
}

void HttpClientUtil::DownloadFileTo(const std::string& url, const std::string& path, FileMode fileMode,
    const CancellationToken& cancellation, ProgressAction progress, Action success, Action failed, Action cancel,
    FinishAction finish)
{
    std::shared_ptr<AsyncHttpClient> keep;
    auto* client = TakeClient(keep);
    // The copy capture takes only what the body uses: the plain client pointer, not `keep`. A
    // worker that owned the client could end up destroying it, and the client waits for its
    // workers.
    const bool started = client && client->Run([=] {
        Log::I(kTag, "current thread id:{0}", CurrentThreadId());
        auto response = client->Send({ .url = url }, cancellation);
        // Shared by the two failure exits below: content is closed first if there is any, then
        // `failed` runs before `finish`.
        const auto fail = [&] {
            if (response.content)
                response.content->Close();
            if (failed)
                failed();
            if (finish)
                finish(false);
        };
        // Checked before other failures because a token cancel calls `cancel`, while a timeout
        // calls `failed`. Both then finish with false.
        if (IsCancel(response.failure)) {
            if (cancellation.IsCancellationRequested()) {
                Log::W(kTag, "[DownloadFile] cancel by token, thread id:{0}", CurrentThreadId());
                if (cancel)
                    cancel();
            } else {
                Log::W(kTag, "[DownloadFile] cancel by timeout, thread id:{0}", CurrentThreadId());
                if (failed)
                    failed();
            }
            if (finish)
                finish(false);
            return;
        }
        // Has to come before the status check, as a request that failed on the network has no
        // status.
        if (response.failure != engine::HttpFailure::None) {
            Log::W(kTag, "[DownloadFile] web error");
            return fail();
        }
        if (!response.IsSuccessStatusCode()) {
            Log::W(kTag, "[DownloadFile] {0} to {1} fail! error code:{2}", url, path, response.status);
            return fail();
        }
        // The outcome actions are passed on and only `finish` is wrapped, to add the logs. The
        // wrapper captures by reference, so it has to run before this body returns.
        HttpContentExtension::DownloadAsFileAsync(
            response.content, path, fileMode, cancellation, progress, success, failed, cancel, [&](bool ok) {
                if (ok)
                    Log::I(kTag, "[DownloadFile] {0} to {1} success", url, path);
                else
                    Log::W(kTag, "[DownloadFile] {0} to {1} fail!", url, path);
                if (finish)
                    finish(ok);
            });
    });
    if (!started) {
        Log::W(kTag, "[DownloadFile] {0} to {1} fail! the client is gone", url, path);
        if (failed)
            failed();
        if (finish)
            finish(false);
    }
}

void HttpClientUtil::DownloadFile(const std::string& url, const std::string& fileName, FileMode fileMode,
    const CancellationToken& cancellation, ProgressAction progress, Action success, Action failed, Action cancel,
    FinishAction finish)
{
    // The outcome waits for the rename: a download is a success only once the file is in place.
    auto succeeded = std::make_shared<bool>(false);
    const auto tempFileName = fileName + ".temp";
    // `failed` is copied, not moved, because the commit step below may need it too.
    DownloadFileTo(
        url, tempFileName, fileMode, cancellation, std::move(progress), [succeeded] { *succeeded = true; }, failed,
        std::move(cancel),
        [=](bool ok) {
            if (ok && *succeeded) {
                if (const auto error = CommitDownload(tempFileName, fileName)) {
                    Log::W(kTag, "[DownloadFile] {0} to {1} fail! {2}", url, fileName, *error);
                    ok = false;
                    // Only a failed commit is reported here. A failed transfer has already called
                    // `failed` and arrives with `ok` false, so it is not reported twice.
                    if (failed)
                        failed();
                } else if (success) {
                    success();
                }
            }
            if (finish)
                finish(ok);
        });
}

std::optional<std::string> HttpClientUtil::CommitDownload(const std::string& tempFileName, const std::string& fileName)
{
    std::error_code error;
    // Checked before the delete, so an existing file is not lost when there is nothing to replace
    // it.
    if (!std::filesystem::is_regular_file(tempFileName, error))
        return "no downloaded file " + tempFileName;
    // DeleteFile hides its errors; if the old file stays and blocks the rename, the rename reports
    // it. After a failed rename the temporary file is still there.
    FileUtil::DeleteFile(fileName);
    std::filesystem::rename(tempFileName, fileName, error);
    if (error)
        return "cannot rename " + tempFileName + ": " + error.message();
    return std::nullopt;
}

}
