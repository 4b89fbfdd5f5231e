/*
 * Opens generated pictures through the shared ColorManager and checks what its three callbacks
 * report when an opening succeeds, fails, is cancelled or is released midway. The fixture steps
 * engine frames on the test thread while workers load, and collects results, toasts and progress
 * for the tests to compare. A picture whose files exist loads from disk; otherwise the request
 * lands in the scripted downloader, and the test plays the network by calling the stored
 * callbacks. Tests wait on a condition, then step some extra frames so that a late or repeated
 * report would show up.
 */
#include "colouring/ColorManager.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "tests/colouring/PictureFixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

using namespace Logic::ColorLib;

namespace {

// Answers only when the test says so.
class ScriptedDownloader : public IPictureDownloader {
public:
    void DoLoadPaintInfo(const std::string& imageId, FinishAction finish, ProgressAction progress) override
    {
        requested.push_back(imageId);
        // Each request overwrites these callbacks, so a test that wants to answer an earlier
        // opening must copy its callback first.
        this->finish = std::move(finish);
        this->progress = std::move(progress);
    }
    void CancelDownload() override { ++cancels; }

    std::vector<std::string> requested;
    FinishAction finish;
    ProgressAction progress;
    int cancels = 0;
};

// Full-size pictures in the game's own pictures folder, since an opening sizes its buffers
// from the picture's kind.
class ColorManagerLoadTest : public colouring_test::PictureFixture {
protected:
    ColorManagerLoadTest()
        : _pictures(ColorFileLocalStorage::Instance().GetBaseFilePath())
    {
        manager->SetPictureDownloader(downloader);
        ColouringHooks::SetToastHandler([this](const std::string& text) { toasts.push_back(text); });
    }
    ~ColorManagerLoadTest() override
    {
        // The release comes first, while the downloader and the toast handler are still in place.
        // The handler captures this fixture, so it must be cleared before the members go.
        manager->OnRelease();
        manager->SetPictureDownloader(nullptr);
        ColouringHooks::SetToastHandler({});
        // With an error code remove_all does not throw on a file system error, which would end the
        // process from inside a destructor. An id listed twice is harmless, since removing a
        // missing folder is no error.
        std::error_code ignored;
        for (const auto& id : _made)
            std::filesystem::remove_all(_pictures / id, ignored);
    }

