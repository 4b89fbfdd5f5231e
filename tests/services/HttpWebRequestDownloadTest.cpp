/*
 * Downloads one archive from a local content server through HttpWebRequestDownload and checks the
 * bytes on disk, the progress reports and the Range headers the server received. The fixture first
 * fetches the archive itself to have reference bytes. Its tests then plant files or set server
 * faults and call Run, which starts a download and blocks until the finish callback. Unfinished
 * bodies sit in a ".temp" file beside the target, and that file is what a later run resumes from.
 * Faults and the request log live in the server, so they carry over from one Run to the next
 * within a test.
 */
#include "services/HttpWebRequestDownload.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestFiles.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <random>
#include <sstream>

using BaseFramework::DownloadItem;
using BaseFramework::FileMode;
using BaseFramework::HttpWebRequestDownload;
using nlohmann::json;
using testing_support::ContentServerProcess;
using testing_support::TempFolder;

using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

const json kKeys = { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "pw" },
    { "decryptAesIdConfig", "0123456789abcdef" }, { "quellBiSecretAndroid", "0123456789abcdef" } };

// Progress tuples hold the bytes so far, the total and the fraction done; the total is 0 when the
// reply gives no length.
struct Outcome {
    bool success = false;
    std::vector<std::tuple<std::int64_t, std::int64_t, float>> progress;
};

// One picture whose archive is large enough to be cut mid-body, served on a free port.
class HttpWebRequestDownloadTest : public ::testing::Test {
protected:
    HttpWebRequestDownloadTest()
    {
        WriteFile(_root.Path() / "catalogue.json", R"({"pictures": [{"id": "5"}]})");
        // Random bytes hardly compress, so the archive stays near 300000 bytes and a cut at 100000
        // falls inside the body. The fixed seed gives the same picture on each run.
        std::string noise(300000, '\0');
        std::mt19937 random(3);
        for (char& byte : noise)
            byte = static_cast<char>(random());
        WriteFile(_root.Path() / "pictures/5/region.png", noise);
        _server = std::make_unique<ContentServerProcess>(
            _root.Path(), testing_support::WriteServerSettings(_settings.Path(), kKeys));
        httplib::Client client("127.0.0.1", _server->Port());
        // These are the reference bytes for the comparisons. The log is cleared afterwards so that
        // this request does not show up in RangesAsked.
        _archive = client.Get("/zip/pic5.zip")->body;
        _server->ClearRequests();
    }

    std::string Url() const { return _server->BaseUrl() + "zip/pic5.zip"; }
    std::filesystem::path Target() const { return _data.Path() / "Images/pic5.zip"; }
    std::filesystem::path Temp() const { return _data.Path() / "Images/pic5.zip.temp"; }

    // The callbacks share ownership of the outcome and the promises, so a report that comes after
    // a timed-out wait still finds live memory.
    Outcome Run(FileMode mode = FileMode::Append, bool stopAfterStart = false)
    {
        auto outcome = std::make_shared<Outcome>();
        auto done = std::make_shared<std::promise<void>>();
        auto started = std::make_shared<std::promise<void>>();
        auto item = DownloadItem::Create(
            Url(), Target().string(), mode,
            [outcome, started](std::int64_t a, std::int64_t b, float f) {
                // A promise may be fulfilled only once and throws the second time, so just the
                // first report, seen while the list is still empty, sets it.
                if (outcome->progress.empty())
                    started->set_value();
                outcome->progress.emplace_back(a, b, f);
            },
            [outcome, done](bool success) {
                // The result is written before the promise is fulfilled, because the waiting
                // thread reads it as soon as the future is ready.
                outcome->success = success;
                done->set_value();
            });
        _downloader.Download(item);
        // Waiting for the first progress report makes the stop hit a download that is under way,
        // not one that has yet to begin.
        if (stopAfterStart) {
            started->get_future().wait_for(std::chrono::seconds(10));
            _downloader.StopCurrentDownload();
        }
        EXPECT_EQ(done->get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
        return *outcome;
    }

    // Gives one entry per logged request, in order, with "-" for a request that carried no Range
    // header.
    std::vector<std::string> RangesAsked() const
    {
        std::vector<std::string> ranges;
        for (const auto& request : _server->Requests())
            ranges.push_back(request["headers"].value("Range", std::string("-")));
        return ranges;
    }

    // Members are destroyed in reverse order: the downloader goes first, then the server, and the
    // folders they work in last.
    TempFolder _root;
    TempFolder _settings;
    TempFolder _data;
    std::unique_ptr<ContentServerProcess> _server;
    std::string _archive;
    HttpWebRequestDownload _downloader;
};

}

TEST_F(HttpWebRequestDownloadTest, DownloadsIntoPlaceWithRisingProgress)
{
    Outcome outcome = Run();
    ASSERT_TRUE(outcome.success);
    EXPECT_EQ(ReadFile(Target()), _archive);
    EXPECT_FALSE(std::filesystem::exists(Temp()));
    ASSERT_FALSE(outcome.progress.empty());
    auto size = static_cast<std::int64_t>(_archive.size());
    EXPECT_EQ(outcome.progress.front(), std::make_tuple(std::int64_t { 0 }, size, 0.0f));
    EXPECT_EQ(outcome.progress.back(), std::make_tuple(size, size, 1.0f));
    for (size_t i = 1; i < outcome.progress.size(); ++i)
        EXPECT_GE(std::get<0>(outcome.progress[i]), std::get<0>(outcome.progress[i - 1]));
}

