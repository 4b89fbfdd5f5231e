#include "app/DemoScene.h"
#include "app/DesktopWindow.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/PictureRoad.h"
#include "app/StartUp.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "foundation/AppSetting.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

namespace {

// Real seconds a headless road may take in all.
constexpr double kRoadSeconds = 1200;

// Tries the user's data folder, then the home folder, then the temporary one. A variable set to
// empty text counts as unset.
std::filesystem::path DefaultDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "colour-game";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/colour-game";
    return std::filesystem::temp_directory_path() / "colour-game";
}

// A window only makes sense where someone can see it; elsewhere the run is headless and ends
// on its own.
bool HasDisplay()
{
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY" })
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

// Points every address of the settings that lives on the settings' content server at `server`.
void UseServer(const std::string& server)
{
    using Base::AppSetting::AppSetting;
    // Edits a copy and installs it at the end, once all addresses are changed.
    auto setting = std::make_shared<AppSetting>(AppSetting::instance());
    // The server text must not be empty, since its last character is read; the caller checks that.
    // The base always ends in a slash.
    std::string base = server.back() == '/' ? server : server + "/";
    // Kept as a copy because the loop rewrites this very field first, and the later addresses are
    // still compared with the old base. With old base "A/" and new base "B/", "A/x" becomes "B/x",
    // while an address starting otherwise stays as it is.
    const std::string old = setting->urlHttpBase;
    for (std::string* url : { &setting->urlHttpBase, &setting->urlHttpBaseDebug, &setting->urlIdConfig,
             &setting->urlIdConfigDebug, &setting->quellAnalyzeUrl, &setting->quellBiUrl })
        if (!old.empty() && url->rfind(old, 0) == 0)
            *url = base + url->substr(old.size());
    // Both bases end up at the server, even a debug one that did not start with the old base.
    setting->urlHttpBase = setting->urlHttpBaseDebug = base;
    AppSetting::SetInstance(setting);
}

// The console keeps every warning and error; plain lines (the engine's traces, per-fill ones
// among them, and the stand-ins' chatter) only under the settings' debug switch or --verbose.
void QuietConsole()
{
    engine::Debug::SetSink([](engine::LogType type, std::string_view line) {
        if (type == engine::LogType::Log)
            return;
        const char* prefix = type == engine::LogType::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    });
}

}

int main(int argc, char** argv)
{
    std::string error;
    auto options = app::ParseOptions({ argv + 1, argv + argc }, error);
    if (!options) {
        std::cerr << "colour-game: " << error << "\n" << app::Usage();
        return 2;
    }
    // Absolute, since local files are loaded through file:// addresses, which take no relative path.
    std::filesystem::path data = std::filesystem::absolute(options->data.empty() ? DefaultDataFolder() : options->data);
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    engine::Application::SetPersistentDataPath(data);
    const auto content = std::filesystem::absolute(options->content);
    engine::Application::SetStreamingAssetsPath(content / "streaming");
    engine::Application::SetDataPath(content);
    engine::Screen::SetSize(options->width, options->height);

    std::unique_ptr<app::DesktopWindow> window;
    if (!options->headless && (HasDisplay() || options->seconds > 0))
        window = app::DesktopWindow::Open(options->width, options->height, options->seconds > 0);
    bool wall = window || options->wallClock;
    engine::Engine engine({ wall ? engine::ClockMode::Wall : engine::ClockMode::Manual });
    auto& renderer = engine.GetService<engine::Renderer>(); // first, so the UI measures text with the real fonts

    bool captureFailed = false;
    engine::Handle<app::PictureRoad> roadHandle;
    std::filesystem::path roadOut;
    if (options->demo) {
        app::RegisterDemoScene(engine);
        engine.LoadScene(app::kDemoSceneName);
    } else {
        if (Base::AppSetting::AppSetting::GetLoadError()) {
            std::cerr << "colour-game: " << *Base::AppSetting::AppSetting::GetLoadError() << "\n";
            return 1;
        }
        if (!options->server.empty())
            UseServer(options->server);
        if (!options->verbose && !Base::AppSetting::AppSetting::instance().debug)
            QuietConsole();
        if (!app::StartUp(error)) {
            std::cerr << "colour-game: " << error << "\n";
            return 1;
        }
        if (!window || options->autoplay) {
            // The road plays the game through by itself; without a window it always does.
            std::filesystem::path out = options->out.empty() ? data / "captures" : options->out;
            app::RoadOptions road;
            road.out = std::filesystem::absolute(out);
            roadOut = road.out;
            road.stopAfterFills = options->stopAfterFills;
            road.killAfterFills = options->killAfterFills;
            road.verbose = options->verbose;
            road.capture = [&renderer, &captureFailed](const std::filesystem::path& path) {
                std::error_code ignored;
                std::filesystem::create_directories(path.parent_path(), ignored);
                captureFailed = !renderer.CaptureScreenshot(path) || captureFailed;
            };
            auto* roadComponent = engine::GameObject::Create("PictureRoad")->AddComponent<app::PictureRoad>();
            roadComponent->Configure(std::move(road));
            roadHandle = engine::Handle<app::PictureRoad>(roadComponent);
        }
        app::LoadFirstScene(engine);
    }

    if (window)
        return window->Run(engine, options->seconds, options->capture);
    app::HeadlessRun run(engine, options->wallClock);
    if (!options->capture.empty())
        run.CaptureLastFrame(std::filesystem::absolute(options->capture));
    // The road ends by itself; it is stopped only when it has not after this much real time
    // (each of its steps gives up long before), never after a count of frames.
    const bool frameBudget = options->demo || options->framesGiven;
    int result
        = run.Run(frameBudget ? options->frames : std::numeric_limits<int>::max(), frameBudget ? 0.0 : kRoadSeconds);
    if (roadHandle && roadHandle->GetResult() != "finished" && roadHandle->GetResult() != "stopped") {
        std::cerr << "colour-game: the picture road did not end: "
                  << (roadHandle->GetResult().empty()
                             ? (frameBudget ? "out of frames"
                                            : "out of time after " + std::to_string(int(kRoadSeconds)) + " s")
                             : roadHandle->GetResult())
                  << "\n";
        return 1;
    }
    if (roadHandle)
        std::cout << "colour-game: the picture road " << roadHandle->GetResult() << "; captures and report in "
                  << roadOut.string() << std::endl;
    return result != 0 || captureFailed ? 1 : 0;
}
