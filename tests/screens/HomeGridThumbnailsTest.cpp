/*
 * Runs the home scene against a real content server process and judges the thumbnails by their
 * pixels. A test fetches replies from the server with an HTTP client, copies the bodies into the
 * content stub, and only then loads the scene, because the screens take their lists from that
 * stub. It then steps the engine until the visible cells hold textures and counts coloured pixels
 * to tell line art from finished pictures. Picture files written for a test go through one helper,
 * which records their folders so that the fixture can delete them afterwards.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Texture2D.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/Const.h"
#include "foundation/TabLayout.h"
#include "engine/core/RectTransform.h"
#include "engine/input/ScriptedTouches.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "picturefiles/PluginHelper.h"
#include "host/PictureHelpers.h"
#include "screens/BaseRowItemView.h"
#include "screens/CategoryItemView.h"
#include "screens/DiscoveryItemView.h"
#include "screens/DiscoveryListPanel.h"
#include "screens/DiscoveryListView.h"
#include "screens/HomeManager.h"
#include "screens/HomeScene.h"
#include "screens/ImageListPanel.h"
#include "screens/MainImageListView.h"
#include "services/HonorManager.h"
#include "services/ImageItemBean.h"
#include "tests/ads/placements/PlacementFixture.h"
#include "tests/services/ContentReplyFixture.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/ContentStub.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using Logic::Scripts::Home::Base::ImageItemBean;
using Logic::Scripts::Home::Category::Item::CategoryItemView;
using Logic::Scripts::UI::Classify::Panel::ImageListPanel;
using namespace placements_test;

// The home's first tab against our sample catalogue, on a 1080 x 1920 screen: the category list
// and the first page of the first category come from the content server (through the screens'
// content stub, which holds the same reply key), and every cell loads its thumbnail from it.
class HomeGridThumbnailsTest : public PlacementFixture {
protected:
    HomeGridThumbnailsTest()
    {
        engine::Screen::SetSize(1080, 1920);
        // The honor manager is a singleton that outlives a test, so the empty list replaces honors
        // an earlier test in the same process may have set.
        Logic::Scripts::V2::Honor::Logic::HonorManager::Instance().InitBeans({});
        stub.Reset();
        host::RegisterPictureHelpers();
        Logic::ColorLib::Plugins::PluginHelper::Instance().Init();
        HomeScene::RegisterHomeScene(GetEngine());
    }
    ~HomeGridThumbnailsTest() override
    {
        // With an error code, remove_all reports a failure instead of throwing, which matters
        // because an exception leaving a destructor ends the process. A folder can be listed
        // several times; removing one that is already gone is not an error.
        std::error_code ignored;
        for (const auto& folder : _written)
            std::filesystem::remove_all(folder, ignored);
    }

    // The picture folders as the cells find them (fixed when the storage was first made, which
    // may have been for another test's data folder) and as the records find their finished marker
    // (the current data folder); in the game they are one folder.
    static std::vector<std::filesystem::path> Folders(const std::string& id)
    {
        std::filesystem::path cells(Logic::ColorLib::ColorFileLocalStorage::Instance().GetBaseFilePath());
        std::filesystem::path records = engine::Application::GetPersistentDataPath() / "Images";
        // When both paths agree, one entry is enough; otherwise each file has to be written twice,
        // once where the cells look and once where the records look.
        if (cells == records)
            return { cells / id };
        return { cells / id, records / id };
    }
    void WriteFile(const std::string& id, const std::string& name, const std::string& bytes)
    {
        // Puts the same bytes into each folder the picture has. Binary mode keeps PNG data
        // unchanged on platforms that translate line ends. The folder is recorded on every write,
        // so three files for one picture list it three times.
        for (const auto& folder : Folders(id)) {
            std::filesystem::create_directories(folder);
            std::ofstream(folder / name, std::ios::binary) << bytes;
            _written.push_back(folder);
        }
    }

    // How many pixels of a texture carry colour (not white, black or grey).
    static int Coloured(const engine::Texture2D& texture)
    {
        int count = 0;
        // The subtraction and comparison run before the +=, so each pixel adds 0 or 1. A pixel of
        // 200, 180, 170 has a spread of 30 and counts; 120, 120, 110 has a spread of 10 and does
        // not, and neither does a spread of exactly 24. Alpha plays no part.
        for (const auto& p : texture.GetPixels32())
            count += std::max({ p.r, p.g, p.b }) - std::min({ p.r, p.g, p.b }) > 24;
        return count;
    }

    // A reference to the one shared stub, which is why the constructor resets it: replies set by
    // an earlier test would otherwise still be there.
    testing_support::ContentStub& stub = testing_support::ContentStub::Get();
    testing_support::TempFolder settings;

private:
    std::vector<std::filesystem::path> _written;
};

// Compares two kinds of cell in one grid: pictures with files in the player's folder must show
// colour, and the others must show none.
TEST_F(HomeGridThumbnailsTest, CellsShowTheLineArtOfNewPicturesAndThePlayersOwnThumbnailOfStartedOnes)
{
    testing_support::ContentServerProcess server(testing_support::SourceDir() / "content/server",
        testing_support::WriteServerSettings(settings.Path(), content_reply_fixture::kKeys));
    ASSERT_TRUE(server.IsRunning());
    httplib::Client client("127.0.0.1", server.Port());
    auto categories = client.Get("/api/category/list");
    // The result is false when no reply came at all, so it is tested before its status is read.
    ASSERT_TRUE(categories && categories->status == 200);
    stub.SetRaw("/api/category/list", categories->body);
    // The page number goes to the server only; the stub is keyed by the bare path, without the
    // query.
    auto page = client.Get("/api/category/1/paints?page=1");
    ASSERT_TRUE(page && page->status == 200);
    stub.SetRaw("/api/category/1/paints", page->body);

    // 1002 was started and 1004 finished here: their thumbnails are the player's own colours
    // (the finished pictures as the server draws its covers stand in for them).
    for (const char* id : { "1002", "1004" }) {
        auto cover = client.Get(std::string("/cover/") + id + ".png");
        ASSERT_TRUE(cover && cover->status == 200);
        WriteFile(id, "thumb.png", cover->body);
        // Both pictures get a thumbnail and an "edit" file, and 1004 alone also gets an info.txt.
        // All of them must be on disk before the scene loads, since cells choose their image while
        // it runs.
        WriteFile(id, "edit", "1");
    }
    WriteFile("1004", "info.txt", "");

    ASSERT_TRUE(GetEngine().LoadScene(Const::Scene::HOME));
    Step();
    auto* home = GetEngine().FindObjectOfType<HomeManager>();
    ASSERT_NE(home, nullptr);
    auto* panel
        = home->contents[0]->GetGameObject()->Find("ImagePanel/ImageListPanel")->GetComponent<ImageListPanel>();
    ASSERT_TRUE(StepUntil([&] { return panel->LoadedCount() > 0; }));

    // The cells on screen, by picture id, once every one has its image.
    std::map<std::string, CategoryItemView*> cells;
    // Rebuilds the map on each call, because the list may reuse or replace its cells between
    // steps. It returns true once each collected cell has a texture. That also holds for an empty
    // map, so the size check after the wait is what demands real cells.
    auto collect = [&] {
        cells.clear();
        for (int row = 0; row < 8; ++row) {
            // Rows that are not on screen come back null and are skipped, so asking for eight rows
            // is fine even when fewer are visible.
            auto* shown = panel->mainImageListView->loopList->GetShownItemByIndex(row);
            if (!shown)
                continue;
            for (const auto& cell : shown->GetComponent<Logic::Scripts::ListView::BaseRowItemView>()->mItemList) {
                auto* view = dynamic_cast<CategoryItemView*>(cell.Get());
                // Inactive cells and cells without a record are left out; they would never receive
                // a texture and the wait would not end.
                if (view && view->GetGameObject()->IsActiveSelf() && view->GetBean())
                    cells[view->GetBean()->id.value_or("")] = view;
            }
        }
        return std::all_of(cells.begin(), cells.end(), [](const auto& entry) {
            return entry.second->image && entry.second->image->GetTexture();
        });
    };
    ASSERT_TRUE(StepUntil(collect, 60));
    ASSERT_GE(cells.size(), 6u);
    for (const auto& [id, cell] : cells) {
        SCOPED_TRACE(id);
        const auto& texture = *cell->image->GetTexture();
        if (id == "1002" || id == "1004") {
            // More than a quarter of the pixels must carry colour: for a 400 x 400 texture that is
            // more than 40000 of 160000.
            EXPECT_GT(Coloured(texture), texture.GetWidth() * texture.GetHeight() / 4) << "the player's colours";
        } else {
            EXPECT_EQ(Coloured(texture), 0) << "a picture not started shows its lines on white";
            EXPECT_EQ(std::max(texture.GetWidth(), texture.GetHeight()), Const::Value::ItemImageSize);
        }
    }
    // Picture 1004 must be among the collected cells, as at() throws for an unknown key.
    EXPECT_TRUE(cells.at("1004")->finishImage->IsActiveSelf());

    const auto captures = std::filesystem::path(COLOUR_BINARY_DIR) / "captures";
    // The captures folder lies in the build tree and is not in the fixture's clean-up list, so the
    // image stays for viewing after the run.
    std::filesystem::create_directories(captures);
    Step(2);
    EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(captures / "home-grid.png"));
}

// The discovery tab: each theme's cover is its picture finished, with its lines.
TEST_F(HomeGridThumbnailsTest, ThemeCoversShowTheFinishedPictures)
{
    testing_support::ContentServerProcess server(testing_support::SourceDir() / "content/server",
        testing_support::WriteServerSettings(settings.Path(), content_reply_fixture::kKeys));
    ASSERT_TRUE(server.IsRunning());
    httplib::Client client("127.0.0.1", server.Port());
    for (const char* path : { "/api/category/list", "/api/theme/list" }) {
        auto reply = client.Get(path);
        ASSERT_TRUE(reply && reply->status == 200) << path;
        stub.SetRaw(path, reply->body);
    }
    ASSERT_TRUE(GetEngine().LoadScene(Const::Scene::HOME));
    Step();
    auto* home = GetEngine().FindObjectOfType<HomeManager>();
    ASSERT_NE(home, nullptr);
    // Corners 0 and 2 are diagonal opposites, so their average is the middle of the tab: 270, 0
    // and 540, 150 give 405, 75. The tap goes through scripted input, so it also exercises the
    // tab's own touch handling.
    auto corners = home->tabLayout->tabItems[1]->GetGameObject()->GetRectTransform()->GetWorldCorners();
    engine::ScriptedTouches touches(GetEngine());
    touches.Tap({ (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    Step();
    auto* panel = home->contents[1]->GetComponent<Logic::Scripts::V2::Discovery::DiscoveryListPanel>();
    ASSERT_NE(panel, nullptr);
    std::vector<Logic::Scripts::V2::Discovery::DiscoveryItemView*> covers;
    auto loaded = [&] {
        covers.clear();
        // The panel may not have its list yet in the first steps; returning false keeps the wait
        // going.
        if (!panel->mainImageListView || !panel->mainImageListView->loopList)
            return false;
        for (int row = 0; row < 4; ++row) {
            auto* shown = panel->mainImageListView->loopList->GetShownItemByIndex(row);
            if (!shown)
                continue;
            for (const auto& cell : shown->GetComponent<Logic::Scripts::ListView::BaseRowItemView>()->mItemList) {
                auto* view = dynamic_cast<Logic::Scripts::V2::Discovery::DiscoveryItemView*>(cell.Get());
                if (view && view->GetGameObject()->IsActiveSelf())
                    covers.push_back(view);
            }
        }
        // Exactly four covers are required before textures are looked at, so an empty or
        // half-filled list cannot end the wait.
        return covers.size() == 4
            && std::all_of(covers.begin(), covers.end(), [](auto* view) { return view->image && view->image->GetTexture(); });
    };
    ASSERT_TRUE(StepUntil(loaded, 60));
    for (auto* view : covers) {
        const auto& texture = *view->image->GetTexture();
        EXPECT_GT(Coloured(texture), texture.GetWidth() * texture.GetHeight() / 4);
    }
    const auto captures = std::filesystem::path(COLOUR_BINARY_DIR) / "captures";
    std::filesystem::create_directories(captures);
    Step(2);
    EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(captures / "home-discover.png"));
}

}