TEST_F(HttpWebRequestDownloadTest, ResumesACutDownloadFromItsTempFile)
{
    _server->SetFaults({ { "dropAfterBytes", 100000 } });
    EXPECT_FALSE(Run().success);
    EXPECT_FALSE(std::filesystem::exists(Target())) << "a cut body never lands in place";
    // The kept size is read from disk, not taken to be 100000, because it is the exact offset the
    // next request has to ask for.
    auto kept = std::filesystem::file_size(Temp());
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, _archive.size());

    _server->SetFaults(json::object());
    Outcome outcome = Run();
    ASSERT_TRUE(outcome.success);
    EXPECT_EQ(ReadFile(Target()), _archive);
    // Offsets count from zero, so with 90000 bytes kept the first missing byte is number 90000 and
    // the header reads "bytes=90000-".
    EXPECT_EQ(RangesAsked(), (std::vector<std::string> { "-", "bytes=" + std::to_string(kept) + "-" }));
    EXPECT_EQ(std::get<0>(outcome.progress.front()), static_cast<std::int64_t>(kept));
}

TEST_F(HttpWebRequestDownloadTest, RestartsWhenTheServerIgnoresTheRange)
{
    // The planted temp file makes the downloader ask for a range from byte 1000, but the server
    // sends the whole body; appending that would leave 1000 stray bytes in front.
    WriteFile(Temp(), std::string(1000, 'x'));
    _server->SetFaults({ { "ignoreRange", true } });
    ASSERT_TRUE(Run().success);
    EXPECT_EQ(ReadFile(Target()), _archive) << "the whole body replaces the temp file, not appended to it";
}

TEST_F(HttpWebRequestDownloadTest, DownloadsAfreshWhenTheRangeIsRefused)
{
    // The temp file is five bytes longer than the archive, so the range starts past its end. After
    // the refusal a second request goes out without a Range header.
    WriteFile(Temp(), _archive + "extra");
    ASSERT_TRUE(Run().success);
    EXPECT_EQ(ReadFile(Target()), _archive);
    EXPECT_EQ(RangesAsked(), (std::vector<std::string> { "bytes=" + std::to_string(_archive.size() + 5) + "-", "-" }));
}

TEST_F(HttpWebRequestDownloadTest, AcceptsAReplyWithoutLengthAtTheEndOfItsStream)
{
    _server->SetFaults({ { "noLength", true } });
    Outcome outcome = Run();
    ASSERT_TRUE(outcome.success);
    EXPECT_EQ(ReadFile(Target()), _archive);
    EXPECT_EQ(std::get<1>(outcome.progress.back()), 0) << "the total stays unknown";
}

TEST_F(HttpWebRequestDownloadTest, AnswersAnExistingFileWithoutARequest)
{
    // The text is 12 bytes long, hence the single report of 12 of 12. In Append mode a file at the
    // target counts as finished, whatever it contains.
    WriteFile(Target(), "already here");
    Outcome outcome = Run();
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.progress, (std::vector<std::tuple<std::int64_t, std::int64_t, float>> { { 12, 12, 1.0f } }));
    EXPECT_TRUE(_server->Requests().empty());

    ASSERT_TRUE(Run(FileMode::Create).success) << "Create replaces it";
    EXPECT_EQ(ReadFile(Target()), _archive);
}

TEST_F(HttpWebRequestDownloadTest, FailsOnServerErrorsAndStops)
{
    _server->SetFaults({ { "failPrefix", "/zip/" } });
    EXPECT_FALSE(Run().success);
    EXPECT_FALSE(std::filesystem::exists(Target()));

    // The delay stretches the transfer so that the stop arrives before the body is complete.
    _server->SetFaults({ { "blockDelayMs", 50 } });
    EXPECT_FALSE(Run(FileMode::Append, true).success) << "a stopped download finishes with false";
    EXPECT_FALSE(std::filesystem::exists(Target()));
}

TEST_F(HttpWebRequestDownloadTest, RefusesAddressesOtherThanHttpAndHttps)
{
    WriteFile(_root.Path() / "local.zip", _archive);
    for (const std::string& url : { "file://" + (_root.Path() / "local.zip").string(), std::string("ftp://127.0.0.1/a.zip") }) {
        SCOPED_TRACE(url);
        auto done = std::make_shared<std::promise<bool>>();
        auto item = DownloadItem::Create(
            url, Target().string(), FileMode::Create, nullptr, [done](bool success) { done->set_value(success); });
        _downloader.Download(item);
        // The future may be taken after the download has already finished, since a promise keeps
        // its value until it is asked for.
        auto finished = done->get_future();
        ASSERT_EQ(finished.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_FALSE(finished.get());
        EXPECT_FALSE(std::filesystem::exists(Target()));
    }
}

TEST(DownloadItemTest, RefusesModesOtherThanCreateAndAppend)
{
    // A refused mode yields a null item, so callers have to check the result before using it. Null
    // callbacks are accepted.
    EXPECT_EQ(DownloadItem::Create("u", "f", FileMode::Open, nullptr, nullptr), nullptr);
    auto item = DownloadItem::Create("u", "f", FileMode::Create, nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->tempFileName, "f.temp");
    EXPECT_EQ(item->ToString(), "u f ");
}
