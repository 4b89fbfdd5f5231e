#pragma once
#include "foundation/Singleton.h"
#include "services/DownloadItem.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace BaseFramework {

enum class DownloadThreadState { Unstarted, Running, Stopped };

// Downloads files one at a time on one background thread, resuming from a temp file with a byte range.
// A download counts only when its whole body arrived: a server that ignores the range and sends the
// whole file again restarts the temp file, a 416 restarts the download from zero, and a reply without a
// length is complete at the end of its stream. Progress and finish run on the background thread.
class HttpWebRequestDownload : public Singleton<HttpWebRequestDownload> {
public:
    static constexpr int STREAM_BUFFER_SIZE = 16384;
    static constexpr int TIME_OUT = 30000; // ms, to the reply head and between blocks of the body

    HttpWebRequestDownload(); // starts the thread
    ~HttpWebRequestDownload() override;

    // Stops the running download (it finishes with false, its temp file kept), then queues `item`.
    void Download(std::shared_ptr<DownloadItem> item);
    // Queues `item` behind the others without stopping the running one, for downloads that belong
    // together. An item cancelled while it waits finishes with false without a request.
    void Queue(std::shared_ptr<DownloadItem> item);
    void StopCurrentDownload();
    bool IsDownloading() const { return _isDownliading; }
    DownloadThreadState GetThreadState() const;
    void StartThread();
    void StopThread();

    void OnSingletonDestroy() override;

private:
    void Run();
    void DoDownloadItem(DownloadItem& item, bool useAddRange);
    void Finish(DownloadItem& item, bool success);

    std::mutex _lock;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<DownloadItem>> _downloadQueue;
    std::shared_ptr<DownloadItem> _current;
    std::atomic<bool> _stopFlg { false };
    std::atomic<bool> _isDownliading { false };
    std::atomic<bool> _threadEnded { false };
    std::thread _thread;
};

}
