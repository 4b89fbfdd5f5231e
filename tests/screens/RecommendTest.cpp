/*
 * Runs the recommend panel and the older recommend page against a stub server and checks the rows
 * they draw, the pictures they open and the daily picture they keep. Each test sets the answer for
 * the daily list, instantiates a registered template and steps until the loading sign goes off.
 * Rows are then read from the recycling list as text, and taps are checked through the log of
 * opened pictures. The daily picture lives in the user data and in preferences, so it survives the
 * panel that wrote it.
 */
#include "engine/input/ScriptedTouches.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/ListItem.h"
#include "foundation/Loading.h"
#include "screens/RecommendContent.h"
#include "screens/RecommendImageListView.h"
#include "screens/RecommendListPanel.h"
#include "screens/RecommendTemplates.h"
#include "services/ImageItemBean.h"
#include "services/UserData.h"
#include "tests/screens/StubScreenFixture.h"

#include <gtest/gtest.h>

using namespace screens_test;
using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::ListView::BaseRowItemView;
using Logic::Scripts::V2::Recommend::RecommendListPanel;

namespace {

class RecommendTest : public StubScreenFixture {
protected:
    // The templates have to be registered before a test instantiates the panel or the page by
    // name.
    RecommendTest() { RecommendTemplates::Register(GetEngine()); }

    // A recommend answer of `count` pictures "r1" ... with thumbnails on the stub.
    void SetPictures(int count)
    {
        // A count of 2 gives a list with ids r1 and r2, separated by one comma; a count of 0 would
        // give an empty list.
        std::string list;
        for (int i = 1; i <= count; ++i)
            list += (i > 1 ? "," : "") + std::string(R"({"id": "r)") + std::to_string(i)
                + R"(", "reward": "0", "png": ")" + Thumb(i) + R"("})";
        stub.SetData("/api/daily", "[" + list + "]");
    }
    std::string Thumb(int i) const { return stub.Url("/thumb/r" + std::to_string(i) + ".png"); }

    // Each shown row as its template and the ids of its shown pictures.
    static std::vector<std::string> Rows(engine::ui::RecyclingListView* list)
    {
        // A row reads like "RecommendItem: r1 r2". The loop runs to the full item count and skips
        // indexes with no shown item, because a recycling list need not have an object for each
        // row.
        std::vector<std::string> rows;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            auto* item = list->GetShownItemByIndex(row);
            if (!item)
                continue;
            std::string shown = item->GetTemplateName() + ":";
            // Hidden cells are left out. A shown cell must hold an ImageItemBean, as the result of
            // the cast is used unchecked.
            for (auto& cell : item->GetComponent<BaseRowItemView>()->mItemList)
                if (cell->GetGameObject()->IsActiveSelf())
                    shown += " " + std::dynamic_pointer_cast<ImageItemBean>(cell->ItemBean)->id.value_or("");
            rows.push_back(shown);
        }
        return rows;
    }
    RecommendListPanel* MakePanel()
    {
        return GetEngine().Instantiate(RecommendTemplates::kPanel, canvas)->GetComponent<RecommendListPanel>();
    }
    // The sign is on straight after the panel is made and goes off after a failed answer too, so
    // waiting for it works in both cases.
    static bool Spinning(RecommendListPanel* panel) { return panel->loading->GetGameObject()->IsActiveSelf(); }
};

