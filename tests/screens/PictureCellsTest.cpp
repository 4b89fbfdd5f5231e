/*
 * Binds three kinds of picture cell to records whose PNG files are written to disk per test, then
 * reads back the texture, marks, visibility and scale. One template builds the same object tree
 * for each cell type and probes at compile time which marks the type has, so shared checks run
 * over different classes. Images arrive later than the bind: Init raises the loading mark, the
 * engine is stepped until it drops, and then the colour of one pixel tells which file was used.
 * Records get ids of their own, so no picture finds the files of an earlier one.
 */
#include "picturefiles/ColorFileLocalStorage.h"
#include "engine/core/Debug.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "screens/CategoryItemView.h"
#include "screens/MyItemView.h"
#include "screens/RecommendItemView.h"
#include "services/APIManager.h"
#include "services/HttpCache.h"
#include "tests/screens/ListFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

using namespace screens_test;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::Home::Category::Item::CategoryItemView;
using Logic::Scripts::Home::MyWork::MyItemView;
using Logic::Scripts::Home::Recommend::RecommendItemView;

namespace {

// The numeric values index kFileNames and kFileColours and are also what Shown returns, so all
// three must keep the same order.
enum class File { Thumb, Colored, Origin };
const char* const kFileNames[] = { "thumb.png", "colored.png", "origin.png" };
// The colours must stay distinct, because Shown identifies a file by one exact pixel. PNG is
// lossless, so they survive the round trip to disk.
const engine::Color32 kFileColours[] = { { 200, 0, 0, 255 }, { 0, 200, 0, 255 }, { 0, 0, 200, 255 } };

// Picture cells on their own, with every mark they know, over picture files made per test.
class PictureCellsTest : public ListFixture {
protected:
    ~PictureCellsTest() override
    {
        for (const auto& folder : _folders)
            std::filesystem::remove_all(folder);
    }

    // A record of a new picture whose folder holds `files`, 4 x `height` pixels of their colour.
    std::shared_ptr<ImageItemBean> PictureWith(std::initializer_list<File> files, int height = 4)
    {
        // Static, so numbering continues across the tests of a process, while the process id
        // separates test programs running side by side.
        static int counter = 0;
        auto bean = std::make_shared<ImageItemBean>();
        bean->id = "cell-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        bean->reward = "0";
        const std::filesystem::path folder
            = std::filesystem::path(Logic::ColorLib::ColorFileLocalStorage::Instance().GetBaseFilePath()) / *bean->id;
        // The folder is made even for an empty list, so PictureWith({}) stands for a picture with
        // an existing but empty folder.
        std::filesystem::create_directories(folder);
        _folders.push_back(folder);
        for (File file : files) {
            const auto index = static_cast<size_t>(file);
            auto texture = engine::Texture2D::FromPixels(
                4, height, std::vector<engine::Color32>(static_cast<size_t>(4 * height), kFileColours[index]));
            auto png = texture->EncodeToPNG();
            testing_support::WriteFile(folder / kFileNames[index], std::string(png.begin(), png.end()));
        }
        return bean;
    }

    // Fills in the references a cell needs before its first Init. Each call adds another cell to
    // the same canvas, so a test can hold several at once.
    template <typename T> T* MakeCell()
    {
        auto* object = GameObject::CreateUI("Cell", canvas);
        // The wallpaper test computes its expected scale from this 200 x 200 size.
        Place(object, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 200, 200 });
        auto* cell = object->AddComponent<T>();
        auto* picture = GameObject::CreateUI("Image", object);
        Place(picture, { 0, 0 }, { 1, 1 });
        cell->image = picture->AddComponent<engine::ui::RawImage>();
        auto mark = [&](const char* name) { return engine::Handle(GameObject::CreateUI(name, object)); };
        // The condition depends on T, so for a type without the member the assignment is discarded
        // instead of failing to compile. The same holds for the other two probes.
        if constexpr (requires { cell->newImage; })
            cell->newImage = mark("New");
        if constexpr (requires { cell->specialImage; })
            cell->specialImage = mark("Special");
        if constexpr (requires { cell->loadFailedTransform; })
            cell->loadFailedTransform = mark("LoadFailed");
        cell->rewardAd = mark("Reward");
        cell->forYourImage = mark("ForYou");
        cell->finishImage = mark("Finish");
        cell->loadingTransform = mark("Loading");
        return cell;
    }

    // Binds and waits for the image; the colour of the file shown, or -1 for no texture.
    template <typename T> int Shown(T* cell, const std::shared_ptr<ImageItemBean>& bean)
    {
        cell->Init(0, bean, nullptr, nullptr);
        // A fatal assertion can't be used in a function that returns a value, so after a timeout
        // the code carries on and reports the texture it finds.
        EXPECT_TRUE(StepUntil([&] { return !cell->loadingTransform->IsActiveSelf(); }));
        const auto& texture = cell->image->GetTexture();
        if (!texture)
            return -1;
        for (int i = 0; i < 3; ++i)
            if (texture->GetPixel32(0, 0) == kFileColours[i])
                return i;
        // A texture in none of the three colours. No table expects -2, so a wrong picture can't
        // pass for a missing one.
        return -2;
    }

private:
    std::vector<std::filesystem::path> _folders;
};

