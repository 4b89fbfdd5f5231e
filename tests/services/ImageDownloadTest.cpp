/*
 * Runs ImageDownload from a picture id to an unpacked picture folder: it asks the API for the
 * package list, downloads the archives, unpacks them under Images and reports one result. A local
 * server process offers good and damaged archives built by the fixture, with one catalogue id per
 * case. Tests either call Fetch, which steps the engine until a result arrives, or call Start and
 * then step and cancel by hand. Callbacks append to a shared Outcome, so missing and repeated
 * reports both show up. The last test needs no server and checks how archive paths are derived
 * from URLs.
 */
#include "services/ImageDownload.h"

#include "picturefiles/ColorFileLocalStorage.h"
#include "picturefiles/ImageBean.h"
#include "picturefiles/ImageType.h"
#include "services/APIManager.h"
#include "services/HttpWebRequestDownload.h"
#include "tests/services/ArchiveFixture.h"
#include "tests/services/ContentReplyFixture.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestFiles.h"
#include "tools/picture-maker/PictureMaker.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <thread>

using content_reply_fixture::kKeys;
using Logic::ColorLib::ColorFileLocalStorage;
using Logic::ColorLib::ImageBean;
using Logic::ColorLib::ImageType;
using Logic::ColorLib::Base::ImageDownload;
using Logic::Scripts::API::APIManager;
using nlohmann::json;
using testing_support::ContentServerProcess;
using testing_support::TempFolder;

using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// Every file under `folder`, relative to it.
std::vector<std::string> FilesUnder(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory())
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    // Directory iteration has no fixed order, so the names are sorted to give the same list each
    // time.
    std::sort(files.begin(), files.end());
    return files;
}

// Packs the tiny picture's files under a single top folder named `top`. A non-zero noiseBytes adds
// a random, hardly compressible entry ahead of them, which makes the download long enough to
// interrupt.
std::string PictureArchive(const std::string& top, const std::string& password, size_t noiseBytes = 0)
{
    TempFolder folder;
    picture_maker::MakePicture(picture_maker::TinyFixture(), folder.Path());
    std::vector<archive_fixture::Entry> entries;
    if (noiseBytes > 0) {
        std::string noise(noiseBytes, '\0');
        std::mt19937 random(11);
        for (char& byte : noise)
            byte = static_cast<char>(random());
        entries.push_back({ top + "/noise.bin", noise });
    }
    for (const auto& file : std::filesystem::directory_iterator(folder.Path()))
        entries.push_back({ top + "/" + file.path().filename().string(), ReadFile(file.path()) });
    return archive_fixture::MakeArchive(entries, password);
}

}

