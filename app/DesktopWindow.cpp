/*
 * Runs the game in an SDL window. Begin creates the Running state, Frame takes the window's
 * events, steps the engine, draws and presents, and End pauses the game and lets go of everything
 * Begin attached. Press, HandleEvents and Seconds read the Running state, so they work only
 * between Begin and End. SDL counts rows from the top and the engine from the bottom, so positions
 * are turned over on the way in and the picture is turned over when drawn or captured. Run is the
 * plain loop over these steps and adds the frame pacing.
 */
#include "app/DesktopWindow.h"

#include "app/PointerMapper.h"
#include "colouring/ColorPaintInit.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "foundation/MoveView.h"
#include "host/AdNetworkPluginsOverlay.h"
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

#include <algorithm>
#include <chrono>
#include <iostream>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Gives the centre of the pixel, counted from the bottom. In a window 960 high, row 0 becomes y
// 959.5 and row 959 becomes 0.5.
engine::Vector2 ToScreen(int x, int y, int height) { return { x + 0.5f, height - (y + 0.5f) }; }

// Where the open colouring screen keeps room for its banner, in screen pixels.
std::optional<engine::Rect> BannerArea()
{
    // The ad overlay asks through a callback, so each part of the chain to the banner's view is
    // checked before it is used. Nothing is returned when the colouring screen is not open or its
    // banner room is inactive.
    if (!engine::Engine::Exists())
        return std::nullopt;
    auto* screen = engine::Engine::Current().FindObjectOfType<Logic::Scripts::Color::ColorPaintInit>();
    if (!screen || !screen->adView || !screen->adView->GetGameObject()->IsActiveInHierarchy())
        return std::nullopt;
    auto corners = screen->adView->GetGameObject()->GetRectTransform()->GetWorldCorners();
    // Corners 0 and 2 are opposite ones: corner 0 gives the origin, and the difference between
    // them gives the size.
    return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

}

// What one run of frames needs between two of them.
struct DesktopWindow::Running {
    // Members are initialised in the order they are declared, so input is bound before mouse
    // receives it. Keep that order when adding members.
    Running(engine::Engine& engine_, engine::AudioMixer& mixer)
        : engine(engine_)
        , input(engine_.GetService<engine::InputSystem>())
        , audio(mixer)
        , mouse(input)
    { }
    engine::Engine& engine;
    engine::InputSystem& input;
    engine::SdlAudioOutput audio;
    PointerMapper mouse;
    // The start time is the base for the pointer's clock and the time limit. The other one moves
    // on with each frame and gives the frame's length.
    Clock::time_point started = Clock::now(), last = started;
    bool quit = false;
    // True at first because the new texture holds nothing yet. A resize or an exposed window sets
    // it again.
    bool wholeFrame = true;
    bool adHasMouse = false; // the left button went down on a full-screen ad
    float seconds = 0;
    std::filesystem::path capture;
    // Stays true when no capture is wanted, so End then reports success.
    bool captured = true;
};

