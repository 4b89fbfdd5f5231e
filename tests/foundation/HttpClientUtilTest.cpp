/*
 * Runs the HTTP helpers against a local server whose routes answer, refuse, hang, stall or break
 * off on purpose. Each test starts a request, lets callbacks on other threads store what they
 * receive, and then blocks on the test thread until the final callback has arrived. Only then are
 * answers, log lines and files compared. Tests that cancel something first wait until the server
 * has counted the request as held, so that the cancel meets a running transfer. Held handlers
 * share a release flag that the fixture raises on teardown.
 */
#include "foundation/HttpClientUtil.h"
#include "foundation/HttpClientCurl.h"
#include "foundation/HttpClientDownload.h"
#include "foundation/HttpClientInstance.h"
#include "foundation/HttpContentExtension.h"

#include "engine/core/Debug.h"
#include "tests/support/LocalServer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <tuple>

using namespace BaseFramework;
using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

// A value handed over from a worker, waited for with a generous bound.
template <typename T> class Handover {
public:
    // Values are appended rather than overwritten, so a callback that fires twice leaves two
    // entries and Count() can reveal it.
    void Set(T value)
    {
        std::lock_guard guard(_lock);
        _values.push_back(std::move(value));
        _changed.notify_all();
    }
    // Returns the first value and leaves it stored, so a second call gives the same answer at
    // once. After 20 seconds without a value it records a failure and returns T {}, which is false
    // or an empty optional. That may equal what the caller expects, so the recorded failure is
    // what makes the test fail.
    T Wait()
    {
        std::unique_lock guard(_lock);
        // The predicate is checked before sleeping and after each wake-up, so a value set before
        // Wait() is not missed and a spurious wake-up does not end the wait.
        const bool arrived = _changed.wait_for(guard, seconds(20), [this] { return !_values.empty(); });
        EXPECT_TRUE(arrived) << "no answer";
        return arrived ? _values.front() : T {};
    }
    std::size_t Count()
    {
        std::lock_guard guard(_lock);
        return _values.size();
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    std::vector<T> _values;
};

using Text = std::optional<std::string>;

// Builds repeatable text in steps of 7 letters: index 0 gives 'a', 1 gives 'h', 2 gives 'o', 3
// gives 'v', and 4 gives 28 % 26 = 2, so 'c'. Since 7 and 26 share no factor, the text repeats
// after 26 characters. A piece written 1000 bytes off would show, because 1000 % 26 is 12. A
// longer pattern starts with the shorter one, so those two differ only in length.
std::string Pattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7) % 26);
    return text;
}

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // cannot be opened reads as an empty string, so a comparison with real content fails.
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), {} };
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Everything one download reported, in order.
struct DownloadRecord {
    // Guards progress and actions while callbacks add to them. The tests read both without it once
    // finish.Wait() has returned, which relies on finish being the last callback of a download.
    std::mutex lock;
    std::vector<std::tuple<std::int64_t, std::int64_t, float>> progress;
    std::vector<std::string> actions; // "success", "failed", "cancel"
    Handover<bool> finish;

    // The returned callbacks hold a pointer to this record, so it has to stay in place until the
    // download has finished. The tests ensure that by waiting on finish before the record leaves
    // its scope.
    HttpClientUtil::ProgressAction Progress()
    {
        return [this](std::int64_t done, std::int64_t total, float ratio) {
            std::lock_guard guard(lock);
            progress.emplace_back(done, total, ratio);
        };
    }
    // The name is copied into the callback, since the parameter is gone by the time the download
    // calls it. One list for all three outcomes lets a test check with a single comparison that
    // exactly one of them fired.
    HttpClientUtil::Action Action(std::string name)
    {
        return [this, name] {
            std::lock_guard guard(lock);
            actions.push_back(name);
        };
    }
    HttpClientUtil::FinishAction Finish()
    {
        return [this](bool ok) { finish.Set(ok); };
    }
};

// The body behind the file routes. Its 3000 bytes are a multiple of the 500 byte pieces of
// /chunked and longer than the 1000 bytes that /stall and /cut send; changing the size affects
// those routes and the numbers expected below.
const std::string kFile = Pattern(3000);