class ImageDownloadTest : public testing_support::EngineFixture {
protected:
    ImageDownloadTest()
    {
        std::string password = kKeys["decryptZip"];
        std::string good = PictureArchive("pic5", password);
        WriteFile(_root.Path() / "archives/pic5.zip", good);
        // The top folder has the same name as picture id 6, so unpacking meets the folder that
        // also holds the player's saves.
        WriteFile(_root.Path() / "archives/6.zip", PictureArchive("6", password));
        WriteFile(_root.Path() / "archives/wrongpass.zip", PictureArchive("wrongpass", "other"));
        // A zip keeps its central directory at the end, so the first half alone has lost its list
        // of entries.
        WriteFile(_root.Path() / "archives/cut.zip", good.substr(0, good.size() / 2));
        // Unpacked under Images, the second entry would climb out of "slip" and then out of
        // Images, and land as outside.txt in the data folder.
        WriteFile(_root.Path() / "archives/slip.zip",
            archive_fixture::MakeArchive({ { "slip/plan.txt", "x" }, { "slip/../../outside.txt", "x" } }, password));
        WriteFile(_root.Path() / "archives/part1.zip", PictureArchive("part1", password));
        WriteFile(_root.Path() / "archives/big.zip", PictureArchive("big", password, 400000));
        // Picture 11 is the one with two packages, and picture 12 names a URL that does not end in
        // ".zip".
        WriteFile(_root.Path() / "catalogue.json", R"({"pictures": [
            {"id": "5", "zip": "pic5.zip"}, {"id": "6", "zip": "6.zip"},
            {"id": "7", "zip": "wrongpass.zip"}, {"id": "8", "zip": "cut.zip"}, {"id": "9", "zip": "slip.zip"},
            {"id": "10", "zip": "missing.zip"}, {"id": "11", "packages": ["part1.zip", "pic5.zip"]},
            {"id": "12", "zip": "notazip"}, {"id": "13", "zip": "big.zip"}]})");
        _server = std::make_unique<ContentServerProcess>(
            _root.Path(), testing_support::WriteServerSettings(_settingsFolder.Path(), kKeys));
        _api = std::make_unique<APIManager>(
            APIManager::Endpoints { _server->BaseUrl(), "", "", "", "api/paint/{0}", "", "", "" },
            Logic::Scripts::API::WebRequest::Settings { false, kKeys["decryptAes"] },
            Logic::Scripts::API::HttpCache(DataPath() / "caches"));
        _images = std::make_unique<ImageDownload>(
            *_api, Logic::ColorLib::Base::DownloadConfig { Pictures(), kKeys["decryptZip"], &_downloader });
    }

    std::filesystem::path Pictures() const { return DataPath() / "Images"; }


    // Results are kept as a list, not a single flag, so that a second report for the same fetch
    // can be noticed.
    struct Outcome {
        std::vector<bool> results;
        std::vector<float> progress;
    };

    std::shared_ptr<Outcome> Start(const std::string& id)
    {
        auto outcome = std::make_shared<Outcome>();
        _images->DoLoadPaintInfo(
            id, [outcome](bool result) { outcome->results.push_back(result); },
            [outcome](float value) { outcome->progress.push_back(value); });
        return outcome;
    }

    // Waits for the first result and then steps on, so comparing the results with a one-element
    // list also proves that no duplicate came. If no result comes, the expectation fails and the
    // list stays empty.
    std::shared_ptr<Outcome> Fetch(const std::string& id)
    {
        auto outcome = Start(id);
        EXPECT_TRUE(StepUntil([&] { return !outcome->results.empty(); }));
        Step(30); // a second report would come now
        return outcome;
    }

    // Builds a new storage and bean for each call, so nothing these objects hold from an earlier
    // check can affect the answer.
    bool LooksComplete(const std::string& id) const
    {
        ColorFileLocalStorage storage(Pictures());
        return ImageBean(id, 0, ImageType::Normal, storage).CheckImageBean();
    }

    TempFolder _root;
    TempFolder _settingsFolder;
    std::unique_ptr<ContentServerProcess> _server;
    // The downloader and the API are declared before _images, which is handed both, so they are
    // destroyed after it.
    BaseFramework::HttpWebRequestDownload _downloader;
    std::unique_ptr<APIManager> _api;
    std::unique_ptr<ImageDownload> _images;
};

TEST_F(ImageDownloadTest, DownloadsUnpacksAndCompletesAPicture)
{
    auto outcome = Fetch("5");
    EXPECT_EQ(outcome->results, std::vector<bool> { true });
    EXPECT_TRUE(LooksComplete("5"));
    ASSERT_FALSE(outcome->progress.empty());
    EXPECT_TRUE(std::is_sorted(outcome->progress.begin(), outcome->progress.end()));
    // Progress ends at 1.1 and not at 1.0, so a caller must not treat 1.0 as the upper limit.
    EXPECT_FLOAT_EQ(outcome->progress.back(), 1.1f);
    EXPECT_TRUE(std::filesystem::exists(Pictures() / "pic5.zip")) << "the archive stays for later fetches";
    // The rfind call with position 0 tests for a prefix. A temp file or an unpacking folder such
    // as "pic5/" would match neither condition.
    for (const auto& file : FilesUnder(Pictures()))
        EXPECT_TRUE(file == "pic5.zip" || file.rfind("5/", 0) == 0) << file << " is left over";

    // Only the unpacked folder goes and pic5.zip stays, so the second fetch has to unpack the kept
    // archive again. It may still ask the server for the package list.
    std::filesystem::remove_all(Pictures() / "5");
    _server->ClearRequests();
    EXPECT_EQ(Fetch("5")->results, std::vector<bool> { true });
    EXPECT_TRUE(LooksComplete("5"));
    for (const auto& request : _server->Requests())
        EXPECT_NE(request["path"], "/zip/pic5.zip") << "the kept archive answers without a download";
}

