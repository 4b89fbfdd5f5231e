/*
 * Checks how picture and category records are read from JSON and written back, and how a picture's
 * finished state lives partly on disk. The lower-case finished member is a plain field, while
 * Finished goes through a marker file, info.txt in the picture's folder under Images; IsFinish is
 * true for either. The fixture's helpers create those folders and markers, and the tests look at
 * the disk again after parsing a record or calling SetFinished. Locking by reward, equality by id
 * and category names by language are covered too.
 */
#include "services/CategoryBean.h"
#include "services/ImageItemBean.h"
#include "services/ImageRewardManager.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>

using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::Home::Category::CategoryBean;
using Logic::Scripts::Home::Category::HomeCategoryBean;
namespace fs = std::filesystem;

namespace {

class CatalogueRecordTest : public testing_support::EngineFixture {
protected:
    fs::path Marker(const std::string& id) const { return DataPath() / "Images" / id / "info.txt"; }
    void MakePictureFolder(const std::string& id) const { fs::create_directories(DataPath() / "Images" / id); }
    void MakeMarker(const std::string& id) const
    {
        // The folder comes first, since opening the file would fail without it. An empty file will
        // do: existence is what counts.
        MakePictureFolder(id);
        std::ofstream(Marker(id)).close();
    }
};

TEST_F(CatalogueRecordTest, WritesEveryMemberInOrderAndReadsItBack)
{
    const std::string text = R"({"id":"1042","new":1,"png":"http://x/1042.png","reward":"0","worth":"5",)"
                             R"("finished":false,"wallpaper":1,"special":0,"category_id":["7","9"],)"
                             R"("Selected":false,"Finished":false})";
    auto bean = ImageItemBean::FromJson(text);
    ASSERT_TRUE(bean);
    EXPECT_EQ(bean->ToJson(), text);

    ImageItemBean empty;
    EXPECT_EQ(empty.ToJson(),
        R"({"id":null,"new":0,"png":null,"reward":null,"worth":null,"finished":false,"wallpaper":0,)"
        R"("special":0,"category_id":null,"Selected":false,"Finished":false})");
}

TEST_F(CatalogueRecordTest, ReadsLooselyTypedServerValues)
{
    // SPECIAL matches special despite its case, the unknown member is skipped, numbers become text
    // where an id or reward is expected, and the text "1" becomes a number.
    auto bean = ImageItemBean::FromJson(
        R"({"SPECIAL":"1","reward":0,"new":"1","unknown":{"a":1},"id":77,"category_id":[3,"4"]})");
    ASSERT_TRUE(bean);
    EXPECT_EQ(bean->id, "77");
    EXPECT_EQ(bean->reward, "0");
    EXPECT_EQ(bean->isNew, 1);
    EXPECT_EQ(bean->special, 1);
    EXPECT_EQ(bean->category_id, (std::vector<std::string> { "3", "4" }));

    // One value that cannot be converted rejects the whole record, and a single object is no list.
    EXPECT_FALSE(ImageItemBean::FromJson(R"({"id":"1","new":"lots"})"));
    EXPECT_FALSE(ImageItemBean::FromJson("not json"));
    EXPECT_FALSE(ImageItemBean::ListFromJson(R"({"id":"1"})"));
}

TEST_F(CatalogueRecordTest, StoredFinishedValueDecidesTheMarker)
{
    struct Case {
        const char* name;
        const char* finishedMember; // appended after the id
        bool markerBefore;
        bool markerAfter;
    };
    // Finished, when present, sets the disk to its value; when absent, the disk stays as it was.
    // The last row shows that the lower-case name does not count as Finished.
    const Case cases[] = {
        { "true creates", R"(,"Finished":true)", false, true },
        { "false deletes", R"(,"Finished":false)", true, false },
        { "absent keeps a marker", "", true, true },
        { "absent creates none", "", false, false },
        { "the field alone touches nothing", R"(,"finished":true)", false, false },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto id = "p" + std::to_string(n++);
        // Made for each case, so that a marker missing afterwards comes from the value and not
        // from a missing folder.
        MakePictureFolder(id);
        if (c.markerBefore)
            MakeMarker(id);
        auto bean = ImageItemBean::FromJson(R"({"id":")" + id + "\"" + c.finishedMember + "}");
        ASSERT_TRUE(bean);
        EXPECT_EQ(fs::exists(Marker(id)), c.markerAfter);
    }
}

TEST_F(CatalogueRecordTest, IsFinishAsksTheFlagOrTheMarker)
{
    ImageItemBean bean;
    bean.id = "3";
    EXPECT_FALSE(bean.IsFinish());
    MakeMarker("3");
    EXPECT_TRUE(bean.IsFinish());

    ImageItemBean noId;
    noId.finished = true;
    EXPECT_TRUE(noId.IsFinish());
    noId.SetFinished(false); // no id, no folder: nothing to delete and no crash
    // SetFinished cleared the field as well, which was the one thing that made IsFinish true here.
    EXPECT_FALSE(noId.IsFinish());
}