// Each test gets its own server, folder and log capture, so ports, files and messages do not carry
// over from one test to the next. The handlers run on server threads and reach the fixture through
// its two atomics.
class HttpClientUtilTest : public ::testing::Test {
protected:
    HttpClientUtilTest()
    {
        auto& server = _server.Server();
        server.Get("/text",
            [](const httplib::Request&, httplib::Response& response) { response.set_content("hello", "text/plain"); });
        server.Get("/empty",
            [](const httplib::Request&, httplib::Response& response) { response.set_content("", "text/plain"); });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.Post("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        // Sends back method, content type, token and body in one line, so a single string
        // comparison covers everything the request carried.
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.method + " " + request.get_header_value("Content-Type") + " "
                    + request.get_header_value("X-Token") + " " + request.body,
                "text/plain");
        };
        server.Put("/echo", echo);
        server.Post("/echo", echo);
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
            // Counted before blocking, so a test that sees the count knows that the handler has
            // been entered and will not answer until released.
            ++_hangs;
            WaitForRelease();
            response.set_content("late", "text/plain");
        });
        server.Post("/hang", [this](const httplib::Request&, httplib::Response& response) {
            ++_hangs;
            WaitForRelease();
            response.set_content("late", "text/plain");
        });
        server.Get("/file", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kFile, "application/octet-stream");
        });
        server.Get("/error", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("broken", "text/plain");
        });
        server.Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(
                "application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                    // The offset grows by 500 with each piece: six calls cover 0 to 2999, and the
                    // seventh arrives with 3000 and ends the body. Without done() the client would
                    // not learn where a body without a length stops.
                    if (offset >= kFile.size()) {
                        sink.done();
                        return true;
                    }
                    return sink.write(kFile.data() + offset, 500);
                });
        });
        // A third of the file, then nothing until released.
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                kFile.size(), "application/octet-stream", [this](size_t offset, size_t, httplib::DataSink& sink) {
                    // The first call sends bytes 0 to 999 and counts the stall. The next call has
                    // offset 1000, so it waits and then returns false, which drops the connection.
                    // The count thus rises once per request.
                    if (offset == 0) {
                        ++_hangs;
                        return sink.write(kFile.data(), 1000);
                    }
                    WaitForRelease();
                    return false;
                });
        });
        // A length of 3000 and a connection that drops after 1000 bytes.
        server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                kFile.size(), "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset > 0)
                        return false;
                    return sink.write(kFile.data(), 1000);
                });
        });
        // Started after the routes are registered, so no request can arrive while the table is
        // still being filled.
        _server.Start();
    }
    // Runs before the members are destroyed, so blocked handlers leave their wait and the server
    // can shut down promptly. Without it, teardown could be held up until the 20 second limit in
    // WaitForRelease().
    ~HttpClientUtilTest() override { _released = true; }

    // Polls the flag every 5 ms and gives up after 20 seconds, so a handler cannot block a server
    // thread forever.
    void WaitForRelease()
    {
        const auto deadline = steady_clock::now() + seconds(20);
        while (!_released && steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(5));
    }
    // Waits until at least count requests are being held. The count runs on within a test unless
    // it is reset, so a second held request is awaited with 2. The assertion leaves only this
    // helper when it fails; the calling test is marked as failed but carries on.
    void WaitForHangs(int count)
    {
        const auto deadline = steady_clock::now() + seconds(20);
        while (_hangs < count && steady_clock::now() < deadline)
            std::this_thread::sleep_for(milliseconds(2));
        ASSERT_GE(_hangs, count);
    }
    std::string Url(const std::string& path) { return _server.Url(path); }

    // A reply of the shared client, read on this thread.
    HttpResponseMessage Fetch(const std::string& path)
    {
        return HttpClientInstance::Instance()->GetHttpClient()->Send({ .url = Url(path) }, {});
    }

    // Members are destroyed in reverse order, so the server goes first and the flag and counter
    // that its handlers use outlive it. Keep _server last.
    std::atomic<bool> _released { false };
    std::atomic<int> _hangs { 0 };
    testing_support::TempFolder _folder;
    engine::LogCapture _log;
    net_test::LocalServer<> _server;
};

}

