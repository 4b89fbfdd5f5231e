/*
 * Runs MyWorkManger against the engine fixture's own store and data folder, and follows pictures
 * between the progress and the finished list. Launch plays a start of the game, Picture makes a
 * record with its folder, and Change applies one status to it. The tests then compare the lists in
 * memory, the info.txt marker, the stored preferences and the recorded analytics events. A second
 * Launch builds a new manager, so what it lists can only have come from the store.
 */
#include "services/MyWorkManger.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Loom.h"
#include "services/PlayerDataManager.h"
#include "tests/services/LocalTime.h"
#include "tests/services/RecordingPlugin.h"
#include "tests/support/EngineFixture.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::Home::Base::ImageItemBeanPtr;
using Logic::Scripts::Home::MyWork::ColorType;
using Logic::Scripts::Home::MyWork::MyWorkManger;
using services_test::RecordingPlugin;
namespace PlayerPrefs = engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class MyWorkMangerTest : public testing_support::EngineFixture {
protected:
    MyWorkMangerTest()
    {
        RecordingPlugin::Install(events);
        engine::Application::SetVersion("2.0");
    }
    ~MyWorkMangerTest() override
    {
        // The clock is static and some tests pin it to a fixed date, so it is put back here before
        // the next test runs.
        TimeInfo::Clock = [] { return std::chrono::system_clock::now(); };
        RecordingPlugin::Install(spare);
        // The dispatcher is made once per process; the next test's engine needs its own.
        Loom::UnInit();
    }