TEST_F(ImageDownloadTest, BadArchivesFailCleanly)
{
    struct Case {
        const char* id;
        const char* what;
    };
    const Case cases[] = {
        { "7", "wrong password" },
        { "8", "truncated archive" },
        { "9", "entry leaving the folder" },
        { "10", "archive missing on the server" },
        { "12", "URL naming no archive" },
    };
    // The cases share one Images folder, so whatever an earlier case leaves behind is also seen by
    // the later checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fetch(c.id)->results, std::vector<bool> { false });
        EXPECT_FALSE(LooksComplete(c.id));
        EXPECT_FALSE(std::filesystem::exists(DataPath() / "outside.txt"));
        EXPECT_FALSE(std::filesystem::exists(Pictures().parent_path().parent_path() / "outside.txt"));
        // Images may not exist when nothing was downloaded, and the directory iterator throws on a
        // missing folder.
        if (std::filesystem::exists(Pictures())) {
            for (const auto& file : FilesUnder(Pictures()))
                EXPECT_TRUE(file.ends_with(".temp")) << file << " is left over";
        }
    }
}

TEST_F(ImageDownloadTest, AnArchiveNamedAfterThePictureKeepsItsSaves)
{
    // The save is planted before the fetch; an unpack step that replaced the whole folder "6"
    // instead of adding to it would lose this file.
    WriteFile(Pictures() / "6/edit", "saved progress");
    EXPECT_EQ(Fetch("6")->results, std::vector<bool> { true });
    EXPECT_TRUE(LooksComplete("6"));
    EXPECT_EQ(ReadFile(Pictures() / "6/edit"), "saved progress");
}

TEST_F(ImageDownloadTest, ReportsOneResultForAPictureOfSeveralPackages)
{
    // Two archives are fetched for this id, yet only one result may be reported, after both are in
    // place.
    EXPECT_EQ(Fetch("11")->results, std::vector<bool> { true });
    EXPECT_TRUE(LooksComplete("11"));
}

TEST_F(ImageDownloadTest, ACancelledFetchReportsNothingAndResumesLater)
{
    _server->SetFaults({ { "blockDelayMs", 40 } });
    auto outcome = Start("13");
    // Cancelling only after the first progress report means the archive transfer itself is
    // interrupted, not the package-list request.
    ASSERT_TRUE(StepUntil([&] { return !outcome->progress.empty(); }));
    _images->CancelDownload();
    Step(60);
    // Real time has to pass as well as engine steps: the sleep lets the transfer wind down, and
    // the steps after it would deliver any late callback.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Step(30);
    EXPECT_TRUE(outcome->results.empty()) << "a cancelled fetch reports nothing";
    EXPECT_FALSE(LooksComplete("13"));
    EXPECT_TRUE(std::filesystem::exists(Pictures() / "big.zip.temp")) << "kept for resuming";

    _server->SetFaults(json::object());
    _server->ClearRequests();
    EXPECT_EQ(Fetch("13")->results, std::vector<bool> { true });
    EXPECT_TRUE(LooksComplete("13"));
    // One request with a Range header is enough to show that the new fetch continued from
    // big.zip.temp.
    bool resumed = false;
    for (const auto& request : _server->Requests())
        resumed = resumed || request["headers"].contains("Range");
    EXPECT_TRUE(resumed);
}

