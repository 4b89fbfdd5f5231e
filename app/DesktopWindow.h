#pragma once
#include "engine/core/Forward.h"

#include <filesystem>
#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace app {

// The game in an SDL window: shows the renderer's framebuffer, feeds mouse, wheel and Escape to
// the input, keeps the screen size in step with the window and pauses the game while the window
// is in the background.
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

private:
    DesktopWindow() = default;
    void Resize(int width, int height);
    void Present(engine::Engine& engine, bool whole); // draws the frame; SDL_RenderPresent shows it
    bool CaptureWindow(const std::filesystem::path& path);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
};

}