    void MakeFullPicture(const std::string& id)
    {
        picture_maker::PictureOptions options;
        options.regions = 40;
        options.numbers = 5;
        // Listed before the picture is made, so a half-written folder is cleaned up too.
        _made.push_back(id);
        ASSERT_TRUE(picture_maker::MakePicture(options, _pictures / id));
    }
    void Open(const std::string& id)
    {
        // Listed even when no files exist yet, because a test may create the folder later as its
        // "download".
        _made.push_back(id);
        manager->SetUpColorManager(
            id, 0, 0, [this] { ++finishedPictures; },
            [this](bool success) {
                results.push_back(success);
                EXPECT_TRUE(GetEngine().IsMainThread());
                // The colour layer exists before anyone is told the load is done.
                if (success) {
                    EXPECT_TRUE(manager->ColorFiller->GetEditTexture());
                    EXPECT_EQ(manager->ColorFiller->GetEditPixels().size(), 2048u * 2048u);
                }
            },
            [this](float value) {
                // The tests read this list while a load may still be reporting, so both sides take
                // the lock. The results list has none because its callback is expected on the main
                // thread.
                std::lock_guard lock(_progressLock);
                progress.push_back(value);
            });
    }
    // Steps frames until the condition holds (workers run meanwhile).
    bool StepUntil(const std::function<bool()>& condition, int frames = 3000)
    {
        // The condition is tested before the first frame, so one that already holds costs no step,
        // and it is tested again for the return value, so it must be repeatable. At 3000 frames
        // with a sleep of 1 ms each, giving up takes at least 3 seconds.
        for (int i = 0; i < frames && !condition(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    bool SawProgress(float value)
    {
        std::lock_guard lock(_progressLock);
        // Exact comparison works because the awaited steps are whole numbers such as 70, which a
        // float holds exactly.
        return std::find(progress.begin(), progress.end(), value) != progress.end();
    }
    std::vector<float> Progress()
    {
        std::lock_guard lock(_progressLock);
        // Returns a copy made under the lock, so the caller can compare it while more values
        // arrive.
        return progress;
    }

    ColorManager* manager = ColorManager::Instance();
    std::shared_ptr<ScriptedDownloader> downloader = std::make_shared<ScriptedDownloader>();
    std::vector<bool> results;
    std::vector<std::string> toasts;
    int finishedPictures = 0;

private:
    std::filesystem::path _pictures;
    std::vector<std::string> _made;
    std::mutex _progressLock;
    // Private so that the test bodies, which are subclasses of the fixture, can read it only
    // through the locking accessors.
    std::vector<float> progress;
};

}

TEST_F(ColorManagerLoadTest, OpensAPresentPictureWithItsProgressAndOneResult)
{
    MakeFullPicture("cm-open");
    Open("cm-open");
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    Step(3);
    EXPECT_EQ(results, (std::vector<bool> { true }));
    // Without a download the steps start at 60; the lower values appear only when a picture is
    // fetched.
    EXPECT_EQ(Progress(), (std::vector<float> { 60, 70, 80, 90, 100 }));
    EXPECT_TRUE(manager->Inited());
    EXPECT_TRUE(downloader->requested.empty());
    EXPECT_FALSE(manager->IsFilled());
}

TEST_F(ColorManagerLoadTest, ACancelDuringTheParseReportsFalseExactlyOnce)
{
    MakeFullPicture("cm-cancel");
    Open("cm-cancel");
    ASSERT_TRUE(StepUntil([&] { return SawProgress(70); }));
    manager->CancelLoading();
    // Checked without stepping a frame: the cancel itself must deliver the false before it
    // returns.
    EXPECT_EQ(results, (std::vector<bool> { false }));
    // Gives workers time to run on after the cancel, and the frames that follow give anything they
    // queued a chance to arrive as a second result.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Step(20);
    EXPECT_EQ(results, (std::vector<bool> { false }));
    EXPECT_FALSE(manager->Inited());
}

TEST_F(ColorManagerLoadTest, ADownloadReportsItsProgressAndOnlyItsFirstAnswerCounts)
{
    Open("cm-download");
    ASSERT_EQ(downloader->requested, (std::vector<std::string> { "cm-download" }));
    // The files must appear after the opening, or it would find them and request nothing, and
    // before the finish call, which starts the load from disk.
    MakeFullPicture("cm-download");
    downloader->progress(0.1f);
    downloader->progress(1.1f); // would be 66, ahead of the steps that follow
    downloader->finish(true);
    downloader->finish(false); // a second package's answer
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    Step(3);
    EXPECT_EQ(results, (std::vector<bool> { true }));
    // The first 6 comes from the opening itself, as the failed download below shows without
    // sending any fraction. The fraction 0.1 gives the other 6, on a scale of 60. Nothing exceeds
    // 50 until the load's own steps begin at 60, so the bar never runs backwards.
    EXPECT_EQ(Progress(), (std::vector<float> { 6, 6, 50, 50, 60, 70, 80, 90, 100 }));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ColorManagerLoadTest, AFailedDownloadToastsAndFails)
{
    Open("cm-missing");
    downloader->finish(false);
    downloader->finish(true); // late success for a closed screen
    Step(5);
    EXPECT_EQ(results, (std::vector<bool> { false }));
    EXPECT_EQ(toasts.size(), 1u);
    // Progress ends at 100 on failure as well, so only the result callback tells whether the
    // picture opened.
    EXPECT_EQ(Progress(), (std::vector<float> { 6, 100 }));
}

TEST_F(ColorManagerLoadTest, ALateAnswerOfAnEarlierOpeningNeverCompletesTheNextOne)
{
    Open("cm-first"); // waits for its download
    auto firstFinish = downloader->finish;
    manager->OnRelease();
    EXPECT_EQ(downloader->cancels, 1);
    MakeFullPicture("cm-second");
    // The first picture's files exist by now, so the late success cannot be ignored merely for
    // want of something to load.
    MakeFullPicture("cm-first");
    Open("cm-second");
    firstFinish(true);
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    Step(5);
    EXPECT_EQ(results, (std::vector<bool> { true }));
    EXPECT_EQ(manager->GetImageBean()->ImageId, "cm-second");
}

TEST_F(ColorManagerLoadTest, ReleasingDuringTheParseStopsItQuietly)
{
    MakeFullPicture("cm-release");
    Open("cm-release");
    ASSERT_TRUE(StepUntil([&] { return SawProgress(70); }));
    manager->OnRelease();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Step(20);
    // Unlike CancelLoading, which reports false, a release reports nothing at all.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(manager->ColorFiller, nullptr);
}

TEST_F(ColorManagerLoadTest, RestartDeletesProgressButKeepsThePicture)
{
    MakeFullPicture("cm-restart");
    Open("cm-restart");
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    auto filler = manager->ColorFiller;
    // Any region of the picture would do; this takes the first one of the first colour block.
    const int id = filler->GetPreColorBlocks()[0].Areas[0];
    auto task = manager->GetFillColorTask(id, Abstract::TaskType::Fill);
    ASSERT_TRUE(task);
    // Marks the region filled directly, without running the fill task over frames, so that the
    // save has progress to write.
    filler->GetFillColorAreas(id)->Color = task->Color;
    filler->DoFilled(id);
    manager->OnSaveData({});
    const auto* bean = manager->GetImageBean();
    EXPECT_TRUE(std::filesystem::exists(bean->EditFile));
    EXPECT_TRUE(std::filesystem::exists(bean->EditBitmap));

    manager->OnRestartColor();
    EXPECT_FALSE(std::filesystem::exists(bean->EditFile));
    EXPECT_FALSE(std::filesystem::exists(bean->EditBitmap));
    EXPECT_TRUE(bean->CheckImageBean());
    // Asks the filler obtained before the restart, so the restart must reset that object's areas
    // as well as delete the files.
    EXPECT_FALSE(filler->GetFillColorAreas(id)->IsFilled());
    EXPECT_FALSE(manager->IsEdited());
}

TEST_F(ColorManagerLoadTest, ReleasingWhileDecodingStopsItQuietly)
{
    MakeFullPicture("cm-decode");
    Open("cm-decode");
    // The decode workers are still running; each holds the filler until it ends, and the
    // next test must not replace the picture helper under them.
    std::weak_ptr<Filler::AFillColorFiller> filler = manager->ColorFiller;
    // No frame is stepped between opening and release, so this hits the load at its earliest
    // stage. The weak pointer lets the test see the last worker let go without keeping the filler
    // alive itself.
    manager->OnRelease();
    EXPECT_TRUE(StepUntil([&] { return filler.expired(); }, 20000)); // frames of about a millisecond
    Step(20);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(manager->ColorFiller, nullptr);
}

// Downloaded files that do not load are removed, so the next opening fetches the picture again;
// the player's own files stay and the progress in them comes back with the fresh download.
TEST_F(ColorManagerLoadTest, DamagedDownloadedFilesAreRemovedAndFetchedAgainKeepingTheProgress)
{
    struct Case {
        const char* what;
        std::optional<picture_maker::Malformation> malformation; // none: the plan is cut in half
    };
    using M = picture_maker::Malformation;
    const Case cases[] = {
        { "a truncated plan", std::nullopt },
        { "a truncated region map", M::TruncatedRegion },
        { "a centre text that does not parse", M::CentreNotANumber },
        { "a line art that does not rasterise", M::TruncatedPdf },
    };
    const std::filesystem::path pictures = ColorFileLocalStorage::Instance().GetBaseFilePath();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "cm-damaged-" + std::to_string(n++);
        MakeFullPicture(id);
        const auto folder = pictures / id;
        ImageBean bean(id, 0, ImageType::Normal);
        const auto plan = testing_support::ReadFile(bean.PlanFile);
        // Read before the plan is damaged. The id ends at the first comma or hash, so a plan
        // starting with "17," gives 17. It must be a real region, because the fresh download has
        // to restore it.
        const int first = std::stoi(plan.substr(0, plan.find_first_of(",#")));
        const std::map<std::string, std::string> own
            = { { "edit", std::to_string(first) }, { "edit.png", "layer bytes" }, { "thumb.png", "thumb bytes" } };
        for (const auto& [name, bytes] : own)
            testing_support::WriteFile(folder / name, bytes);
        if (c.malformation)
            ASSERT_TRUE(picture_maker::Malform(folder, *c.malformation));
        else
            testing_support::WriteFile(bean.PlanFile, plan.substr(0, plan.size() / 2));

        results.clear();
        Open(id);
        ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
        EXPECT_EQ(results, (std::vector<bool> { false })) << "the picture does not open this time";
        // A new bean looks at the files on disk. This must be false, or the second opening would
        // load instead of asking the downloader.
        EXPECT_FALSE(ImageBean(id, 0, ImageType::Normal).CheckImageBean()) << "its downloaded files are gone";
        for (const auto& [name, bytes] : own)
            EXPECT_EQ(testing_support::ReadFile(folder / name), bytes) << name << " is the player's and stays";
        manager->OnRelease();

        // Next time it is fetched again; the fresh files open with the saved progress.
        results.clear();
        downloader->requested.clear();
        std::filesystem::remove(folder / "edit.png"); // the stand-in bytes above are no image
        Open(id);
        ASSERT_EQ(downloader->requested, (std::vector<std::string> { id }));
        picture_maker::PictureOptions options;
        // The same counts as in MakeFullPicture, so the fresh files should contain the saved
        // region again.
        options.regions = 40;
        options.numbers = 5;
        ASSERT_TRUE(picture_maker::MakePicture(options, folder));
        downloader->finish(true);
        ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
        EXPECT_EQ(results, (std::vector<bool> { true }));
        // With edit.png removed, the saved id list alone has to bring the progress back.
        EXPECT_EQ(manager->ColorFiller->GetEditRegionIds(), (std::vector<int> { first }));
        manager->OnRelease();
    }
}