TEST_F(ImageDownloadTest, APackageListArrivingAfterACancelStartsNothing)
{
    _server->SetFaults({ { "delayMs", 300 } });
    auto outcome = Start("5");
    _images->CancelDownload();
    // The sleep outlasts the 300 ms delay, so the list reply has had time to arrive before the
    // steps that would process it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Step(60);
    EXPECT_TRUE(outcome->results.empty());
    for (const auto& request : _server->Requests())
        EXPECT_NE(request["path"], "/zip/pic5.zip");
}

// Cancelling stops the picture's own package-list request and no other: the home's requests
// (lists, thumbnails) running beside it still answer.
TEST_F(ImageDownloadTest, CancellingAbortsThePackageListRequestAndLeavesOtherRequests)
{
    _server->SetFaults({ { "delayMs", 300 } });
    auto outcome = Start("5");
    // Live requests are keyed by the hash of their full URL, with the picture id put in place of
    // "{0}", so the test can work out the key itself.
    const int paintInfoKey = Logic::Scripts::API::HttpCache::GetHashCode(_server->BaseUrl() + "api/paint/5");
    // The outer optional tells whether the callback ran; the inner one is its result, which may be
    // empty if the request failed.
    std::optional<std::optional<std::string>> other;
    const int otherKey = _api->QueryCategoryList([&](std::optional<std::string> result) { other = result; });
    auto& requests = _api->GetWebRequest();
    // Both requests must be live before the cancel, or finding the first one gone afterwards would
    // prove nothing.
    ASSERT_TRUE(requests.HasLiveRequest(paintInfoKey));
    ASSERT_TRUE(requests.HasLiveRequest(otherKey));
    _images->CancelDownload();
    EXPECT_FALSE(requests.HasLiveRequest(paintInfoKey));
    EXPECT_TRUE(requests.HasLiveRequest(otherKey));
    ASSERT_TRUE(StepUntil([&] { return other.has_value(); }));
    Step(30);
    EXPECT_TRUE(outcome->results.empty());
}

// The query and fragment are dropped first, then the last path segment must be a name followed by
// ".zip" in any letter case; anything else gives an empty path. For "a.zip.zip?sig=1/x.zip#f" the
// segment is "a.zip.zip", and the unpacked folder loses just one ending and becomes "a.zip".
TEST(DownloadTaskPathTest, NamesTheArchiveAfterTheUrlPathsLastSegmentOnly)
{
    // The folder itself contains ".zip" inside "com.x.zipcolor", so removing the first match in
    // the full path, not the ending, would damage it. The package list and the downloader are left
    // empty because deriving a path uses neither.
    Logic::ColorLib::Base::DownloadTask task({}, { "/data/com.x.zipcolor/Images", "", nullptr });
    struct Case {
        const char* url;
        const char* archive;
        const char* unpacked;
    };
    const Case cases[] = {
        { "http://h/z/abc.zip", "/data/com.x.zipcolor/Images/abc.zip", "/data/com.x.zipcolor/Images/abc" },
        { "http://h/z/ABC.ZIP", "/data/com.x.zipcolor/Images/ABC.ZIP", "/data/com.x.zipcolor/Images/ABC" },
        { "http://h/z/a.zip.zip?sig=1/x.zip#f", "/data/com.x.zipcolor/Images/a.zip.zip",
            "/data/com.x.zipcolor/Images/a.zip" },
        { "http://h/z/", "", "" },
        { "http://h/z/.zip", "", "" },
        { "http://h/z/archive", "", "" },
        { "http://h", "", "" },
        { "http://h/z/..", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(task.GetFilePathFormUrl(c.url, false), c.archive);
        EXPECT_EQ(task.GetFilePathFormUrl(c.url, true), c.unpacked);
    }
}
