#include "services/HttpWebRequestDownload.h"

#include "engine/net/HttpClient.h"
#include "foundation/Log.h"

#include <filesystem>
#include <fstream>

namespace BaseFramework {

namespace {

constexpr LogTag::Named kTag { "HttpWebRequestDownload" };

std::int64_t FileLength(const std::string& path)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void Remove(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

// The first byte a "bytes N-M/T" Content-Range starts at, or -1.
std::int64_t RangeStart(const std::string& contentRange)
{
    const std::string prefix = "bytes ";
    if (contentRange.rfind(prefix, 0) != 0)
        return -1;
    try {
        return std::stoll(contentRange.substr(prefix.size()));
    } catch (...) {
        return -1;
    }
}

}

HttpWebRequestDownload::HttpWebRequestDownload() { StartThread(); }

// The thread has to be joined before the member is destroyed, as destroying a joinable std::thread
// ends the process.
HttpWebRequestDownload::~HttpWebRequestDownload()
{
    OnSingletonDestroy();
    if (_thread.joinable())
        _thread.join();
}

void HttpWebRequestDownload::OnSingletonDestroy()
{
    {
        std::lock_guard guard(_lock);
        _downloadQueue.clear();
    }
    StopThread();
}

// Cancels only the running item. Items already waiting keep their place ahead of the new one.
void HttpWebRequestDownload::Download(std::shared_ptr<DownloadItem> item)
{
    StopCurrentDownload();
    Queue(std::move(item));
}

void HttpWebRequestDownload::Queue(std::shared_ptr<DownloadItem> item)
{
    // Run dereferences each item without a check, so null must not enter the queue.
    if (!item)
        return;
    {
        std::lock_guard guard(_lock);
        _downloadQueue.push_back(std::move(item));
    }
    _wake.notify_one();
}

void HttpWebRequestDownload::StopCurrentDownload()
{
    std::lock_guard guard(_lock);
    if (_current)
        _current->cancelled = true; // the transfer sees it within a block and finishes with false
}

DownloadThreadState HttpWebRequestDownload::GetThreadState() const
{
    if (!_thread.joinable())
        return DownloadThreadState::Unstarted;
    return _threadEnded ? DownloadThreadState::Stopped : DownloadThreadState::Running;
}

// Also withdraws a stop request that a running worker has not yet noticed. Joining under _lock
// cannot deadlock, because the worker has released the lock by the time it sets _threadEnded.
void HttpWebRequestDownload::StartThread()
{
    std::lock_guard guard(_lock);
    _stopFlg = false;
    if (_thread.joinable() && !_threadEnded)
        return;
    if (_thread.joinable())
        _thread.join();
    _threadEnded = false;
    _thread = std::thread([this] { Run(); });
}

void HttpWebRequestDownload::StopThread()
{
    StopCurrentDownload();
    {
        std::lock_guard guard(_lock);
        _stopFlg = true;
    }
    _wake.notify_all();
}

void HttpWebRequestDownload::Run()
{
    while (true) {
        std::shared_ptr<DownloadItem> item;
        {
            std::unique_lock lock(_lock);
            // The condition covers spurious wakeups and a notify sent while the worker was busy
            // with an item.
            _wake.wait(lock, [this] { return _stopFlg || !_downloadQueue.empty(); });
            if (_stopFlg)
                break;
            item = std::move(_downloadQueue.front());
            _downloadQueue.pop_front();
            // Set under the same lock as the removal, so StopCurrentDownload finds the item as
            // soon as it has left the queue.
            _current = item;
        }
        _isDownliading = true;
        try {
            if (item->cancelled)
                Finish(*item, false);
            else
                DoDownloadItem(*item, true);
        } catch (const std::exception& error) {
            Log::W(kTag, "[DownloadFile] {0} to {1} fail! exception -> {2}", item->url, item->fileName, error.what());
        }
        // Catches an item whose download threw before reaching a finish, so its caller still gets
        // an answer.
        if (!item->result)
            Finish(*item, false);
        _isDownliading = false;
        std::lock_guard guard(_lock);
        _current.reset();
    }
    _threadEnded = true;
}

// result means finished, not successful. It is set before the action runs, so an action that
// throws is not called a second time by Run.
void HttpWebRequestDownload::Finish(DownloadItem& item, bool success)
{
    if (item.result)
        return; // one finish per item
    item.result = true;
    if (item.onFinishAction)
        item.onFinishAction(success);
}

void HttpWebRequestDownload::DoDownloadItem(DownloadItem& item, bool useAddRange)
{
    Log::I(kTag, "DoDownloadItem: {0}", item.ToString());
    // Archive addresses come from the server's package list: only http and https are fetched.
    if (!engine::HttpClient::IsWebAddress(item.url)) {
        Log::W(kTag, "[DownloadFile] refused the address \"{0}\": only http and https are fetched", item.url);
        Finish(item, false);
        return;
    }
    auto report = [&item](std::int64_t done, std::int64_t total) {
        float fraction = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
        if (item.onProgressAction)
            item.onProgressAction(done, total, fraction);
    };
    if (Exists(item.fileName)) {
        Log::I(kTag, "file already exists!");
        if (item.fileMode == FileMode::Append) {
            std::int64_t length = FileLength(item.fileName);
            if (item.onProgressAction)
                item.onProgressAction(length, length, 1.0f);
            Finish(item, true);
            return;
        }
        Remove(item.fileName);
    }

    engine::HttpRequest request;
    request.url = item.url;
    request.responseTimeout = std::chrono::milliseconds(TIME_OUT);
    request.cancel = &item.cancelled;
    std::int64_t tempLength = 0;
    if (Exists(item.tempFileName)) {
        if (item.fileMode == FileMode::Append && useAddRange) {
            tempLength = FileLength(item.tempFileName);
            Log::I(kTag, "file already download {0}, continue to download", tempLength);
            request.rangeStart = tempLength;
        } else {
            Remove(item.tempFileName);
        }
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(item.tempFileName).parent_path(), error);

    std::ofstream out;
    std::int64_t done = 0;
    std::int64_t total = 0;
    bool rangeRefused = false;
    bool rangeMismatch = false;
    engine::HttpStreamHandlers handlers;
    handlers.onResponse = [&](const engine::HttpResponse& head) {
        if (head.status == 416 && request.rangeStart) {
            rangeRefused = true;
            return false;
        }
        if (head.status < 200 || head.status > 299)
            return false;
        // Only a 206 continues the temp file; a 200 carries the whole file, so it starts over.
        bool resumes = request.rangeStart && head.status == 206;
        if (resumes) {
            auto contentRange = head.GetHeader("Content-Range");
            if (contentRange && RangeStart(*contentRange) != tempLength) {
                rangeMismatch = true;
                return false;
            }
        }
        out.open(item.tempFileName, std::ios::binary | (resumes ? std::ios::app : std::ios::trunc));
        done = resumes ? tempLength : 0;
        total = head.contentLength ? done + *head.contentLength : 0;
        report(done, total);
        return static_cast<bool>(out);
    };
    handlers.onData = [&](std::span<const char> block) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        done += static_cast<std::int64_t>(block.size());
        report(done, total);
        return static_cast<bool>(out);
    };
    engine::HttpResponse reply = engine::HttpClient::Send(request, handlers);
    bool written = out.is_open() ? static_cast<bool>(out.flush()) : true;
    out.close();

