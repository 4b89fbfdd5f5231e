// What a player waits for between tapping a picture on the home and seeing it ready to colour:
// from the release of a tap on a picture cell of the home's first tab to the first drawn frame
// of its colouring screen with its number labels. The whole game runs as the window runs it
// (first scene, then "HomeScene", every frame rendered, frames paced at 60 a second) against the
// local content server. One picture's files are on the device, the other is fetched; both have
// 2000 regions, as BM_OpenPicture's. Beside them, in the same run and for the same pictures: the
// opening alone (ColorManager from the files, frames 1 ms apart, as BM_OpenPicture) and the fetch
// alone (the game's downloader and unpacker, as BM_DownloadAndUnpack).
// Goals: present within 1.5x of its opening alone; fetched within fetch + opening + 20%.
#include "app/StartUp.h"
#include "colouring/ColorManager.h"
#include "colouring/ColorPaintInit.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedTouches.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/AppSetting.h"
#include "picturefiles/ColorFileLocalStorage.h"
#include "screens/BaseItemView.h"
#include "screens/BaseRowItemView.h"
#include "screens/HomeManager.h"
#include "screens/HonorClaim.h"
#include "screens/ImageListPanel.h"
#include "services/DownloadItem.h"
#include "services/HttpWebRequestDownload.h"
#include "services/ImageItemBean.h"
#include "services/PlayerDataManager.h"
#include "services/StatusInfo.h"
#include "services/ZipUtility.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"
#include "tools/picture-maker/PictureMaker.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Logic::ColorLib::ColorManager;
using Logic::ColorLib::ColorFileLocalStorage;

const nlohmann::json kKeys = { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "bench-password" },
    { "decryptAesIdConfig", "0123456789abcdef" }, { "quellBiSecretAndroid", "0123456789abcdef" } };
constexpr const char* kPresent = "1";
constexpr const char* kFetched = "2";
constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);

