/*
 * Gives tests a private temporary folder and an engine whose clock moves only when they step it.
 * The fixture sets paths and screen size first and creates the engine last, so it starts with them
 * in place.
 */
#include "tests/support/EngineFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"

#include <atomic>
#include <unistd.h>

namespace testing_support {

TempFolder::TempFolder()
{
    static std::atomic<int> counter {0};
    // The process id separates test programs running in parallel, the counter the folders within
    // one: colour-test-4711-0, then colour-test-4711-1.
    auto name = "colour-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    _path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path SourceDir() { return COLOUR_SOURCE_DIR; }

EngineFixture::EngineFixture()
{
    engine::Application::SetPersistentDataPath(_data.Path());
    engine::Application::SetDataPath(SourceDir() / "content");
    engine::Application::SetStreamingAssetsPath(SourceDir() / "content" / "streaming");
    engine::Screen::SetSize(1080, 1920);
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig {engine::ClockMode::Manual});
}

// The engine goes while _events and _data still exist, since its objects record their teardown.
EngineFixture::~EngineFixture() { _engine.reset(); }

void EngineFixture::Step(int frames, float deltaSeconds) { _engine->StepFrames(frames, deltaSeconds); }

void EngineFixture::StepSeconds(float seconds, float deltaSeconds)
{
    float start = _engine->GetRealtimeSinceStartup();
    // The tolerance absorbs float rounding: sixty steps of 1/60 may add up to just under 1, which
    // would otherwise cost a 61st frame.
    while (_engine->GetRealtimeSinceStartup() - start < seconds - 1e-5f)
        _engine->Step(deltaSeconds);
}

}