DesktopWindow::DesktopWindow() = default;

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height, bool allowVirtual)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Debug::LogWarning(std::string("app: no display: ") + SDL_GetError());
        return nullptr;
    }
    // SDL answers null when no driver is current, and a std::string must not be built from null.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!allowVirtual && (driver == "dummy" || driver == "offscreen" || driver == "evdev")) {
        // No DesktopWindow exists yet, so the subsystem is released by hand here. From the next
        // step on the destructor does it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    window->_window = SDL_CreateWindow(
        "Colour by number", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (window->_window)
        window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one is tried, which does not wait for the
    // display. Run's own sleep then sets the pace.
    if (window->_window && !window->_renderer)
        window->_renderer = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_SOFTWARE);
    // Covers both failures, since a missing window leaves the renderer null too. The message is
    // read before the return destroys the half-built object, whose destructor makes SDL calls of
    // its own.
    if (!window->_renderer) {
        engine::Debug::LogWarning(std::string("app: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // Needs the renderer, and creates the first texture because none exists yet.
    window->Resize(width, height);
    return window;
}

// Goes from the dependent to the owner: SDL frees a renderer's textures together with it, so
// destroying the texture later would touch freed memory. Null checks let a partly opened window
// pass through here.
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
    // The texture is part of the test so that the first call, or one after a failed creation,
    // still makes one for an unchanged size.
    if (width == _width && height == _height && _texture)
        return;
    _width = width;
    _height = height;
    if (_texture)
        SDL_DestroyTexture(_texture);
    _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    engine::Screen::SetSize(width, height); // the safe area follows: the whole window
}

// Copies the framebuffer to the texture and draws it to the back buffer. The texture keeps what
// earlier frames uploaded, so a normal frame sends only the damaged rectangles.
void DesktopWindow::Present(engine::Engine& engine, bool whole)
{
    auto& renderer = engine.GetService<engine::Renderer>();
    const auto& frame = renderer.GetFramebuffer();
    if (frame.GetWidth() != _width || frame.GetHeight() != _height)
        return; // the window changed size this frame; the next frame matches again
    auto upload = [&](const engine::RectInt& r) {
        SDL_Rect area { r.x, r.y, r.width, r.height }; // texture rows as the framebuffer's: bottom first
        // The source pointer is the rectangle's first pixel, while the pitch is that of a full
        // framebuffer row: 540 pixels wide gives 2160 bytes. The size check above makes _width the
        // framebuffer's width as well.
        SDL_UpdateTexture(_texture, &area, frame.Row(r.y) + r.x, _width * 4);
    };
    if (whole)
        upload(frame.GetBounds());
    else
        for (const auto& r : renderer.GetLastDamage())
            upload(r);
    SDL_RenderClear(_renderer);
    // The texture's first row is the picture's bottom one, so the copy is flipped to stand
    // upright.
    SDL_RenderCopyEx(_renderer, _texture, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
}

// Reads the back buffer, so it must run after Present has drawn and before SDL_RenderPresent.
// False means that no usable picture was written.
bool DesktopWindow::CaptureWindow(const std::filesystem::path& path)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // The width is widened before the multiplication, so the pixel count is not computed in int.
    engine::Image image { width, height, std::vector<engine::Color32>(size_t(width) * height), false };
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), width * 4) != 0) {
        engine::Debug::LogError(std::string("app: cannot read the window back: ") + SDL_GetError());
        return false;
    }
    // A window of one colour shows nothing of the game (a black window is what a broken
    // pipeline shows): no capture then, so that no caller takes it for a picture of the game.
    const auto first = image.pixels.empty() ? engine::Color32 {} : image.pixels.front();
    // all_of is true for an empty range, so a window without pixels is refused here too.
    if (std::all_of(image.pixels.begin(), image.pixels.end(), [&](const engine::Color32& c) { return c == first; })) {
        // Holds "#", six hex digits and the closing zero, eight characters exactly.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", first.r, first.g, first.b);
        engine::Debug::LogError("app: the window shows nothing but " + std::string(colour) + "; " + path.string()
            + " not written");
        return false;
    }
    // The window's rows come top first; images keep the bottom row first.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(image.pixels.begin() + ptrdiff_t(y) * width, image.pixels.begin() + ptrdiff_t(y + 1) * width,
            image.pixels.begin() + ptrdiff_t(height - 1 - y) * width);
    auto bytes = engine::EncodePng(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The encoder's empty answer and a stream that failed to open or write all end here.
    if (bytes.empty() || !out) {
        engine::Debug::LogError("app: cannot write " + path.string());
        return false;
    }
    const auto* scene = engine::Engine::Exists() ? engine::Engine::Current().GetActiveScene() : nullptr;
    // A step of the run, as the road's lines are, so the console keeps it whatever traces it drops:
    // scripts/screenshot reads it.
    std::cout << "app: wrote " << path.string() << ", the window showing the scene \""
              << (scene ? scene->GetName() : std::string()) << "\"" << std::endl;
    return true;
}

double DesktopWindow::Seconds() const { return std::chrono::duration<double>(Clock::now() - _running->started).count(); }

int DesktopWindow::Run(engine::Engine& engine, float seconds, const std::filesystem::path& capture)
{
    Begin(engine, seconds, capture);
    while (Frame()) {
        int rate = engine::Application::GetTargetFrameRate();
        // Sleeps until one interval after the start of the last frame, not after its end, so the
        // time spent working is not added. At a rate of 60 that is 16666 microseconds; zero or a
        // negative rate also means 60. If vsync already took longer, the time is past and there is
        // no sleep.
        std::this_thread::sleep_until(_running->last + std::chrono::microseconds(1000000 / (rate > 0 ? rate : 60)));
    }
    return End() ? 0 : 1;
}

void DesktopWindow::Begin(engine::Engine& engine, float seconds, const std::filesystem::path& capture)
{
    engine.GetService<engine::Renderer>().SetSurfaceAttached(true);
    _running = std::make_unique<Running>(engine, engine.GetService<engine::AudioMixer>());
    _running->seconds = seconds;
    _running->capture = capture;
    _running->captured = capture.empty();
    // The handler only raises a flag, so the current frame is finished and captured before the
    // loop ends. It holds this object's pointer, which is why End removes it.
    engine::Application::SetQuitHandler([this] { _running->quit = true; });
    // The ad networks' stand-ins show their ads here; the banner takes the room the colouring
    // screen keeps for it.
    _ads = std::make_shared<host::AdNetworkPluginsOverlay>();
    _ads->SetBannerArea([] { return BannerArea(); });
    if (auto plugins = host::RegisteredAdNetworkPlugins())
        plugins->SetScreen(_ads);
}