picture_maker::PictureOptions Options(int seed)
{
    picture_maker::PictureOptions options;
    options.regions = 2000;
    options.numbers = 24;
    options.seed = seed;
    return options;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The game as the window runs it, started once for the whole run.
struct Game {
    testing_support::TempFolder data, serverRoot, serverSettings;
    std::unique_ptr<testing_support::ContentServerProcess> server;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;
    engine::Handle<HomeManager> home;
    Clock::time_point last = Clock::now();
    size_t listedBeforeLabels = 0;
    bool labelsDrawn = false; // in the frame just rendered
    std::string failure;

    Game()
    {
        std::ofstream(serverRoot.Path() / "catalogue.json") << R"({
            "categories": [{"id": "1", "name": "Bench"}],
            "pictures": [
                {"id": "1", "reward": "0", "category_id": ["1"], "make": {"regions": 2000, "numbers": 24, "seed": 2000}},
                {"id": "2", "reward": "0", "category_id": ["1"], "make": {"regions": 2000, "numbers": 24, "seed": 2001}}],
            "home": [{"category": "1", "pictures": ["1", "2"]}]})";
        server = std::make_unique<testing_support::ContentServerProcess>(
            serverRoot.Path(), testing_support::WriteServerSettings(serverSettings.Path(), kKeys));
        engine::Application::SetPersistentDataPath(data.Path());
        engine::Application::SetDataPath(testing_support::SourceDir() / "content");
        engine::Application::SetStreamingAssetsPath(testing_support::SourceDir() / "content" / "streaming");
        engine::Screen::SetSize(1080, 1920);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig { engine::ClockMode::Wall });
        renderer = &engine->GetService<engine::Renderer>();
        renderer->SetSurfaceAttached(true);
        // The labels are the immediate-mode pass's text, between these two sources.
        renderer->AddDrawSource(engine::ImmediateGui::kDrawOrder - 1,
            [this](engine::DisplayList& list) { listedBeforeLabels = list.Commands().size(); });
        renderer->AddDrawSource(engine::ImmediateGui::kDrawOrder + 1, [this](engine::DisplayList& list) {
            const auto& commands = list.Commands();
            for (size_t i = listedBeforeLabels; i < commands.size(); ++i)
                labelsDrawn = labelsDrawn || commands[i].kind == engine::DrawKind::Text;
        });

        using Base::AppSetting::AppSetting;
        auto settings = std::make_shared<AppSetting>(AppSetting::instance());
        const std::string old = settings->urlHttpBase, base = server->BaseUrl();
        for (std::string* url : { &settings->urlIdConfig, &settings->urlIdConfigDebug, &settings->quellAnalyzeUrl,
                 &settings->quellBiUrl })
            if (!old.empty() && url->rfind(old, 0) == 0)
                *url = base + url->substr(old.size());
        settings->urlHttpBase = settings->urlHttpBaseDebug = base;
        settings->decryptAes = kKeys["decryptAes"];
        settings->decryptZip = kKeys["decryptZip"];
        settings->decryptAesIdConfig = kKeys["decryptAesIdConfig"];
        settings->quellBiSecretAndroid = kKeys["quellBiSecretAndroid"];
        AppSetting::SetInstance(settings);

        std::string error;
        if (!app::StartUp(error)) {
            failure = "start-up: " + error;
            return;
        }
        app::LoadFirstScene(*engine);
        if (!picture_maker::MakePicture(Options(2000), PictureFolder(kPresent))) {
            failure = "the present picture could not be made";
            return;
        }
        PlayerDataManager::statusInfo().RateUsTodayShow = true; // a dialog once a day, not the wait measured
        auto start = Clock::now();
        while (!Cell(kPresent) || !Cell(kFetched)) {
            if (Seconds(start) > 60) {
                failure = "the home never showed both pictures";
                return;
            }
            Frame();
        }
    }

    static std::filesystem::path PictureFolder(const std::string& id)
    {
        return std::filesystem::path(ColorFileLocalStorage::Instance().GetBaseFilePath()) / id;
    }

    // One frame as the window runs it: at most 60 a second, the time that really passed.
    void Frame()
    {
        std::this_thread::sleep_until(last + kFrame);
        auto now = Clock::now();
        labelsDrawn = false;
        engine->Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }

    // The shown cell of the home's first tab that holds picture `id`.
    engine::GameObject* Cell(const std::string& id)
    {
        if (!home)
            home = engine::Handle<HomeManager>(engine->FindObjectOfType<HomeManager>());
        if (!home || home->contents.empty() || !home->contents[0])
            return nullptr;
        auto* panelObject = home->contents[0]->GetGameObject()->Find("ImagePanel/ImageListPanel");
        auto* panel = panelObject ? panelObject->GetComponent<Logic::Scripts::UI::Classify::Panel::ImageListPanel>()
                                  : nullptr;
        if (!panel || !panel->mainImageListView || !panel->mainImageListView->loopList)
            return nullptr;
        for (int row = 0; row < 4; ++row) {
            auto* item = panel->mainImageListView->loopList->GetShownItemByIndex(row);
            auto* cells = item ? item->GetComponent<Logic::Scripts::ListView::BaseRowItemView>() : nullptr;
            if (!cells)
                continue;
            for (const auto& cell : cells->mItemList) {
                auto bean = cell ? std::dynamic_pointer_cast<Logic::Scripts::Home::Base::ImageItemBean>(cell->ItemBean)
                                 : nullptr;
                if (bean && bean->id.value_or("") == id && cell->GetGameObject()->IsActiveInHierarchy())
                    return cell->GetGameObject();
            }
        }
        return nullptr;
    }

    // Closes what the home pops up over the list (the first run's login honor to claim), as a
    // player would, until the cell takes the tap; false (with the reason) when it does not.
    bool ReadyToTap(engine::GameObject* cell, engine::Vector2 point)
    {
        std::vector<const Logic::Scripts::V2::Honor::HonorClaim*> claimed; // each once: it closes over frames
        for (int round = 0; round < 600; ++round) {
            for (auto* claim : engine->FindObjectsOfType<Logic::Scripts::V2::Honor::HonorClaim>())
                if (std::find(claimed.begin(), claimed.end(), claim) == claimed.end()) {
                    claimed.push_back(claim);
                    claim->OnClose();
                }
            auto* system = engine::ui::EventSystem::GetCurrent();
            auto hits = system ? system->RaycastAll(point) : std::vector<engine::ui::EventSystem::RaycastResult> {};
            if (!hits.empty() && hits.front().gameObject && hits.front().gameObject->IsChildOf(cell))
                return true;
            if (round == 599)
                failure = "the cell is covered by " + (hits.empty() || !hits.front().gameObject ? std::string("nothing") : hits.front().gameObject->GetPath());
            Frame();
        }
        return false;
    }

    // Taps the picture's cell; the seconds from the release to the first frame drawn with the
    // colouring screen's labels, or -1.
    double TapAndWait(const std::string& id)
    {
        auto* cell = Cell(id);
        if (!cell)
            return -1;
        auto corners = cell->GetRectTransform()->GetWorldCorners();
        const engine::Vector2 point { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
        if (!ReadyToTap(cell, point))
            return -1;
        engine::ScriptedTouches touches(*engine);
        touches.Down(point);
        Frame();
        touches.Up();
        auto released = Clock::now();
        while (!(labelsDrawn && home && home->GetColorPaint())) {
            if (Seconds(released) > 60)
                return -1;
            Frame();

        }
        return Seconds(released);
    }

    // Back to the home, as the player's back button does; false when the home does not return.
    bool Leave()
    {
        auto* screen = home ? home->GetColorPaint() : nullptr;
        auto* paint = screen ? screen->GetComponent<Logic::Scripts::Color::ColorPaintInit>() : nullptr;
        if (!paint)
            return false;
        paint->OnBackClick();
        auto start = Clock::now();
        while (home->GetColorPaint() || !Cell(kPresent)) {
            if (Seconds(start) > 20)
                return false;
            Frame();
        }
        for (int i = 0; i < 30; ++i) // the home settles: fades, the claim check
            Frame();
        return true;
    }
};

