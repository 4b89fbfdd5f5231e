/*
 * Hosts the engine in an SDL window. Open creates the window, its renderer and a texture as large
 * as the framebuffer; Run then repeats one cycle: handle events, step the engine, copy the
 * framebuffer to the window, present, and sleep until the next frame is due. Resize keeps the
 * texture, the stored size and engine::Screen in agreement, which Present relies on for its
 * copies. Everything is released in the destructor.
 */
#include "app/DesktopWindow.h"

#include "app/PointerMapper.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/gfx/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace app {
namespace {

// SDL counts y down from the top, the engine up from the bottom; the half addresses the pixel's
// centre. In a window 100 high, y = 0 becomes 99.5 and y = 99 becomes 0.5.
engine::Vector2 ToScreen(int x, int y, int height) { return { x + 0.5f, height - (y + 0.5f) }; }

}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height, bool allowVirtual)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Debug::LogWarning(std::string("app: no display: ") + SDL_GetError());
        return nullptr;
    }
    // SDL may return null here, which std::string must not be built from.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!allowVirtual && (driver == "dummy" || driver == "offscreen" || driver == "evdev")) {
        // No DesktopWindow exists yet to do this in its destructor. From the next step on, an
        // early return leaves the shutdown to it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot be used.
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    window->_window = SDL_CreateWindow(
        "Colour by number", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (window->_window)
        window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software rendering when no renderer with vertical sync can be created.
    if (window->_window && !window->_renderer)
        window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_SOFTWARE);
    // Also catches a failed window, since no renderer is created without one.
    if (!window->_renderer) {
        engine::Debug::LogWarning(std::string("app: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    window->Resize(width, height);
    return window;
}

// Children go before their parents: texture, renderer, window, then the video subsystem. The null
// checks let it clean up after an Open that stopped halfway.
DesktopWindow::~DesktopWindow()
{
    if (_texture)
        SDL_DestroyTexture(_texture);
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::Resize(int width, int height)
{
    // The texture test lets the first call through, when there is nothing to keep yet.
    if (width == _width && height == _height && _texture)
        return;
    _width = width;
    _height = height;
    if (_texture)
        SDL_DestroyTexture(_texture);
    // A new texture has no defined content, so a resize must be followed by an upload of the whole
    // frame.
    _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    engine::Screen::SetSize(width, height); // the safe area follows: the whole window
}

void DesktopWindow::Present(engine::Engine& engine, bool whole)
{
    auto& renderer = engine.GetService<engine::Renderer>();
    const auto& frame = renderer.GetFramebuffer();
    if (frame.GetWidth() != _width || frame.GetHeight() != _height)
        return; // the window changed size this frame; the next frame matches again
    auto upload = [&](const engine::RectInt& r) {
        SDL_Rect area { r.x, r.y, r.width, r.height }; // texture rows as the framebuffer's: bottom first
        // The source starts at the rectangle's first pixel, but the pitch is that of a full
        // framebuffer row at 4 bytes per pixel, so the copy steps correctly over the pixels
        // outside the rectangle.
        SDL_UpdateTexture(_texture, &area, frame.Row(r.y) + r.x, _width * 4);
    };
    if (whole)
        upload(frame.GetBounds());
    else
        for (const auto& r : renderer.GetLastDamage())
            upload(r);
    SDL_RenderClear(_renderer);
    // The flip puts the framebuffer's bottom row at the bottom of the window, as SDL treats the
    // first texture row as the top.
    SDL_RenderCopyEx(_renderer, _texture, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
}

bool DesktopWindow::CaptureWindow(const std::filesystem::path& path)
{
    int width = 0, height = 0;
    // Uses the renderer's real output size, which the buffer and the pitch below must match.
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    engine::Image image { width, height, std::vector<engine::Color32>(size_t(width) * height), false };
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4) != 0) {
        engine::Debug::LogError(std::string("app: cannot read the window back: ") + SDL_GetError());
        return false;
    }
    // The window's rows come top first; images keep the bottom row first.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(image.pixels.begin() + ptrdiff_t(y) * width, image.pixels.begin() + ptrdiff_t(y + 1) * width,
            image.pixels.begin() + ptrdiff_t(height - 1 - y) * width);
    auto bytes = engine::EncodePng(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open is still in its failed state here, so this test covers that
    // too.
    if (bytes.empty() || !out) {
        engine::Debug::LogError("app: cannot write " + path.string());
        return false;
    }
    return true;
}

int DesktopWindow::Run(engine::Engine& engine, float seconds, const std::filesystem::path& capture)
{
    auto& input = engine.GetService<engine::InputSystem>();
    auto& renderer = engine.GetService<engine::Renderer>();
    renderer.SetSurfaceAttached(true);
    engine::SdlAudioOutput audio(engine.GetService<engine::AudioMixer>());
    PointerMapper mouse(input);
    bool quit = false;
    // The handler refers to a local variable, so it has to be removed before this method returns.
    engine::Application::SetQuitHandler([&quit] { quit = true; });

    using Clock = std::chrono::steady_clock;
    auto started = Clock::now(), last = started;
    // Without a capture path there is nothing to wait for, so the capture counts as done and the
    // result is 0.
    bool wholeFrame = true, captured = capture.empty();
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    mouse.MouseDown(ToScreen(event.button.x, event.button.y, _height), SDL_GetModState() & KMOD_CTRL);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    mouse.MouseUp();
                break;
            case SDL_MOUSEMOTION:
                mouse.MouseMove(ToScreen(event.motion.x, event.motion.y, _height));
                break;
            case SDL_MOUSEWHEEL: {
                // The wheel is applied at the pointer's current position, asked for separately.
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // A flipped wheel reports the opposite sign; negating it gives the same direction
                // on either setting.
                float steps = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
                // The time counts from the same start as the value passed to mouse.Tick, so the
                // two can be compared.
                mouse.Wheel(
                    ToScreen(x, y, _height), steps, std::chrono::duration<double>(Clock::now() - started).count());
                break;
            }
            case SDL_KEYDOWN:
                // Key repeat is dropped, so holding Escape is one press.
                if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
                    input.KeyDown(engine::KeyCode::Escape);
                break;
            case SDL_KEYUP:
                if (event.key.keysym.sym == SDLK_ESCAPE)
                    input.KeyUp(engine::KeyCode::Escape);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Resize(event.window.data1, event.window.data2);
                    // The texture was just replaced, so the damage rectangles alone would not fill
                    // it.
                    wholeFrame = true;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST
                    || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Losing focus is enough to pause; the window need not be minimised. Sound is
                    // paused along with the game.
                    engine.SetApplicationPaused(true);
                    audio.SetPaused(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED
                    || event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    engine.SetApplicationPaused(false);
                    audio.SetPaused(false);
                } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    wholeFrame = true;
                }
                break;
            }
        }
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - started).count();
        mouse.Tick(elapsed);
        // The engine gets the real time since the previous step, including the sleep at the end of
        // the loop.
        engine.Step(std::chrono::duration<float>(now - last).count());
        last = now;
        Present(engine, wholeFrame);
        wholeFrame = false;
        // Tested after the frame is drawn, so even a very short limit shows one frame. Zero or
        // less means no limit.
        if (seconds > 0 && elapsed >= seconds)
            quit = true;
        // Read back before presenting: after it the back buffer's content is undefined.
        if (quit && !captured)
            captured = CaptureWindow(capture);
        SDL_RenderPresent(_renderer);
        // Leaves after presenting, so the last frame reaches the window.
        if (quit)
            break;
        int rate = engine::Application::GetTargetFrameRate();
        // Measured from the start of the frame, so time already spent on it shortens the sleep; a
        // late frame does not sleep at all. A rate of 30 gives 33333 microseconds, and zero or
        // less counts as 60.
        auto frameEnd = now + std::chrono::microseconds(1000000 / (rate > 0 ? rate : 60));
        std::this_thread::sleep_until(frameEnd);
    }
    // A phone pauses an app before it ends it; screens save on that pause, so closing the
    // window keeps what the player did since the last one.
    engine.SetApplicationPaused(true);
    engine.Step(0);
    engine::Application::SetQuitHandler(nullptr);
    renderer.SetSurfaceAttached(false);
    // 1 means a capture was asked for and failed.
    return captured ? 0 : 1;
}

}
