/*
 * Drains an HTTP reply body on the calling thread, into one string or block by block into a file,
 * and reports the end through callbacks instead of a return value. A download first refuses bad
 * arguments, then opens the file, passes over the bytes an Append already holds, copies the rest,
 * and closes both ends before the final callbacks. One outcome value carries the result through
 * these stages; once it leaves Success, the copy loop stops or never starts.
 */
#include "foundation/HttpContentExtension.h"

#include "foundation/FileUtil.h"
#include "foundation/HttpClientUtil.h"
#include "foundation/Log.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace BaseFramework {

namespace {

constexpr LogTag::Named kTag { HttpClientUtil::TAG };
// Stands in for the total when the reply gives no length, so progress stays near zero: 1048576
// bytes written reports a ratio of about 0.0005.
constexpr std::int64_t kUnknownLength = 2147483647;

// Divides as double because a float cannot hold every byte count above 16777216 exactly. A total
// of zero gives 0 instead of a division by zero; 4096 of 16384 gives 0.25.
float Ratio(std::int64_t done, std::int64_t total)
{
    return total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0f;
}

enum class Outcome { Success, Failed, Cancelled };

}

void HttpContentExtension::CString(
    const std::shared_ptr<HttpContent>& content, const CancellationToken& cancellation, const TextAction& finish)
{
    if (!content) {
        Log::W(kTag, "[CString] HttpContent is null");
        if (finish)
            finish(std::nullopt);
        return;
    }
    std::string text;
    const auto read = content->ReadAsString(text, cancellation);
    if (read.failure != engine::HttpFailure::None) {
        Log::W(kTag, "[CString] body not read whole: {0}", read.error);
        if (finish)
            finish(std::nullopt);
        return;
    }
    if (finish)
        finish(std::move(text));
}

void HttpContentExtension::DownloadAsFileAsync(const std::shared_ptr<HttpContent>& content, const std::string& fileName,
    FileMode fileMode, const CancellationToken& cancellation, const ProgressAction& progress, const Action& success,
    const Action& failed, const Action& cancel, const FinishAction& finish)
{
    const auto report = [&](std::int64_t done, std::int64_t total, float ratio) {
        if (progress)
            progress(done, total, ratio);
    };
    // Runs before the file is opened, so a refused call leaves whatever the file holds untouched.
    const auto refuse = [&] {
        if (failed)
            failed();
        if (finish)
            finish(false);
    };
    if (!content) {
        Log::W(kTag, "[DownloadAsFileAsync] HttpContent is null");
        return refuse();
    }
    if (fileName.empty()) {
        Log::W(kTag, "[DownloadAsFileAsync] filename is null");
        return refuse();
    }
    if (fileMode != FileMode::Create && fileMode != FileMode::Append) {
        Log::W(kTag, "[DownloadAsFileAsync] not support file mode {0}", static_cast<int>(fileMode));
        return refuse();
    }

    const auto length = content->GetContentLength();
    std::int64_t total = length.value_or(kUnknownLength);
    if (!length)
        Log::W(kTag, "[DownloadAsFileAsync] {0} content length is zone", fileName);

    FileUtil::CreateParentDirectory(fileName);
    std::error_code sizeError;
    // Measured before opening, because truncation would lose the size. A missing file counts as 0,
    // so Append then copies the whole body.
    const auto existing = fileMode == FileMode::Append && std::filesystem::is_regular_file(fileName, sizeError)
        ? static_cast<std::int64_t>(std::filesystem::file_size(fileName, sizeError))
        : 0;
    // With 5000 bytes on disk and a 4000-byte body the file starts over; with exactly 4000 the
    // whole body is skipped and the download succeeds without writing. An unknown length cannot
    // show that the file is too long, so it never causes a restart.
    const bool restart = fileMode == FileMode::Append && length && existing > *length;
    std::ofstream file(
        fileName, std::ios::binary | (fileMode == FileMode::Append && !restart ? std::ios::app : std::ios::trunc));

    Outcome outcome = Outcome::Success;
    std::int64_t written = 0;
    std::vector<char> buffer(STREAM_BUFFER_SIZE);
    // The reason the transfer stopped, sorted into the outcomes; true when it stopped.
    const auto stopped = [&](const HttpContent::ReadResult& read) {
        using engine::HttpFailure;
        if (read.failure == HttpFailure::None)
            return false;
        // The failure alone does not say who cancelled, so the token is asked: a cancellation
        // without a token request is handled like a timeout and ends as Failed.
        if (read.failure == HttpFailure::Cancelled && cancellation.IsCancellationRequested()) {
            Log::W(kTag, "[DownloadAsFileAsync] cancel by token");
            outcome = Outcome::Cancelled;
        } else if (read.failure == HttpFailure::Cancelled || read.failure == HttpFailure::Timeout) {
            Log::W(kTag, "[DownloadAsFileAsync] cancel by timeout");
            outcome = Outcome::Failed;
        } else {
            // A body cut short is no complete file.
            Log::W(kTag, "[DownloadAsFileAsync] {0} body broken off: {1}", fileName, read.error);
            outcome = Outcome::Failed;
        }
        return true;
    };

    if (!file) {
        Log::W(kTag, "[DownloadAsFileAsync] {0} cannot be opened", fileName);
        outcome = Outcome::Failed;
    } else if (restart) {
        Log::W(kTag, "[DownloadAsFileAsync] {0} content length less than original file, auto rewrite file", fileName);
        report(0, 0, 0.0f);
    } else if (fileMode == FileMode::Append) {
        written = existing;
        // The kept bytes are read from the body and thrown away. Capping the last read stops it
        // swallowing bytes the file still lacks: for 20000 kept bytes, full reads take 16384 and
        // then 3616.
        for (std::int64_t skipped = 0; skipped < written;) {
            const auto want = std::min<std::int64_t>(written - skipped, STREAM_BUFFER_SIZE);
            const auto read = content->Read(std::span(buffer.data(), static_cast<std::size_t>(want)), cancellation);
            if (stopped(read))
                break;
            if (read.count == 0)
                break;
            skipped += static_cast<std::int64_t>(read.count);
        }
        if (outcome == Outcome::Success)
            report(written, total, Ratio(written, total));
    } else {
        report(0, total, 0.0f);
    }

    while (outcome == Outcome::Success) {
        const auto read = content->Read(buffer, cancellation);
        if (stopped(read) || read.count == 0)
            break;
        file.write(buffer.data(), static_cast<std::streamsize>(read.count));
        if (!file) {
            Log::W(kTag, "[DownloadAsFileAsync] {0} write failed", fileName);
            outcome = Outcome::Failed;
            break;
        }
        written += static_cast<std::int64_t>(read.count);
        report(written, total, Ratio(written, total));
    }

    // Writes are buffered, so a full disk may show only at this flush; it has to run before the
    // outcome picks a callback.
    file.flush();
    if (file.is_open() && !file && outcome == Outcome::Success) {
        Log::W(kTag, "[DownloadAsFileAsync] {0} write failed", fileName);
        outcome = Outcome::Failed;
    }
    // Closed before the final callbacks, so that they can rename or reopen the file.
    file.close();
    content->Close();
    Log::I(kTag, "finish invoke thread id:{0}", HttpClientUtil::CurrentThreadId());
    const auto& action = outcome == Outcome::Success ? success : outcome == Outcome::Failed ? failed : cancel;
    if (action)
        action();
    if (finish)
        finish(outcome == Outcome::Success);
}

}
