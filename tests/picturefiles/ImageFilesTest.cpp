#include "picturefiles/ColorFileLocalStorage.h"
#include "picturefiles/ImageBean.h"
#include "picturefiles/ImageSize.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "foundation/Const.h"
#include "foundation/ScreenSizeManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Logic::ColorLib;
namespace fs = std::filesystem;

namespace {

class ImageFilesTest : public ::testing::Test {
protected:
    ImageFilesTest()
        : _storage(_temp.Path() / "Images")
    {
        fs::create_directories(Folder());
    }

    fs::path Folder() const { return _temp.Path() / "Images" / "1042"; }
    void Touch(const char* name) { std::ofstream(Folder() / name) << "x"; }
    std::string Name(const std::string& path) const { return fs::path(path).filename().string(); }
    ImageBean Bean(ImageType type = ImageType::Normal) const { return ImageBean("1042", 0, type, _storage); }

    testing_support::TempFolder _temp;
    ColorFileLocalStorage _storage;
};

}

TEST_F(ImageFilesTest, FallbackNamesFollowWhichFilesExist)
{
    struct Case {
        std::vector<const char*> present;
        const char* plan;
        const char* origin;
        const char* region;
        const char* colored;
    };
    const Case cases[] = {
        { {}, "plan.txt", "origin.pdf", "region.png", "colored" },
        { { "plan.txt", "origin.pdf", "region.png", "colored" }, "plan.txt", "origin.pdf", "region.png", "colored" },
        { { "color.txt", "plan.txt", "origin", "origin.pdf", "region", "region.png", "colored.png", "colored" },
            "color.txt", "origin", "region", "colored.png" },
        { { "colored.jpg", "colored.png", "colored" }, "plan.txt", "origin.pdf", "region.png", "colored.jpg" },
    };
    for (const auto& c : cases) {
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        for (auto name : c.present)
            Touch(name);
        SCOPED_TRACE(c.present.size());
        ImageBean bean = Bean();
        EXPECT_EQ(Name(bean.PlanFile), c.plan);
        EXPECT_EQ(Name(bean.Origin), c.origin);
        EXPECT_EQ(Name(bean.Region), c.region);
        EXPECT_EQ(Name(bean.Colored), c.colored);
    }
}

TEST_F(ImageFilesTest, FixedNamesLieInThePictureFolder)
{
    ImageBean bean = Bean();
    EXPECT_EQ(bean.CenterFile, (Folder() / "center.txt").string());
    const std::pair<std::string, const char*> fixed[] = {
        { bean.Png, "origin.png" },
        { bean.EditFile, "edit" },
        { bean.EditBitmap, "edit.png" },
        { bean.EditBitmap2, "edit2.png" },
        { bean.ThumbFile, "thumb.png" },
        { bean.SuccessArchiveFile, "info.txt" },
    };
    for (const auto& [path, name] : fixed)
        EXPECT_EQ(path, (Folder() / name).string());
    EXPECT_EQ(_storage.GetBaseFilePath(), (_temp.Path() / "Images").string());
}

TEST_F(ImageFilesTest, ReloadPlanFileSeesFilesThatArrivedAfterTheBeanWasBuilt)
{
    ImageBean bean = Bean();
    EXPECT_FALSE(bean.CheckImageBean());
    for (auto name : { "color.txt", "center.txt", "origin", "region" })
        Touch(name);
    EXPECT_FALSE(bean.CheckImageBean());
    bean.ReloadPlanFile();
    EXPECT_EQ(Name(bean.PlanFile), "color.txt");
    EXPECT_EQ(Name(bean.Origin), "origin");
    EXPECT_TRUE(bean.CheckImageBean());
}

TEST_F(ImageFilesTest, CheckImageBeanNeedsEveryShippedFileAndTheColourImageOfSpecialPictures)
{
    for (auto name : { "plan.txt", "center.txt", "origin.pdf", "region.png" })
        Touch(name);
    EXPECT_TRUE(Bean(ImageType::Normal).CheckImageBean());
    EXPECT_FALSE(Bean(ImageType::Special).CheckImageBean());
    Touch("colored");
    EXPECT_TRUE(Bean(ImageType::Special).CheckImageBean());
    fs::remove(Folder() / "center.txt");
    EXPECT_FALSE(Bean(ImageType::Normal).CheckImageBean());
}