TEST_F(CatalogueRecordTest, IdsThatLeaveThePicturesFolderTouchNoFile)
{
    fs::create_directories(DataPath() / "Images");
    std::ofstream(DataPath() / "victim.txt").close();
    for (const char* id : { "..", ".", "", "../x", "a/b", "a\\b" }) {
        SCOPED_TRACE(id);
        ImageItemBean bean;
        bean.id = id;
        // No path comes back for these ids, so SetFinished has no file to create or delete in
        // either direction.
        EXPECT_FALSE(bean.FinishedMarkerPath());
        bean.SetFinished(true);
        bean.SetFinished(false);
    }
    // "..": Images/../info.txt would be the data folder's own file.
    EXPECT_FALSE(fs::exists(DataPath() / "info.txt"));
    EXPECT_TRUE(fs::exists(DataPath() / "victim.txt"));
}

TEST_F(CatalogueRecordTest, RewardLocksUnlessFreeOrUnlocked)
{
    using Logic::Scripts::Manger::ImageRewardManager;
    struct Case {
        const char* json;
        bool needsReward;
    };
    const Case cases[] = {
        { R"({"id":"a","reward":"0"})", false }, { R"({"id":"a","reward":0})", false },
        { R"({"id":"a","reward":"1"})", true }, { R"({"id":"a"})", true },
        { R"({"id":"b","reward":"1"})", false }, // unlocked below
    };
    // The third and the last row both have reward 1, so this unlock is what makes the difference.
    // A missing reward counts as locked.
    ImageRewardManager::Instance().AddImageId("b", ImageRewardManager::Type::Images);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ImageItemBean::FromJson(c.json)->IsNeedReward(), c.needsReward);
    }
}

TEST_F(CatalogueRecordTest, CopyKeepsEveryFieldAndEqualityIsById)
{
    auto bean = ImageItemBean::FromJson(
        R"({"id":"5","new":1,"png":"u","reward":"1","worth":"w","finished":true,"wallpaper":1,"special":1,)"
        R"("category_id":["c"],"Selected":true})");
    auto copy = bean->CopyImageItemBean();
    EXPECT_EQ(copy->ToJson(), bean->ToJson());
    EXPECT_NE(copy.get(), bean.get());

    ImageItemBean other;
    other.id = "5";
    EXPECT_EQ(other, *bean);
    // Equal records must hash alike to work in unordered containers; the hash follows the id, and
    // a record without one gives 0.
    EXPECT_EQ(std::hash<ImageItemBean>()(other), std::hash<ImageItemBean>()(*bean));
    other.id = "6";
    EXPECT_NE(other, *bean);
    EXPECT_EQ(std::hash<ImageItemBean>()(ImageItemBean {}), 0u);
}

TEST(CategoryBeanTest, NameFallsBackThroughRegionalEntries)
{
    struct Case {
        const char* language;
        const char* entries;
        const char* expected;
    };
    // An exact match comes first, then an entry sharing the language part: pt and pt-PT both find
    // pt-BR. English is no fallback: de with just an en entry gives the record's own name, as does
    // a null language map.
    const Case cases[] = {
        { "de", R"({"de":"Tiere","en":"Animals"})", "Tiere" },
        { "pt", R"({"pt-BR":"Animais"})", "Animais" },
        { "pt-PT", R"({"pt-BR":"Animais"})", "Animais" },
        { "zh", R"({"zh-Hans":"动物"})", "动物" },
        { "de", R"({"en":"Animals"})", "Default" },
        { "de", "null", "Default" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.entries);
        auto json = LenientJson::Parse(std::string(R"({"id":"1","name":"Default","language":)") + c.entries + "}");
        EXPECT_EQ(CategoryBean::FromJsonObject(*json).NameFor(c.language), c.expected);
    }
}

TEST(CategoryBeanTest, HomeSectionKeepsTheServerSpelling)
{
    auto json = LenientJson::Parse(R"({"categroy":{"id":"7","name":"Cats"},"paintList":[{"id":"1"},{"id":"2"}]})");
    auto section = HomeCategoryBean::FromJsonObject(*json);
    ASSERT_TRUE(section.categroy);
    EXPECT_EQ(section.categroy->id, "7");
    ASSERT_TRUE(section.paintList);
    EXPECT_EQ(section.paintList->size(), 2u);
    // categroy is the key the server sends, so correcting the spelling would break the reading and
    // writing of sections.
    EXPECT_TRUE(section.ToJsonObject().contains("categroy"));
}

}