// The list member only refers to its elements. They live as long as the brace-initialised arrays
// below, so don't copy a case out to outlive its array.
struct FileCase {
    bool finished;
    std::initializer_list<File> files;
    int shown; // a File, or -1: nothing local, so the server thumbnail (none here)
};

TEST_F(PictureCellsTest, EachCellChoosesItsLocalFile)
{
    constexpr int thumb = 0, colored = 1, origin = 2, none = -1;
    using enum File;
    // A finished picture takes colored, then thumb, and ignores origin. An open one takes thumb,
    // then origin, and ignores colored.
    const FileCase category[] = {
        { true, { Thumb, Colored, Origin }, colored },
        { true, { Thumb, Origin }, thumb }, // finished but its colours are missing
        { true, { Origin }, none },
        { false, { Thumb, Colored, Origin }, thumb },
        { false, { Colored, Origin }, origin },
        { false, { Colored }, none },
    };
    // Here an open picture falls back from thumb to colored, a finished one from colored to thumb,
    // and origin doesn't count.
    const FileCase mine[] = {
        { false, { Thumb, Colored }, thumb },
        { false, { Colored }, colored },
        { false, { Origin }, none },
        { true, { Thumb, Colored }, colored },
        { true, { Thumb }, thumb },
    };
    // An open picture accepts only its thumb here, even with both other files present.
    const FileCase recommended[] = {
        { false, { Thumb, Colored }, thumb },
        { false, { Colored, Origin }, none },
        { true, { Thumb, Colored }, colored },
        { true, { Thumb }, thumb },
    };
    // One cell runs through all its cases, so each also tests rebinding. In the category table a
    // thumb row comes before a row expecting none: a texture left over would give 0 instead of -1.
    auto run = [&](auto* cell, const auto& cases, const char* name) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << name << (c.finished ? " finished, " : " open, ") << c.files.size()
                                            << " files, expecting " << c.shown);
            auto bean = PictureWith(c.files);
            bean->finished = c.finished;
            EXPECT_EQ(Shown(cell, bean), c.shown);
        }
    };
    run(MakeCell<CategoryItemView>(), category, "category");
    run(MakeCell<MyItemView>(), mine, "my works");
    run(MakeCell<RecommendItemView>(), recommended, "recommend");
}

// Marks: 'S' shown, 'H' hidden, 'U' left as it was, '-' the cell has none. In the order new,
// special, reward, for-you, finish, load-failed.
struct MarkCase {
    bool finished;
    // Needs exactly six characters, as the check reads indexes 0 to 5 and then compares the whole
    // string.
    const char* marks;
};

TEST_F(PictureCellsTest, MarksFollowThePictureState)
{
    auto check = [&](auto* cell, std::initializer_list<MarkCase> cases, const char* name) {
        for (const auto& c : cases)
            for (bool before : { false, true }) {
                SCOPED_TRACE(testing::Message() << name << (c.finished ? " finished" : " open") << ", marks were "
                                                << (before ? "shown" : "hidden"));
                // Marks the cell lacks stay null, and the loops below skip them.
                engine::Handle<GameObject> marks[6] {};
                if constexpr (requires { cell->newImage; })
                    marks[0] = cell->newImage;
                if constexpr (requires { cell->specialImage; })
                    marks[1] = cell->specialImage;
                marks[2] = cell->rewardAd;
                marks[3] = cell->forYourImage;
                marks[4] = cell->finishImage;
                if constexpr (requires { cell->loadFailedTransform; })
                    marks[5] = cell->loadFailedTransform;
                for (auto& mark : marks)
                    if (mark)
                        mark->SetActive(before);
                // A thumb alone is enough for all three cells, finished or open, so an image loads
                // in each case.
                auto bean = PictureWith({ File::Thumb });
                bean->finished = c.finished;
                bean->isNew = 1;
                bean->special = 1;
                bean->reward = "1"; // locked: never unlocked
                cell->Init(0, bean, nullptr, nullptr);
                // No step has run since Init, so these two lines check the state while the image
                // is still on its way.
                EXPECT_TRUE(cell->loadingTransform->IsActiveSelf());
                EXPECT_FALSE(cell->image->GetGameObject()->IsActiveSelf());
                std::string seen;
                for (int i = 0; i < 6; ++i) {
                    const bool active = marks[i] && marks[i]->IsActiveSelf();
                    // 'U' is granted only if the table asks for it and the mark kept its state. A
                    // mark expected as 'U' that was shown and is now hidden yields 'H' and fails.
                    // An expected 'H' could pass untouched when marks start hidden, which is why
                    // each case also runs with them shown.
                    seen += c.marks[i] == '-' ? '-' : c.marks[i] == 'U' && active == before ? 'U' : active ? 'S' : 'H';
                }
                EXPECT_EQ(seen, c.marks);
                // Lets the load end before the cell is bound again, so a late answer can't reach
                // the next case.
                StepUntil([&] { return !cell->loadingTransform->IsActiveSelf(); });
            }
    };
    check(MakeCell<CategoryItemView>(), { { true, "HHHHSU" }, { false, "SSSUHH" } }, "category");
    check(MakeCell<MyItemView>(), { { true, "H-HHS-" }, { false, "U-SUH-" } }, "my works");
    check(MakeCell<RecommendItemView>(), { { true, "--HHS-" }, { false, "--SSH-" } }, "recommend");
}