TEST_F(ImageFilesTest, TheFinishedMarkerIsReadOnBuildAndCreatedOnlyWhenSet)
{
    ImageBean bean = Bean();
    EXPECT_FALSE(bean.HasComplete());
    bean.SetHasComplete(true);
    EXPECT_TRUE(fs::exists(Folder() / "info.txt"));
    EXPECT_EQ(fs::file_size(Folder() / "info.txt"), 0u);
    EXPECT_TRUE(Bean().HasComplete());
    bean.SetHasComplete(false);
    EXPECT_FALSE(bean.HasComplete());
    EXPECT_TRUE(fs::exists(Folder() / "info.txt"));
}

TEST_F(ImageFilesTest, IdsThatWouldLeaveThePicturesFolderAreRefusedBeforeAnyPathIsBuilt)
{
    struct Case {
        std::string id;
        bool safe;
    };
    const Case cases[] = {
        { "1042", true },
        { "a.b", true },
        { "...", true },
        { "", false },
        { ".", false },
        { "..", false },
        { "../1042", false },
        { "a/b", false },
        { "a\\b", false },
        { std::string("a\0b", 3), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ColorFileLocalStorage::IsSafeImageId(c.id), c.safe);
        engine::LogCapture log;
        ImageBean bean(c.id, 0, ImageType::Normal, _storage);
        if (c.safe)
            continue;
        EXPECT_TRUE(log.Contains("refusing picture id"));
        for (const auto* path :
            { &bean.PlanFile, &bean.Origin, &bean.Colored, &bean.EditFile, &bean.ThumbFile, &bean.SuccessArchiveFile })
            EXPECT_EQ(*path, "");
        EXPECT_FALSE(bean.CheckImageBean());
        bean.SetHasComplete(true);
        EXPECT_FALSE(fs::exists(_temp.Path() / "info.txt"));
    }
}

TEST(ImageSizeTest, WallpaperOneIsPortraitAndEveryOtherValueSquare)
{
    struct Case {
        int wallpaper;
        int region[2];
        int layer[2];
    };
    const Case cases[] = {
        { 0, { 1024, 1024 }, { 2048, 2048 } },
        { 2, { 1024, 1024 }, { 2048, 2048 } },
        { -1, { 1024, 1024 }, { 2048, 2048 } },
        { 1, { 750, 1334 }, { 1500, 2668 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallpaper);
        ImageSize size(c.wallpaper);
        EXPECT_EQ(size.RegionSizeX, c.region[0]);
        EXPECT_EQ(size.RegionSizeY, c.region[1]);
        EXPECT_EQ(size.ThumbSizeX, c.region[0]);
        EXPECT_EQ(size.ThumbSizeY, c.region[1]);
        for (auto [x, y] : { std::pair { size.EditBitmapSizeX, size.EditBitmapSizeY },
                 std::pair { size.ColoredPngSizeX, size.ColoredPngSizeY },
                 std::pair { size.GetPdfSizeX(), size.GetPdfSizeY() } }) {
            EXPECT_EQ(x, c.layer[0]);
            EXPECT_EQ(y, c.layer[1]);
        }
        EXPECT_FLOAT_EQ(size.GetPdfRegionScale(), 2.0f);
        EXPECT_FLOAT_EQ(size.GetEditBitmapScale(), 2.0f);
    }
}

TEST(ImageSizeTest, BuildingEitherKindSetsTheSharedZoomValues)
{
    for (int wallpaper : { 0, 1 }) {
        SCOPED_TRACE(wallpaper);
        Const::Value::CurrentScale = Const::Value::MinScale = Const::Value::MaxScale = 1;
        ImageSize size(wallpaper);
        EXPECT_FLOAT_EQ(Const::Value::CurrentScale, 0.5f);
        EXPECT_FLOAT_EQ(Const::Value::MinScale, 0.5f);
        EXPECT_FLOAT_EQ(Const::Value::MaxScale, 4.0f);
        // A line art twice as fine halves them again.
        size.SetPdfSizeX(size.RegionSizeX * 4);
        size.SetPdfSizeY(size.RegionSizeY * 4);
        EXPECT_FLOAT_EQ(Const::Value::CurrentScale, 0.25f);
        EXPECT_FLOAT_EQ(Const::Value::MaxScale, 2.0f);
    }
}

TEST(ImageSizeTest, ScreenSizeScaleIsTheCanvasFactorTimesTheLineArtScale)
{
    // A 1080 x 1920 screen on the 720 x 1280 design: 1.5 pixels per canvas unit.
    engine::Screen::SetSize(1080, 1920);
    auto* screen = BaseFramework::ScreenSizeManager::Instance();
    screen->ResetForTests();
    screen->Init(720, 1280, 0.5f);
    EXPECT_FLOAT_EQ(ImageSize(0).GetScreenSizeScale(), 3.0f);
    EXPECT_FLOAT_EQ(ImageSize(1).GetScreenSizeScale(), 3.0f);
    screen->ResetForTests();
}