    if (rangeRefused) {
        Remove(item.tempFileName);
        DoDownloadItem(item, false);
        return;
    }
    if (rangeMismatch) {
        Log::W(kTag, "[DownloadFile] {0} to {1} fail! the server resumed at another byte", item.url, item.fileName);
        Remove(item.tempFileName);
        Finish(item, false);
        return;
    }
    if (reply.status != 0 && (reply.status < 200 || reply.status > 299)) {
        Log::W(kTag, "[DownloadFile] {0} to {1} fail! network error msg -> {2}", item.url, item.fileName, "");
        Finish(item, false);
        return;
    }
    if (reply.failure != engine::HttpFailure::None || !written) {
        Log::W(kTag, "[DownloadFile] {0} to {1} fail! exception -> {2}", item.url, item.fileName,
            written ? reply.error : std::string("cannot write the temp file"));
        Finish(item, false);
        return;
    }
    // Without a length the end of the stream is the end of the file.
    if (total > 0 && done != total) {
        Log::W(kTag, "[DownloadFile] {0} to {1} failed! length not match", item.url, item.fileName);
        Finish(item, false);
        return;
    }
    Remove(item.fileName);
    std::filesystem::rename(item.tempFileName, item.fileName, error);
    if (error) {
        Log::W(kTag, "[DownloadFile] {0} to {1} fail! exception -> {2}", item.url, item.fileName, error.message());
        Finish(item, false);
        return;
    }
    Log::I(kTag, "[DownloadFile] {0} to {1} success!", item.url, item.fileName);
    Finish(item, true);
}

}