Game& TheGame()
{
    static Game game;
    return game;
}

std::map<std::string, double> means; // seconds, by what was measured

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The fetch alone: the game's downloader and unpacker on the fetched picture's archive.
void BM_FetchAlone(benchmark::State& state)
{
    Game& game = TheGame();
    if (!game.failure.empty()) {
        state.SkipWithError(game.failure.c_str());
        return;
    }
    BaseFramework::HttpWebRequestDownload downloader;
    testing_support::TempFolder work;
    auto archive = work.Path() / "pic2.zip";
    double total = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(work.Path() / "out");
        std::filesystem::remove(archive);
        auto start = Clock::now();
        std::promise<bool> done;
        downloader.Download(BaseFramework::DownloadItem::Create(game.server->BaseUrl() + "zip/pic2.zip",
            archive.string(), BaseFramework::FileMode::Append, nullptr,
            [&done](bool success) { done.set_value(success); }));
        Zip::UnzipCallback callback;
        if (!done.get_future().get()
            || !Zip::ZipUtility::UnzipFromBytes(
                ReadFile(archive), work.Path() / "out", kKeys["decryptZip"], callback, { "pic2" })) {
            state.SkipWithError("fetch failed");
            return;
        }
        total += Seconds(start);
    }
    means["fetch"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FetchAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Argument 0: the picture whose files are present; 1: the one fetched at each tap.
void BM_TapToColouring(benchmark::State& state)
{
    Game& game = TheGame();
    if (!game.failure.empty()) {
        state.SkipWithError(game.failure.c_str());
        return;
    }
    const bool fetched = state.range(0) == 1;
    const std::string id = fetched ? kFetched : kPresent;
    state.SetLabel(fetched ? "fetched" : "present");
    double total = 0;
    int frames = 0;
    for (auto _ : state) {
        if (fetched) {
            std::error_code ignored;
            std::filesystem::remove_all(Game::PictureFolder(id), ignored);
        }
        const int before = game.engine->GetFrameCount();
        const double seconds = game.TapAndWait(id);
        if (seconds < 0) {
            state.SkipWithError(game.failure.empty() ? "the colouring screen never showed its labels" : game.failure.c_str());
            return;
        }
        frames += game.engine->GetFrameCount() - before;
        state.SetIterationTime(seconds);
        total += seconds;
        if (!game.Leave()) {
            state.SkipWithError("the home did not come back");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    means[fetched ? "tap fetched" : "tap present"] = total / n;
    state.counters["frames"] = frames / n;
}
BENCHMARK(BM_TapToColouring)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The opening alone, as BM_OpenPicture times it: ColorManager from the files, frames 1 ms
// apart, nothing drawn. Argument as above (the fetched picture's files are the last fetch's).
void BM_OpenAlone(benchmark::State& state)
{
    Game& game = TheGame();
    if (!game.failure.empty()) {
        state.SkipWithError(game.failure.c_str());
        return;
    }
    const bool fetched = state.range(0) == 1;
    const std::string id = fetched ? kFetched : kPresent;
    state.SetLabel(fetched ? "fetched" : "present");
    if (!std::filesystem::exists(Game::PictureFolder(id)) && !picture_maker::MakePicture(Options(2001), Game::PictureFolder(id))) {
        state.SkipWithError("no files to open");
        return;
    }
    game.renderer->SetSurfaceAttached(false);
    double total = 0;
    for (auto _ : state) {
        bool done = false, success = false;
        auto start = Clock::now();
        ColorManager::Instance()->SetUpColorManager(id, 0, 0, {},
            [&](bool result) {
                done = true;
                success = result;
            },
            {});
        while (!done) {
            game.engine->Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double seconds = Seconds(start);
        ColorManager::Instance()->OnRelease();
        game.engine->Step(1.0f / 60);
        if (!success) {
            state.SkipWithError("the picture does not open");
            break;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    game.renderer->SetSurfaceAttached(true);
    game.last = Clock::now();
    means[fetched ? "open fetched" : "open present"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The goals, from the means above (absent when a part was filtered out).
void BM_Goals(benchmark::State& state)
{
    for (auto _ : state) { }
    auto has = [](const char* key) { return means.contains(key); };
    if (has("tap present") && has("open present"))
        state.counters["present_per_open"] = means["tap present"] / means["open present"]; // goal <= 1.5
    if (has("tap fetched") && has("open fetched") && has("fetch"))
        state.counters["fetched_per_fetch_open"]
            = means["tap fetched"] / (means["fetch"] + means["open fetched"]); // goal <= 1.2
}
BENCHMARK(BM_Goals)->Iterations(1);

}
