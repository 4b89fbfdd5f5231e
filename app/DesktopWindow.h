#pragma once
#include "engine/core/Forward.h"
#include "engine/core/Math.h"

#include <filesystem>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {
class AdNetworkPluginsOverlay;
}

namespace app {

class PointerMapper;

// The game in an SDL window: shows the renderer's framebuffer, feeds mouse, wheel and Escape to
// the input, keeps the screen size in step with the window and pauses the game while the window
// is in the background. The ad networks' stand-ins show their ads on it; while a full-screen ad
// is up the mouse goes to the ad, not the game.
class DesktopWindow {
public:
    // None when no display can be opened (the caller then runs headless). SDL's virtual video
    // drivers count as no display unless `allowVirtual`, since nobody could close that window.
    static std::unique_ptr<DesktopWindow> Open(int width, int height, bool allowVirtual);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Runs frames until the window closes, the game quits or `seconds` (when > 0) have passed.
    // A `capture` path gets what the window showed last, read back from the window. 0 on success.
    int Run(engine::Engine& engine, float seconds, const std::filesystem::path& capture);

    // The same, a frame at a time, for a caller that acts between frames: Begin, then Frame
    // until it answers false (the window closed, the game quit or the time ran out), then End,
    // which pauses the game as a phone does before it ends an app. End answers whether the
    // capture, if one was asked for, was written.
    void Begin(engine::Engine& engine, float seconds = 0, const std::filesystem::path& capture = {});
    bool Frame();
    bool End();

    // The SDL window's id, for tests that drive it through the display.
    unsigned GetWindowId() const;
    host::AdNetworkPluginsOverlay* GetAdOverlay() const { return _ads.get(); }

private:
    DesktopWindow();
    void Resize(int width, int height);
    void Present(engine::Engine& engine, bool whole); // draws the frame; SDL_RenderPresent shows it
    bool CaptureWindow(const std::filesystem::path& path);
    void HandleEvents();
    void Press(engine::Vector2 position, bool ctrl);
    double Seconds() const;

    struct Running;
    std::unique_ptr<Running> _running;
    std::shared_ptr<host::AdNetworkPluginsOverlay> _ads;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
};

}
