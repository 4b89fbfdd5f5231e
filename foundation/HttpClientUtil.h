#pragma once
#include "foundation/CancellationToken.h"
#include "foundation/FileMode.h"
#include "foundation/HttpContentExtension.h"

#include <map>
#include <optional>
#include <string>

namespace BaseFramework {

// Requests over the shared HttpClientInstance client. Each request first cancels every request still
// pending on that client, so one runs at a time; a request cancelled that way ends as if timed out.
// Every action runs on a worker thread: queue scene or UI work to the main thread.
class HttpClientUtil {
public:
    using TextAction = HttpContentExtension::TextAction;
    using ProgressAction = HttpContentExtension::ProgressAction;
    using Action = HttpContentExtension::Action;
    using FinishAction = HttpContentExtension::FinishAction;

    static constexpr std::string_view TAG = "HttpClientUtil";

    // GET; `finish` gets the body text of a success status, none on any failure.
    static void CString(const std::string& url, const CancellationToken& cancellation, TextAction finish);
    // Send `json` as "application/json" with each header; `finish` gets the reply text or none.
    static void Put(const std::string& url, const std::map<std::string, std::string>& headers, const std::string& json,
        const CancellationToken& cancellation, TextAction finish);
    static void Post(const std::string& url, const std::map<std::string, std::string>& headers, const std::string& json,
        const CancellationToken& cancellation, TextAction finish);

    // Downloads into `fileName` + ".temp" (where an Append download resumes) and renames it to
    // `fileName` once complete, so a failed download never leaves a file that looks complete.
    static void DownloadFile(const std::string& url, const std::string& fileName, FileMode fileMode,
        const CancellationToken& cancellation, ProgressAction progress, Action success, Action failed, Action cancel,
        FinishAction finish);
    // The same download written straight into `path`, for callers that rename it themselves.
    static void DownloadFileTo(const std::string& url, const std::string& path, FileMode fileMode,
        const CancellationToken& cancellation, ProgressAction progress, Action success, Action failed, Action cancel,
        FinishAction finish);
    // Replaces `fileName` with the complete download `tempFileName`; the reason when it cannot.
    static std::optional<std::string> CommitDownload(const std::string& tempFileName, const std::string& fileName);

    static std::string CurrentThreadId();
};

}
