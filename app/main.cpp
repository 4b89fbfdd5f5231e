#include "app/DemoScene.h"
#include "app/DesktopWindow.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/PictureRoad.h"
#include "app/StartUp.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "foundation/AppSetting.h"
#include "screens/GameManager.h"
#include "screens/Splash.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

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
    auto setting = std::make_shared<AppSetting>(AppSetting::instance());
    std::string base = server.back() == '/' ? server : server + "/";
    const std::string old = setting->urlHttpBase;
    for (std::string* url : { &setting->urlHttpBase, &setting->urlHttpBaseDebug, &setting->urlIdConfig,
             &setting->urlIdConfigDebug, &setting->quellAnalyzeUrl, &setting->quellBiUrl })
        if (!old.empty() && url->rfind(old, 0) == 0)
            *url = base + url->substr(old.size());
    setting->urlHttpBase = setting->urlHttpBaseDebug = base;
    AppSetting::SetInstance(setting);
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
    std::filesystem::path data = options->data.empty() ? DefaultDataFolder() : options->data;
    std::error_code ignored;
    std::filesystem::create_directories(data, ignored);
    engine::Application::SetPersistentDataPath(data);
    engine::Application::SetStreamingAssetsPath(options->content / "streaming");
    engine::Application::SetDataPath(options->content);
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
        if (!app::StartUp(error)) {
            std::cerr << "colour-game: " << error << "\n";
            return 1;
        }
        std::filesystem::path out = options->out.empty() ? data / "captures" : options->out;
        app::RoadOptions road;
        road.autoplay = options->autoplay || !window;
        road.out = std::filesystem::absolute(out);
        roadOut = road.out;
        road.stopAfterFills = options->stopAfterFills;
        road.killAfterFills = options->killAfterFills;
        road.capture = [&renderer, &captureFailed](const std::filesystem::path& path) {
            std::error_code ignored;
            std::filesystem::create_directories(path.parent_path(), ignored);
            captureFailed = !renderer.CaptureScreenshot(path) || captureFailed;
        };
        if (road.autoplay) {
            // The headless road still opens its picture on the small colouring page, started
            // without the first scene's start screen.
            auto* roadObject = engine::GameObject::Create("PictureRoad");
            auto* roadComponent = roadObject->AddComponent<app::PictureRoad>();
            roadComponent->Configure(std::move(road));
            engine::Handle<app::PictureRoad> handle(roadComponent);
            roadHandle = handle;
            GameManager::Instance();
            Logic::Scripts::Splash::Prepare([handle] {
                if (handle)
                    handle->SetReady();
            });
        } else {
            app::LoadFirstScene(engine);
        }
    }

    if (window)
        return window->Run(engine, options->seconds, options->capture);
    app::HeadlessRun run(engine, options->wallClock);
    if (!options->capture.empty())
        run.CaptureLastFrame(std::filesystem::absolute(options->capture));
    int frames = options->demo || options->framesGiven ? options->frames : 1 << 22;
    int result = run.Run(frames);
    if (roadHandle && roadHandle->GetResult() != "finished" && roadHandle->GetResult() != "stopped") {
        std::cerr << "colour-game: the picture road did not end: "
                  << (roadHandle->GetResult().empty() ? "out of frames" : roadHandle->GetResult()) << "\n";
        return 1;
    }
    if (roadHandle)
        std::cout << "colour-game: the picture road " << roadHandle->GetResult() << "; captures and report in "
                  << roadOut.string() << std::endl;
    return result != 0 || captureFailed ? 1 : 0;
}