TEST_F(HttpClientUtilTest, TextRequestsAnswerTheBodyOnSuccessAndNothingOtherwise)
{
    enum class Kind { Get, Put, Post };
    struct Case {
        Kind kind;
        std::string path;
        Text expected;
        std::string log; // "{url}" stands for the request's address
    };
    // An empty body still arrives as an empty string, although its log line says null; only a
    // failed status gives no value. The content type in the echo cases is not among the headers
    // passed here, so the helper itself has to supply it.
    const Case cases[] = {
        { Kind::Get, "/text", "hello", "[CString] {url} success" },
        { Kind::Get, "/empty", "", "[CString] {url} is null!" },
        { Kind::Get, "/missing", std::nullopt, "[CString] {url} fail, error code:404\nerror msg:not here!" },
        { Kind::Put, "/echo", "PUT application/json; charset=utf-8 abc {\"n\":1}", "[Put] {url} success" },
        { Kind::Post, "/echo", "POST application/json; charset=utf-8 abc {\"n\":1}", "[Post] {url} success" },
        { Kind::Post, "/missing", std::nullopt, "[Post] {url} fail, error code:404\nerror msg:not here!" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        _log.Clear();
        const auto url = Url(test.path);
        Handover<Text> answer;
        // Starts as true so that the check below fails unless the callback really ran on another
        // thread.
        std::atomic<bool> onCallerThread { true };
        const auto caller = std::this_thread::get_id();
        auto finish = [&](Text text) {
            // Stored before the answer is set, because Set() is what wakes the test; in the other
            // order the test could read the old flag.
            onCallerThread = std::this_thread::get_id() == caller;
            answer.Set(std::move(text));
        };
        const std::map<std::string, std::string> headers { { "X-Token", "abc" } };
        if (test.kind == Kind::Get)
            HttpClientUtil::CString(url, {}, finish);
        else if (test.kind == Kind::Put)
            HttpClientUtil::Put(url, headers, "{\"n\":1}", {}, finish);
        else
            HttpClientUtil::Post(url, headers, "{\"n\":1}", {}, finish);
        EXPECT_EQ(answer.Wait(), test.expected);
        EXPECT_FALSE(onCallerThread);
        auto log = test.log;
        log.replace(log.find("{url}"), 5, url);
        // Read right after the answer, so both log lines have to be written before the callback is
        // invoked.
        EXPECT_TRUE(_log.Contains(log)) << _log.Text();
        EXPECT_TRUE(_log.Contains("[Vireo-HttpClientUtil] finish invoke thread id:")) << _log.Text();
    }
}

TEST_F(HttpClientUtilTest, UnreachableServerAnswersNothing)
{
    std::string url;
    {
        // Starting a real server yields a valid address, and leaving the block stops it, so
        // nothing is listening there when the request is made.
        net_test::LocalServer<> gone;
        gone.Start();
        url = gone.Url("/text");
    }
    Handover<Text> answer;
    HttpClientUtil::CString(url, {}, [&](Text text) { answer.Set(std::move(text)); });
    EXPECT_EQ(answer.Wait(), std::nullopt);
    // No reply means no HTTP status, hence the code 0.
    EXPECT_TRUE(_log.Contains("[CString] " + url + " fail, error code:0")) << _log.Text();
}

TEST_F(HttpClientUtilTest, ANewRequestCancelsThePendingOneAsTimedOutWhileTheCallersTokenCountsAsCancel)
{
    Handover<Text> first;
    HttpClientUtil::CString(Url("/hang"), {}, [&](Text text) { first.Set(std::move(text)); });
    // Without this wait the second request could start before the first has reached the server,
    // and the test would not show a running request being displaced.
    WaitForHangs(1);
    Handover<Text> second;
    HttpClientUtil::CString(Url("/text"), {}, [&](Text text) { second.Set(std::move(text)); });
    EXPECT_EQ(first.Wait(), std::nullopt);
    EXPECT_EQ(second.Wait(), "hello");
    EXPECT_TRUE(_log.Contains("[Curl] cancel by timeout, thread id:")) << _log.Text();
    // Has to be checked before the second half of the test, which produces such a message on
    // purpose.
    EXPECT_FALSE(_log.Contains("cancel by token"));

    CancellationTokenSource source;
    Handover<Text> cancelled;
    HttpClientUtil::Post(Url("/hang"), {}, "{}", source.Token(), [&](Text text) { cancelled.Set(std::move(text)); });
    // The first request already counted as 1, so the second held one brings the total to 2.
    WaitForHangs(2);
    source.Cancel();
    EXPECT_EQ(cancelled.Wait(), std::nullopt);
    EXPECT_TRUE(_log.Contains("[Post] cancel by token, thread id:")) << _log.Text();
}

TEST_F(HttpClientUtilTest, DownloadsAppearOnlyWhenCompleteAndResumeFromTheTemporaryFile)
{
    const auto target = _folder.Path() / "sub" / "picture.bin";
    const auto temp = fs::path(target.string() + ".temp");

    // A fresh download, into a folder that does not exist yet.
    {
        DownloadRecord record;
        HttpClientUtil::DownloadFile(Url("/file"), target.string(), FileMode::Create, {}, record.Progress(),
            record.Action("success"), record.Action("failed"), record.Action("cancel"), record.Finish());
        EXPECT_TRUE(record.finish.Wait());
        EXPECT_EQ(record.actions, std::vector<std::string> { "success" });
        EXPECT_EQ(record.progress.front(), std::make_tuple(std::int64_t { 0 }, std::int64_t { 3000 }, 0.0f));
        EXPECT_EQ(record.progress.back(), std::make_tuple(std::int64_t { 3000 }, std::int64_t { 3000 }, 1.0f));
        EXPECT_EQ(ReadFile(target), kFile);
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_TRUE(_log.Contains("[DownloadFile] " + Url("/file") + " to " + temp.string() + " success"));
    }
    // An earlier attempt left the first 1000 bytes: only the rest is written.
    {
        fs::remove(target);
        // The leftover sits under the temporary name with the target removed, so the complete file
        // at the end can only come from finishing this one.
        WriteFile(temp, kFile.substr(0, 1000));
        DownloadRecord record;
        HttpClientUtil::DownloadFile(Url("/file"), target.string(), FileMode::Append, {}, record.Progress(),
            record.Action("success"), record.Action("failed"), record.Action("cancel"), record.Finish());
        EXPECT_TRUE(record.finish.Wait());
        // The first report already includes the bytes on disk: 1000 of 3000, a ratio of about
        // 0.3333.
        const auto& [done, total, ratio] = record.progress.front();
        EXPECT_EQ(done, 1000);
        EXPECT_EQ(total, 3000);
        EXPECT_NEAR(ratio, 1.0f / 3, 1e-4);
        EXPECT_EQ(ReadFile(target), kFile);
    }
    // A reply without a length is read to its end.
    {
        DownloadRecord record;
        HttpClientUtil::DownloadFile(Url("/chunked"), target.string(), FileMode::Create, {}, record.Progress(),
            record.Action("success"), record.Action("failed"), record.Action("cancel"), record.Finish());
        EXPECT_TRUE(record.finish.Wait());
        // With no length known, the largest 32-bit signed value stands in as the total, so the
        // ratio stays close to zero even at the end: 3000 / 2147483647 is about 0.0000014.
        EXPECT_EQ(std::get<1>(record.progress.back()), 2147483647);
        EXPECT_LT(std::get<2>(record.progress.back()), 0.001f);
        EXPECT_EQ(ReadFile(target), kFile);
        EXPECT_TRUE(_log.Contains("content length is zone"));
    }
}

TEST_F(HttpClientUtilTest, FailedOrCancelledDownloadsLeaveThePreviousFileAlone)
{
    const auto target = _folder.Path() / "picture.bin";
    const auto temp = fs::path(target.string() + ".temp");
    struct Case {
        std::string path;
        bool cancelByToken; // otherwise a new request cancels it
        std::string action;
        std::string log;
    };
    // A drop in the middle of the body counts as failed, not as complete. The two /stall cases
    // differ only in who cancels: the caller's own token reports "cancel", while being displaced
    // by another request reports "failed".
    const Case cases[] = {
        { "/error", false, "failed", "" },
        { "/cut", false, "failed", "body broken off" },
        { "/stall", true, "cancel", "[DownloadAsFileAsync] cancel by token" },
        { "/stall", false, "failed", "[DownloadAsFileAsync] cancel by timeout" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path + test.log);
        _log.Clear();
        // Reset in each round so that WaitForHangs(1) waits for this round's request. An earlier
        // stalled handler may still be blocked, but it has done its counting and does not add to
        // it again.
        _hangs = 0;
        WriteFile(target, "old");
        fs::remove(temp);
        CancellationTokenSource source;
        DownloadRecord record;
        HttpClientUtil::DownloadFile(Url(test.path), target.string(), FileMode::Create, source.Token(),
            record.Progress(), record.Action("success"), record.Action("failed"), record.Action("cancel"),
            record.Finish());
        if (test.path == "/stall") {
            WaitForHangs(1);
            if (test.cancelByToken) {
                source.Cancel();
            } else {
                // Any request through the shared client will do here; waiting for its answer also
                // keeps the captured variable alive until the callback has run.
                Handover<Text> other;
                HttpClientUtil::CString(Url("/text"), {}, [&](Text text) { other.Set(std::move(text)); });
                EXPECT_EQ(other.Wait(), "hello");
            }
        }
        EXPECT_FALSE(record.finish.Wait());
        EXPECT_EQ(record.actions, std::vector<std::string> { test.action });
        EXPECT_EQ(ReadFile(target), "old");
        EXPECT_TRUE(test.log.empty() || _log.Contains(test.log)) << _log.Text();
    }
}

TEST_F(HttpClientUtilTest, ContentThatCannotBeWrittenIsRefused)
{
    const auto path = (_folder.Path() / "out.bin").string();
    struct Case {
        bool withContent;
        std::string fileName;
        FileMode mode;
        std::string log;
    };
    // Each row breaks one condition and keeps the other arguments usable, so the log line shows
    // which check refused it. FileMode::Open appears in the message as its number, 3.
    const Case cases[] = {
        { false, path, FileMode::Create, "[DownloadAsFileAsync] HttpContent is null" },
        { true, "", FileMode::Create, "[DownloadAsFileAsync] filename is null" },
        { true, path, FileMode::Open, "[DownloadAsFileAsync] not support file mode 3" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.log);
        auto response = test.withContent ? Fetch("/file") : HttpResponseMessage {};
        DownloadRecord record;
        HttpContentExtension::DownloadAsFileAsync(response.content, test.fileName, test.mode, {}, record.Progress(),
            record.Action("success"), record.Action("failed"), record.Action("cancel"), record.Finish());
        EXPECT_FALSE(record.finish.Wait());
        EXPECT_EQ(record.actions, std::vector<std::string> { "failed" });
        // A refusal comes before any work: no progress is reported and no file is created, yet
        // failed and finish are still called, so a caller waiting for the end is not left hanging.
        EXPECT_TRUE(record.progress.empty());
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(_log.Contains(test.log)) << _log.Text();
    }

    Handover<Text> text;
    HttpContentExtension::CString(nullptr, {}, [&](Text value) { text.Set(std::move(value)); });
    EXPECT_EQ(text.Wait(), std::nullopt);
    EXPECT_TRUE(_log.Contains("[CString] HttpContent is null"));
}

TEST_F(HttpClientUtilTest, AppendingToAFileLongerThanTheBodyStartsItOver)
{
    const auto path = _folder.Path() / "out.bin";
    // Written to the given name itself, since this function is handed the file to append to and
    // adds no ".temp". The 5000 bytes begin with the same 3000 as the body, so a leftover tail
    // would show up as a difference in length.
    WriteFile(path, Pattern(5000));
    DownloadRecord record;
    HttpContentExtension::DownloadAsFileAsync(Fetch("/file").content, path.string(), FileMode::Append, {},
        record.Progress(), record.Action("success"), record.Action("failed"), record.Action("cancel"), record.Finish());
    EXPECT_TRUE(record.finish.Wait());
    // Starting over is first reported as 0 of 0 with a ratio of 0, before the real total appears.
    EXPECT_EQ(record.progress.front(), std::make_tuple(std::int64_t { 0 }, std::int64_t { 0 }, 0.0f));
    EXPECT_EQ(ReadFile(path), kFile);
    EXPECT_TRUE(_log.Contains("content length less than original file, auto rewrite file"));
}

TEST_F(HttpClientUtilTest, DownloadJobReplacesItsTargetOnlyOnSuccess)
{
    const auto target = (_folder.Path() / "job.bin").string();
    struct Case {
        std::string path;
        bool cancel;
        bool ok;
        std::string action;
        std::string contentAfter;
    };
    const Case cases[] = {
        { "/file", false, true, "success", kFile },
        { "/error", false, false, "failed", "old" },
        { "/stall", true, false, "cancel", "old" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path);
        _hangs = 0;
        // Each round starts from the same old content, so the successful first case cannot hide a
        // failed one that touches the target.
        WriteFile(target, "old");
        DownloadRecord record;
        auto job = HttpClientDownload::Create(Url(test.path), target, FileMode::Create, record.Progress(),
            record.Action("success"), record.Action("failed"), record.Action("cancel"), record.Finish());
        EXPECT_EQ(job->GetTempFileName(), target + ".temp");
        // Create() only prepares the job, which is why the temporary name can be checked first;
        // the transfer begins here.
        job->Execute();
        if (test.cancel) {
            WaitForHangs(1);
            job->Cancel();
        }
        EXPECT_EQ(record.finish.Wait(), test.ok);
        EXPECT_EQ(record.actions, std::vector<std::string> { test.action });
        EXPECT_EQ(ReadFile(target), test.contentAfter);
        // Outcome and end are reported once per job, also when it is cancelled in mid-transfer.
        EXPECT_EQ(record.finish.Count(), 1u);
    }
    EXPECT_FALSE(_log.Contains("auto retry"));
}

TEST_F(HttpClientUtilTest, TextJobAnswersAndCanBeCancelled)
{
    Handover<Text> answer;
    // The returned job is not kept, so the running request has to manage without the caller
    // holding on to it.
    HttpClientCurl::Create(Url("/text"), [&](Text text) { answer.Set(std::move(text)); })->Execute();
    EXPECT_EQ(answer.Wait(), "hello");

    Handover<Text> cancelled;
    auto job = HttpClientCurl::Create(Url("/hang"), [&](Text text) { cancelled.Set(std::move(text)); });
    job->Cancel(); // before Execute: nothing to cancel yet
    job->Execute();
    // Reaching the server shows that the early Cancel() did not stop the later Execute(). It also
    // makes sure that the next Cancel() meets a running request.
    WaitForHangs(1);
    job->Cancel();
    EXPECT_EQ(cancelled.Wait(), std::nullopt);
    EXPECT_TRUE(_log.Contains("[Curl] cancel by token"));
}

TEST_F(HttpClientUtilTest, ACompleteDownloadThatCannotTakeItsPlaceIsAFailure)
{
    // A folder in the target's place cannot be replaced by the file.
    const auto target = _folder.Path() / "taken";
    // The inner folder keeps the target from being empty, so it cannot be dropped to make room for
    // the file.
    fs::create_directories(target / "inside");
    // Both routes download the whole body and fail only at the final rename, so they have to
    // report failed although every byte arrived.
    for (const bool job : { false, true }) {
        SCOPED_TRACE(job);
        DownloadRecord record;
        if (job) {
            HttpClientDownload::Create(Url("/file"), target.string(), FileMode::Create, record.Progress(),
                record.Action("success"), record.Action("failed"), record.Action("cancel"), record.Finish())
                ->Execute();
        } else {
            HttpClientUtil::DownloadFile(Url("/file"), target.string(), FileMode::Create, {}, record.Progress(),
                record.Action("success"), record.Action("failed"), record.Action("cancel"), record.Finish());
        }
        EXPECT_FALSE(record.finish.Wait());
        EXPECT_EQ(record.actions, std::vector<std::string> { "failed" });
        EXPECT_TRUE(fs::is_directory(target));
        EXPECT_TRUE(_log.Contains("cannot rename")) << _log.Text();
    }
}