    // A start of the game: fresh lists read from the store, parsed on a worker.
    std::shared_ptr<MyWorkManger> Launch()
    {
        auto works = std::make_shared<MyWorkManger>(GetEngine());
        // The callback holds its own share of the flag, so a late call after the deadline still
        // writes to live memory. It is atomic because the loop reads it while the parse runs on
        // another thread.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        works->Init([finished] { *finished = true; });
        // The parse runs on a real thread: give it real time, a frame at a time.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline turns a callback that never comes into a failed expectation below instead
        // of a test that hangs.
        while (!*finished && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(*finished);
        Step(2); // the main-thread hand-over
        return works;
    }
    ImageItemBeanPtr Picture(const std::string& id, std::vector<std::string> categories = {})
    {
        // The marker file lives in this folder, so the folder has to exist before anything can
        // write the marker.
        fs::create_directories(DataPath() / "Images" / id);
        auto bean = std::make_shared<ImageItemBean>();
        bean->id = id;
        bean->reward = "0";
        // Without categories the member stays unset, which is not the same as an empty list.
        if (!categories.empty())
            bean->category_id = categories;
        return bean;
    }
    void Change(MyWorkManger& works, const ImageItemBeanPtr& bean, ColorType type)
    {
        // ColorStatusChange takes only the type and works on the current bean, so the bean has to
        // be set first.
        works.SetCurrentImageBean(bean);
        works.ColorStatusChange(type);
        Step(); // saves are written on the main thread
    }
    static std::vector<std::string> IdsOf(const std::vector<ImageItemBeanPtr>& list)
    {
        std::vector<std::string> ids;
        for (const auto& bean : list)
            ids.push_back(bean->id.value_or("?"));
        return ids;
    }
    bool Marker(const std::string& id) const { return fs::exists(DataPath() / "Images" / id / "info.txt"); }

    std::vector<std::string> events;
    std::vector<std::string> spare;
};

using Ids = std::vector<std::string>;

TEST_F(MyWorkMangerTest, StatusChangesKeepBothListsNewestFirstAcrossARestart)
{
    auto works = Launch();
    auto a = Picture("a"), b = Picture("b"), c = Picture("c");
    // This local type hides the fixture's Step() inside the test body; frames still advance
    // because Change calls the fixture's own.
    struct Step {
        const char* name;
        ImageItemBeanPtr bean;
        ColorType type;
        Ids progress, finished;
        bool markerOfBean;
    };
    // Each row starts from the lists the row before left behind, so their order matters.
    // Restarting a only takes it out of the finished list, { "c", "a" } to { "c" }; the StartColor
    // after it puts a at the front of the progress list, { "a", "b" }. Starting a picture that is
    // already listed does not move it.
    const Step steps[] = {
        { "start a", a, ColorType::StartColor, { "a" }, {}, false },
        { "start b", b, ColorType::StartColor, { "b", "a" }, {}, false },
        { "start a again keeps its place", a, ColorType::StartColor, { "b", "a" }, {}, false },
        { "finish a", a, ColorType::Finished, { "b" }, { "a" }, true },
        { "start c", c, ColorType::StartColor, { "c", "b" }, { "a" }, false },
        { "finish c", c, ColorType::Finished, { "b" }, { "c", "a" }, true },
        { "restart a", a, ColorType::Restart, { "b" }, { "c" }, false },
        { "start a after restart", a, ColorType::StartColor, { "a", "b" }, { "c" }, false },
        { "delete b", b, ColorType::Delete, { "a" }, { "c" }, false },
        { "none changes nothing", a, ColorType::None, { "a" }, { "c" }, false },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Change(*works, step.bean, step.type);
        EXPECT_EQ(IdsOf(works->WorkProgressList), step.progress);
        EXPECT_EQ(IdsOf(works->WorkFinishedList), step.finished);
        // The marker is looked up for the picture of this row only: it appears on Finished and is
        // gone again after Restart.
        EXPECT_EQ(Marker(*step.bean->id), step.markerOfBean);
        EXPECT_TRUE(works->IsChanged);
    }
    // Both a and c were finished. Restarting a leaves only c in the finished list but does not
    // lower the count.
    EXPECT_EQ(PlayerDataManager::userdata().PicCount(), 2);

    auto restarted = Launch();
    EXPECT_EQ(IdsOf(restarted->WorkProgressList), (Ids { "a" }));
    EXPECT_EQ(IdsOf(restarted->WorkFinishedList), (Ids { "c" }));
}

TEST_F(MyWorkMangerTest, LastPictureFollowsStartAndFinish)
{
    auto works = Launch();
    auto a = Picture("a");
    Change(*works, a, ColorType::StartColor);
    ASSERT_TRUE(PlayerDataManager::userdata().LastColorImagBean());
    EXPECT_EQ(ImageItemBean::FromJson(PlayerPrefs::GetString("LastColorImage"))->id, "a");
    Change(*works, a, ColorType::Finished);
    EXPECT_FALSE(PlayerDataManager::userdata().LastColorImagBean());
    // The default "x" would come back if the key were missing, so this proves that finishing
    // stores an empty text rather than deleting the key.
    EXPECT_EQ(PlayerPrefs::GetString("LastColorImage", "x"), "");
}

TEST_F(MyWorkMangerTest, RestartedPictureDoesNotComeBackFinished)
{
    auto works = Launch();
    auto listed = Picture("a");
    Change(*works, listed, ColorType::StartColor);
    Change(*works, listed, ColorType::Finished);

    // The screen works on its own record of the picture, still saying "finished".
    auto own = ImageItemBean::FromJson(listed->ToJson());
    // The copy went through JSON, so it is a different object with the same id. It has to carry
    // the finished flag, or the steps below would not show that Restart copes with a stale record
    // the lists do not hold.
    ASSERT_TRUE(own->finished);
    Change(*works, own, ColorType::Restart);
    Change(*works, own, ColorType::StartColor);
    EXPECT_FALSE(Marker("a"));

    auto restarted = Launch();
    EXPECT_EQ(IdsOf(restarted->WorkProgressList), (Ids { "a" }));
    EXPECT_TRUE(restarted->WorkFinishedList.empty());
}

TEST_F(MyWorkMangerTest, StartUpMovesFinishedPicturesToTheEndAndCountsThem)
{
    auto x = Picture("x"), f = Picture("f");
    // Only the folder is needed here: the stream that writes the marker below creates files, not
    // folders.
    Picture("y");
    // A record without "Finished" leaves the marker the colouring screen wrote as it is.
    PlayerPrefs::SetString(MyWorkManger::kProgressKey, R"([{"id":"x","Finished":false},{"id":"y"}])");
    PlayerPrefs::SetString(MyWorkManger::kFinishedKey, ImageItemBean::ListToJson({ f }));
    // An empty file is enough, because the marker counts by existing and not by its content.
    std::ofstream(DataPath() / "Images" / "y" / "info.txt").close(); // finished in an earlier run

    auto works = Launch();
    // The record of y carries no flag, so its marker decides and y goes behind f in the finished
    // list. The record of x says false and stays in progress.
    EXPECT_EQ(IdsOf(works->WorkProgressList), (Ids { "x" }));
    EXPECT_EQ(IdsOf(works->WorkFinishedList), (Ids { "f", "y" }));
    EXPECT_EQ(PlayerDataManager::userdata().PicCount(), 2);
    EXPECT_EQ(events, (Ids { "count_finish_coloring|count_2" }));
    // The move is also written back to the store, not just made in memory.
    EXPECT_EQ(IdsOf(ImageItemBean::ListFromJson(PlayerPrefs::GetString(MyWorkManger::kFinishedKey)).value()),
        (Ids { "f", "y" }));
}

TEST_F(MyWorkMangerTest, TenFinishedAtStartUpTagsTheInstallOnce)
{
    std::vector<ImageItemBeanPtr> finished;
    for (int i = 0; i < 10; ++i)
        finished.push_back(Picture("p" + std::to_string(i)));
    PlayerPrefs::SetString(MyWorkManger::kFinishedKey, ImageItemBean::ListToJson(finished));
    PlayerPrefs::SetString("firstInstallVersion", "1.0");
    PlayerPrefs::SetString("app_version", "2.0");
    Launch();
    // The tag joins the first installed version and the current one, "1.0" and "2.0", into
    // "1.0_2.0".
    EXPECT_EQ(events, (Ids { "user_tags_finish_10_pics|version=1.0_2.0", "count_finish_coloring|count_10" }));
    events.clear();
    // This launch uses a new manager, so the note that the tag was sent has to be kept outside it.
    // The count event, in contrast, goes out at each of the two starts.
    Launch();
    EXPECT_EQ(events, (Ids { "count_finish_coloring|count_10" }));
}

TEST_F(MyWorkMangerTest, UnreadableStoredListStartsEmptyAndIsKeptAside)
{
    // The two lists fail in different ways: this text breaks off in the middle of the JSON, while
    // the next one parses but holds a text in "new" that the record cannot take.
    PlayerPrefs::SetString(MyWorkManger::kProgressKey, "[{\"id\":\"a\",");
    PlayerPrefs::SetString(MyWorkManger::kFinishedKey, "[{\"id\":\"b\",\"new\":\"lots\"}]");
    // The capture has to exist before the launch, since the message is logged while the lists are
    // read.
    engine::LogCapture log;
    auto works = Launch(); // finishes, so the splash screen moves on
    EXPECT_TRUE(works->WorkProgressList.empty());
    EXPECT_TRUE(works->WorkFinishedList.empty());
    EXPECT_EQ(PlayerPrefs::GetString("MyWorkContent.unreadable"), "[{\"id\":\"a\",");
    EXPECT_EQ(PlayerPrefs::GetString("MyWorkContentFinished.unreadable"), "[{\"id\":\"b\",\"new\":\"lots\"}]");
    EXPECT_TRUE(log.Contains("MyWorkContent does not read")) << log.Text();
}

TEST_F(MyWorkMangerTest, FinishingSendsTheMilestonesOfTheInstallDay)
{
    PlayerPrefs::SetString("firstInstallVersion", "1.0");
    PlayerPrefs::SetString("app_version", "2.0");
    TimeInfo::Clock = [] { return services_test::FromLocal(2026, 3, 10, 9, 0); };
    // The login record gives the install day used in the events below. It is made under the pinned
    // clock and before the launch, so that day is 1.
    PlayerDataManager::timeInfo().UpdateLoginTime();
    auto works = Launch();
    auto a = Picture("a", { "7" }), b = Picture("b");
    Change(*works, a, ColorType::StartColor);
    Change(*works, b, ColorType::StartColor);
    // Drops the events of the login, the launch and the two starts, so the comparison sees only
    // what finishing a sends.
    events.clear();
    Change(*works, a, ColorType::Finished);
    EXPECT_EQ(events,
        (Ids { "user_tags_marketing_finish_2pic_1d|version=1.0_2.0", "finish_one_pics|day_1", "finish_pics|a" }));
    events.clear();
    Change(*works, b, ColorType::Finished);
    // The second finish moves on from finish_one_pics to finish_two_pics, and the marketing tag
    // sent with the first one is not repeated.
    EXPECT_EQ(events, (Ids { "finish_two_pics|day_1", "finish_pics|b" }));
}

}
