#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Boots an engine on the manual clock, with a temporary persistent data folder and the
// packaged content of the source tree. Step the frames a test needs with Step/StepSeconds.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    engine::Engine& GetEngine() { return *_engine; }
    const std::filesystem::path& DataPath() const { return _data.Path(); }
    void Step(int frames = 1, float deltaSeconds = 1.0f / 60);
    // Steps frames of `deltaSeconds` until `seconds` of real time have passed.
    void StepSeconds(float seconds, float deltaSeconds = 1.0f / 60);
    // Steps frames, 2 ms of real time apart so workers get their turn, until `done` holds;
    // false when `seconds` of real time pass first.
    template <typename Predicate> bool StepUntil(Predicate done, int seconds = 10)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // A log that outlives the engine, for RecordingComponent: objects still alive at the end
    // of a test record their teardown into it.
    std::vector<std::string>& Events() { return _events; }

private:
    TempFolder _data;
    std::vector<std::string> _events;
    std::unique_ptr<engine::Engine> _engine;
};

// Appends "Event:Name" lines to a shared log, so one assertion checks a whole order.
class RecordingComponent : public engine::Component {
public:
    explicit RecordingComponent(std::vector<std::string>& log)
        : _log(log)
    { }

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override
    {
        if (recordUpdates)
            Record("Update");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

public:
    bool recordUpdates = false;

private:
    void Record(const char* event) { _log.push_back(std::string(event) + ":" + GetName()); }
    std::vector<std::string>& _log;
};

std::filesystem::path SourceDir();

}
