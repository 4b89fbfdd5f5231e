/*
 * Steps the engine for a number of frames without a window. RequestCapture only queues a path, and
 * an end-of-frame hook empties the queue during the next step. Run hands the final path to that
 * queue just before its last frame. A failed capture is remembered and decides Run's result.
 */
#include "app/HeadlessRun.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <thread>

namespace app {

HeadlessRun::HeadlessRun(engine::Engine& engine, bool wallClock)
    : _engine(engine)
    , _wallClock(wallClock)
{
    _hook = engine.AddFrameHook(engine::FramePhase::EndOfFrame, [this] {
        auto& renderer = _engine.GetService<engine::Renderer>();
        // The queue is taken out first, so each path is tried once. The capture stands before the
        // `||`, so an earlier failure does not skip it.
        for (const auto& path : std::exchange(_captures, {}))
            _captureFailed = !renderer.CaptureScreenshot(path) || _captureFailed;
    });
}

HeadlessRun::~HeadlessRun() { _engine.RemoveFrameHook(_hook); }

void HeadlessRun::RequestCapture(std::filesystem::path path) { _captures.push_back(std::move(path)); }

int HeadlessRun::Run(int frames, double realSeconds)
{
    bool quit = false;
    engine::Application::SetQuitHandler([&quit] { quit = true; });
    auto last = std::chrono::steady_clock::now();
    const auto until = last
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(realSeconds));
    for (int i = 0; i < frames && !quit; ++i) {
        if (realSeconds > 0 && std::chrono::steady_clock::now() >= until)
            break;
        float dt = kFrameSeconds;
        if (_wallClock) {
            std::this_thread::sleep_until(last + std::chrono::microseconds(int(kFrameSeconds * 1e6f)));
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        // With 120 frames this happens at i = 119, before the step that writes it.
        if (i == frames - 1 && !_pendingFinal.empty())
            RequestCapture(std::exchange(_pendingFinal, {}));
        _engine.Step(dt);
    }
    if (!_pendingFinal.empty()) { // quit early: the last frame still gets its capture
        RequestCapture(std::exchange(_pendingFinal, {}));
        // A zero-length step runs the hook without moving game time.
        _engine.Step(0);
    }
    engine::Application::SetQuitHandler(nullptr);
    return _captureFailed ? 1 : 0;
}

void HeadlessRun::CaptureLastFrame(std::filesystem::path path) { _pendingFinal = std::move(path); }

}
