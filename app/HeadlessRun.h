#pragma once
#include "engine/core/Forward.h"

#include <filesystem>
#include <vector>

namespace app {

// Runs frames without a window: on fixed 1/60 s steps (manual clock) or at the wall clock's
// pace, rendering only when a capture asks for it. What tests and CI use.
class HeadlessRun {
public:
    explicit HeadlessRun(engine::Engine& engine, bool wallClock = false);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Written at the end of the next frame (a relative path under the persistent data folder).
    void RequestCapture(std::filesystem::path path);
    // Written after the last frame Run steps.
    void CaptureLastFrame(std::filesystem::path path);
    // Runs until `frames` have passed, the application quits or (when above 0) `realSeconds`
    // of real time have passed; 0 when every capture was written.
    int Run(int frames, double realSeconds = 0);

    static constexpr float kFrameSeconds = 1.0f / 60;

private:
    engine::Engine& _engine;
    bool _wallClock;
    int _hook = 0;
    std::vector<std::filesystem::path> _captures;
    std::filesystem::path _pendingFinal;
    bool _captureFailed = false;
};

}
