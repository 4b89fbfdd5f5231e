#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

// Facts about the running application, set by the front end (or a test fixture) at start-up.
namespace Application {
const std::filesystem::path& GetPersistentDataPath(); // writable; saves, caches, pictures
void SetPersistentDataPath(std::filesystem::path path);
const std::filesystem::path& GetStreamingAssetsPath(); // packaged, read-only
void SetStreamingAssetsPath(std::filesystem::path path);
const std::filesystem::path& GetDataPath(); // packaged resources
void SetDataPath(std::filesystem::path path);

const std::string& GetVersion();
void SetVersion(std::string version);
const std::string& GetIdentifier();
void SetIdentifier(std::string identifier);
const std::string& GetProductName(); // the name players see
void SetProductName(std::string name);
RuntimePlatform GetPlatform();
void SetPlatform(RuntimePlatform platform);
bool IsEditor();
bool IsPlaying(); // true while an engine runs
int GetTargetFrameRate(); // -1: as fast as the display allows
void SetTargetFrameRate(int frameRate);

// The front end installs what quitting means; the default does nothing.
void SetQuitHandler(std::function<void()> handler);
void Quit();
}

}
