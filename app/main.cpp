#include "app/DemoScene.h"
#include "app/DesktopWindow.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"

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
    engine::Application::SetStreamingAssetsPath(options->content);
    engine::Application::SetDataPath(options->content);
    engine::Screen::SetSize(options->width, options->height);

    std::unique_ptr<app::DesktopWindow> window;
    if (!options->headless && (HasDisplay() || options->seconds > 0))
        window = app::DesktopWindow::Open(options->width, options->height, options->seconds > 0);
    bool wall = window || options->wallClock;
    engine::Engine engine({ wall ? engine::ClockMode::Wall : engine::ClockMode::Manual });
    engine.GetService<engine::Renderer>(); // first, so the UI measures text with the real fonts
    app::RegisterDemoScene(engine);
    engine.LoadScene(app::kDemoSceneName);

    if (window)
        return window->Run(engine, options->seconds, options->capture);
    app::HeadlessRun run(engine, options->wallClock);
    if (!options->capture.empty())
        run.CaptureLastFrame(std::filesystem::absolute(options->capture));
    return run.Run(options->frames);
}