TEST_F(RecommendTest, TheGridDrawsAnOddLastPictureOnItsOwnRowAndTheLastPictureBecomesTheDailyOne)
{
    struct Case {
        int pictures;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        { 7, { "RecommendItem: r1 r2", "RecommendItem: r3 r4", "RecommendItem: r5 r6", "RecommendLastItem: r7" } },
        { 4, { "RecommendItem: r1 r2", "RecommendItem: r3 r4" } },
        { 1, { "RecommendLastItem: r1" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictures);
        // Clears the request count along with the old answer, so that each pass can expect exactly
        // one request.
        stub.Reset();
        SetPictures(c.pictures);
        auto* panel = MakePanel();
        EXPECT_TRUE(Spinning(panel));
        ASSERT_TRUE(StepUntil([&] { return !Spinning(panel); }));
        // The rows are read one frame after the loading sign has gone, not in the same frame.
        Step();
        EXPECT_EQ(Rows(panel->mainImageListView->loopList.Get()), c.rows);
        EXPECT_EQ(stub.Count("/api/daily"), 1);

        // The stored form is the id, a comma and the thumbnail address. With 7 pictures it starts
        // with "r7,", and it is expected both in memory and in preferences.
        const std::string daily = "r" + std::to_string(c.pictures) + "," + Thumb(c.pictures);
        EXPECT_EQ(UserData::Instance().BannerRecId(), daily);
        EXPECT_EQ(engine::PlayerPrefs::GetString("BannerRecId", ""), daily);
        ASSERT_NE(UserData::Instance().BannerPaintBean(), nullptr);
        EXPECT_EQ(UserData::Instance().BannerPaintBean()->imageId, "r" + std::to_string(c.pictures));
        // The step lets the destruction take effect before the next pass builds its panel on the
        // same canvas.
        engine::Object::Destroy(panel->GetGameObject());
        Step();
    }
}

TEST_F(RecommendTest, TheLastRowsPictureOpensLikeAnyOther)
{
    SetPictures(3);
    auto* panel = MakePanel();
    ASSERT_TRUE(StepUntil([&] { return !Spinning(panel); }));
    Step();
    auto* list = panel->mainImageListView->loopList.Get();
    // Three pictures give a row with r1 and r2 and a last row with r3. Tapping the last row first,
    // then the second cell of the first row, must log r3 before r2, so a mix-up of row or cell
    // would show.
    Tap(list->GetShownItemByIndex(1)->GetGameObject()->Find("Cell0/Frame"));
    Tap(list->GetShownItemByIndex(0)->GetGameObject()->Find("Cell1/Frame"));
    ASSERT_EQ(HomeEventLog::pictures.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<ImageItemBean>(HomeEventLog::pictures[0])->id, "r3");
    EXPECT_EQ(std::dynamic_pointer_cast<ImageItemBean>(HomeEventLog::pictures[1])->id, "r2");
}

TEST_F(RecommendTest, AFailedOrEmptyAnswerLeavesTheGridEmptyAndKeepsTheStoredDailyPicture)
{
    // The last body is valid JSON, but an object where a list is expected.
    const BadReply cases[] = {
        { "server error", nullptr },
        { "empty list", "[]" },
        { "not a list", R"({"id": "r1"})" },
    };
    // Stored before the panels are made, so that an overwrite or a cleared value would be noticed.
    // The part before the comma is what the paint bean later reports as its image id.
    UserData::Instance().SetBannerRecId("old,http://cdn/old.png");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Serve("/api/daily", c);
        auto* panel = MakePanel();
        ASSERT_TRUE(StepUntil([&] { return !Spinning(panel); }));
        EXPECT_EQ(panel->mainImageListView->loopList->GetShownItemCount(), 0);
        EXPECT_EQ(engine::PlayerPrefs::GetString("BannerRecId", ""), "old,http://cdn/old.png");
        EXPECT_EQ(UserData::Instance().BannerPaintBean()->imageId, "old");
        engine::Object::Destroy(panel->GetGameObject());
        Step();
    }
}

TEST_F(RecommendTest, TheOlderListShowsOnePicturePerRowAndKeepsNoDailyPicture)
{
    SetPictures(3);
    auto* page = GetEngine().Instantiate(RecommendTemplates::kOldPage, canvas)->GetComponent<RecommendContent>();
    EXPECT_TRUE(page->loadingTransform->IsActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return !page->loadingTransform->IsActiveSelf(); }));
    Step();
    auto* list = page->recommendListView->loopList.Get();
    // All three rows use the same template; an odd last picture gets no special one here, unlike
    // in the grid.
    EXPECT_EQ(Rows(list),
        (std::vector<std::string> { "RecommendListItem: r1", "RecommendListItem: r2", "RecommendListItem: r3" }));
    // Checked after the list has loaded, so the empty value shows that this page writes no daily
    // picture.
    EXPECT_EQ(UserData::Instance().BannerRecId(), "");

    Tap(list->GetShownItemByIndex(1)->GetGameObject()->Find("Cell0/Frame"));
    ASSERT_EQ(HomeEventLog::pictures.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<ImageItemBean>(HomeEventLog::pictures[0])->id, "r2");
}

}