TEST_F(PictureCellsTest, AnAnswerForThePreviousPictureIsDropped)
{
    auto* cell = MakeCell<CategoryItemView>();
    auto first = PictureWith({ File::Thumb });
    auto second = PictureWith({ File::Colored });
    second->finished = true;
    // The second picture's image is in the memory cache, so its answer comes at once, before
    // the first picture's, which is still read from disk.
    Shown(MakeCell<CategoryItemView>(), second);
    // Capturing starts after the cache was filled, which keeps the other cell's messages out.
    engine::LogCapture log;
    cell->Init(0, first, nullptr, nullptr);
    // Copied now, because the second Init replaces the field.
    const int firstKey = cell->ItemHashCode;
    cell->Init(0, second, nullptr, nullptr); // recycled for another picture before the image came
    const int secondKey = cell->ItemHashCode;
    ASSERT_NE(firstKey, secondKey);
    // Already down without a step, which proves the second picture was answered from memory.
    EXPECT_FALSE(cell->loadingTransform->IsActiveSelf());
    // The message pairs the current key with that of the answer. Waiting for it proves the old
    // answer did arrive; without that, the colour check below would say nothing.
    EXPECT_TRUE(StepUntil([&] {
        return log.Contains("complete LoadFinish : " + std::to_string(secondKey) + " " + std::to_string(firstKey));
    }));
    EXPECT_EQ(cell->image->GetTexture()->GetPixel32(0, 0), kFileColours[static_cast<int>(File::Colored)]);
}

TEST_F(PictureCellsTest, WithoutAnImageOnlyTheCategoryCellShowsTheFailure)
{
    auto* category = MakeCell<CategoryItemView>();
    EXPECT_EQ(Shown(category, PictureWith({})), -1);
    EXPECT_FALSE(category->image->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(category->loadFailedTransform->IsActiveSelf());

    // This cell keeps its image object active even without a texture, unlike the category cell
    // above.
    auto* mine = MakeCell<MyItemView>();
    EXPECT_EQ(Shown(mine, PictureWith({})), -1);
    EXPECT_TRUE(mine->image->GetGameObject()->IsActiveSelf());
}

TEST_F(PictureCellsTest, WallpaperPicturesCoverTheirCell)
{
    auto* cell = MakeCell<CategoryItemView>();
    // The picture is 4 x 2, so fitting the width would give 200 / 4 = 50. The expected 100
    // therefore tells covering from fitting.
    auto wallpaper = PictureWith({ File::Thumb }, 2);
    wallpaper->wallpaper = 1;
    Shown(cell, wallpaper);
    EXPECT_FLOAT_EQ(cell->image->GetTransform()->GetLocalScale().x, 100); // 200 / 2: covers the height
    // Same shape without the flag on the same cell: the scale must return to 1 and not stay from
    // the wallpaper.
    Shown(cell, PictureWith({ File::Thumb }, 2));
    EXPECT_FLOAT_EQ(cell->image->GetTransform()->GetLocalScale().x, 1);
}

// Holds every request until released.
class StallingServer {
public:
    StallingServer()
    {
        _server.Server().Get("/slow.png", [this](const httplib::Request&, httplib::Response& response) {
            // Gives up after about 500 x 10 ms = 5 s, so a held request ends even if nothing
            // releases it.
            for (int i = 0; i < 500 && !_released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            response.status = 404;
        });
        _server.Start();
    }
    // Held requests are let go before the server stops, which waits for them.
    ~StallingServer() { _released = true; }
    std::string Url() const { return _server.Url("/slow.png"); }

private:
    // Atomic because the handler reads it on a server thread while the destructor writes it from
    // the test's thread.
    std::atomic<bool> _released { false };
    net_test::LocalServer<> _server; // last: it stops before the flag its requests read goes
};

TEST_F(PictureCellsTest, ACellEnabledAgainAbortsItsLeftoverRequest)
{
    StallingServer server;
    auto* cell = MakeCell<MyItemView>();
    auto bean = PictureWith({});
    // With an empty folder the cell has to turn to this URL, which keeps its request pending.
    bean->png = server.Url();
    auto* api = Logic::Scripts::API::APIManager::Instance();

    cell->Init(0, bean, nullptr, nullptr);
    Step();
    cell->GetGameObject()->SetActive(false);
    cell->GetGameObject()->SetActive(true);
    EXPECT_FALSE(api->ClearRequests(cell->ItemHashCode)); // nothing left to abort

    // The control run: the same bind and step without the toggle leaves a request to clear, so the
    // false above can't come from a request that was never made.
    cell->Init(0, bean, nullptr, nullptr);
    Step();
    EXPECT_TRUE(api->ClearRequests(cell->ItemHashCode)); // without the re-enable it was live
}

}
