/*
 * Holds process-wide settings in one static record, which the free functions read and replace. The
 * defaults let a program run before anything has been set. Nothing here takes a lock, so setters
 * must not run while another thread reads. The setters just store their value; acting on it is up
 * to whoever reads it.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine::Application {

namespace {
// The values in force until a setter replaces them. An empty `quit` means that quitting does
// nothing.
struct Facts {
    std::filesystem::path persistentDataPath = std::filesystem::temp_directory_path() / "colour-game";
    std::filesystem::path streamingAssetsPath = "content/streaming";
    std::filesystem::path dataPath = "content";
    std::string version = "1.0.0";
    std::string identifier = "com.example.colour";
    std::string productName = "Colour by Number";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int targetFrameRate = -1;
    std::function<void()> quit;
};

// Built on first call, so it also works from other static initialisers, whatever their order.
Facts& Get()
{
    static Facts facts;
    return facts;
}
}

// The getters for paths and strings return references into the record: a later set changes what
// the caller sees, so copy a value that must stay the same.
const std::filesystem::path& GetPersistentDataPath() { return Get().persistentDataPath; }
void SetPersistentDataPath(std::filesystem::path path) { Get().persistentDataPath = std::move(path); }
const std::filesystem::path& GetStreamingAssetsPath() { return Get().streamingAssetsPath; }
void SetStreamingAssetsPath(std::filesystem::path path) { Get().streamingAssetsPath = std::move(path); }
const std::filesystem::path& GetDataPath() { return Get().dataPath; }
void SetDataPath(std::filesystem::path path) { Get().dataPath = std::move(path); }
const std::string& GetVersion() { return Get().version; }
void SetVersion(std::string version) { Get().version = std::move(version); }
const std::string& GetIdentifier() { return Get().identifier; }
void SetIdentifier(std::string identifier) { Get().identifier = std::move(identifier); }
const std::string& GetProductName() { return Get().productName; }
void SetProductName(std::string name) { Get().productName = std::move(name); }
RuntimePlatform GetPlatform() { return Get().platform; }
void SetPlatform(RuntimePlatform platform) { Get().platform = platform; }
bool IsEditor() { return false; }
// Follows the engine's existence and not a stored flag, so it turns false once the engine is gone.
bool IsPlaying() { return Engine::Exists(); }
int GetTargetFrameRate() { return Get().targetFrameRate; }
void SetTargetFrameRate(int frameRate) { Get().targetFrameRate = frameRate; }
void SetQuitHandler(std::function<void()> handler) { Get().quit = std::move(handler); }
void Quit()
{
    // Calling an empty std::function would throw, so a missing handler is tested for first.
    if (Get().quit)
        Get().quit();
}

}