// Events come first so that the step sees this frame's input. A quit raised anywhere in the frame
// still lets it be drawn, captured and presented before false is returned.
bool DesktopWindow::Frame()
{
    auto& run = *_running;
    HandleEvents();
    auto now = Clock::now();
    run.mouse.Tick(std::chrono::duration<double>(now - run.started).count());
    // The step's length runs from the previous frame's reading of the clock to this one, so sleep
    // and vsync time are included.
    run.engine.Step(std::chrono::duration<float>(now - run.last).count());
    run.last = now;
    Present(run.engine, run.wholeFrame);
    run.wholeFrame = false;
    if (run.seconds > 0 && Seconds() >= run.seconds)
        run.quit = true;
    // Read back before presenting: after it the back buffer's content is undefined.
    if (run.quit && !run.captured)
        run.captured = CaptureWindow(run.capture);
    SDL_RenderPresent(_renderer);
    return !run.quit;
}

bool DesktopWindow::End()
{
    // Refers to the caller's engine and not to a member of Running, so it stays valid after the
    // reset below.
    auto& engine = _running->engine;
    // A phone pauses an app before it ends it; screens save on that pause, so closing the
    // window keeps what the player did since the last one.
    engine.SetApplicationPaused(true);
    // A step of zero length lets the game act on the pause without moving its time on.
    engine.Step(0);
    if (auto plugins = host::RegisteredAdNetworkPlugins())
        plugins->SetScreen(nullptr);
    _ads.reset();
    engine::Application::SetQuitHandler(nullptr);
    engine.GetService<engine::Renderer>().SetSurfaceAttached(false);
    // Copied out because the next line destroys the state that holds it.
    const bool captured = _running->captured;
    _running.reset();
    return captured;
}

unsigned DesktopWindow::GetWindowId() const { return SDL_GetWindowID(_window); }

void DesktopWindow::Press(engine::Vector2 position, bool ctrl)
{
    // A full-screen ad is a screen of its own on a phone: the game sees none of its touches.
    if (_ads && _ads->TakesPointer()) {
        // Remembered until the release, which may come when the ad is already gone.
        _running->adHasMouse = true;
        _ads->Press(position);
        return;
    }
    _running->mouse.MouseDown(position, ctrl);
}

void DesktopWindow::HandleEvents()
{
    auto& run = *_running;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            run.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Press(ToScreen(event.button.x, event.button.y, _height), SDL_GetModState() & KMOD_CTRL);
            break;
        case SDL_MOUSEBUTTONUP:
            // Takes the flag and clears it in one go. If the press closed an ad, the release that
            // follows belongs to that press and must not reach the game as a MouseUp without a
            // MouseDown.
            if (event.button.button == SDL_BUTTON_LEFT && !std::exchange(run.adHasMouse, false))
                run.mouse.MouseUp();
            break;
        case SDL_MOUSEMOTION:
            run.mouse.MouseMove(ToScreen(event.motion.x, event.motion.y, _height));
            break;
        case SDL_MOUSEWHEEL: {
            // Leaves the switch only; the loop goes on with the next event.
            if (_ads && _ads->TakesPointer())
                break;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // With flipped scrolling SDL reports the opposite sign, so it is turned back: -1 step
            // becomes +1.
            float steps = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            run.mouse.Wheel(ToScreen(x, y, _height), steps, Seconds());
            break;
        }
        case SDL_KEYDOWN:
            // A held key repeats its down event; only the first one counts as a press.
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
                run.input.KeyDown(engine::KeyCode::Escape);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE)
                run.input.KeyUp(engine::KeyCode::Escape);
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this for each change of size, whether by the user or by a call. The
            // texture is new then, so the next frame is uploaded whole.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Resize(event.window.data1, event.window.data2);
                run.wholeFrame = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST
                || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // Losing focus and being minimised may both arrive; the second sets the same state
                // again. Engine and audio are switched together.
                run.engine.SetApplicationPaused(true);
                run.audio.SetPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED
                || event.window.event == SDL_WINDOWEVENT_RESTORED) {
                run.engine.SetApplicationPaused(false);
                run.audio.SetPaused(false);
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                run.wholeFrame = true;
            }
            break;
        }
    }
}

}
