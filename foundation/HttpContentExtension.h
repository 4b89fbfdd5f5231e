#pragma once
#include "foundation/AsyncHttpClient.h"
#include "foundation/CancellationToken.h"
#include "foundation/FileMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BaseFramework {

// Reading a reply body as text or into a file. Both run on the calling thread, which should be a
// worker: they wait for the body as it arrives.
class HttpContentExtension {
public:
    static constexpr int STREAM_BUFFER_SIZE = 16384;

    using TextAction = std::function<void(std::optional<std::string> text)>; // none: no text
    // Bytes written, bytes in all, and their ratio.
    using ProgressAction = std::function<void(std::int64_t done, std::int64_t total, float ratio)>;
    using Action = std::function<void()>;
    using FinishAction = std::function<void(bool success)>;

    // The whole body as text; none for a null content or a body that did not arrive whole.
    static void CString(
        const std::shared_ptr<HttpContent>& content, const CancellationToken& cancellation, const TextAction& finish);

    // Writes the body into `fileName` itself (callers that must not leave a partial file write to a
    // temporary name). Create starts the file over; Append keeps what the file holds and skips as many
    // bytes of the body, unless the file is longer than the body, when it starts over. Exactly one of
    // success, failed (errors, the timeout) or cancel (the token), then finish(true only for success).
    static void DownloadAsFileAsync(const std::shared_ptr<HttpContent>& content, const std::string& fileName,
        FileMode fileMode, const CancellationToken& cancellation, const ProgressAction& progress, const Action& success,
        const Action& failed, const Action& cancel, const FinishAction& finish);
};

}
