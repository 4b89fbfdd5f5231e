#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The key-value preferences store, kept in an SQLite file in the persistent data folder.
// Every setter is committed to disk before it returns, so a crash right after a write keeps it.
// A key holds one type at a time: reading it as another type gives the default, and writing
// it again with another type replaces it. Callable from any thread.
//
// The store follows Application::GetPersistentDataPath(): when the path changes, the next call
// opens the file of the new folder. A file that is not a readable database is logged, renamed
// aside (the name gains ".corrupt-<seconds>") and replaced by an empty store.
namespace PlayerPrefs {
int GetInt(const std::string& key, int defaultValue = 0);
void SetInt(const std::string& key, int value);
float GetFloat(const std::string& key, float defaultValue = 0);
void SetFloat(const std::string& key, float value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes are durable already; kept for callers that mark the end of a batch of writes.
void Save();

// Hears every write or delete that did not reach the file (a full disk, no permission), with
// what was written ("write 'key'") and why; without one, the console gets an error line. Any
// thread. Returns the previous handler.
using WriteFailureHandler = std::function<void(const std::string& what, const std::string& reason)>;
WriteFailureHandler SetWriteFailureHandler(WriteFailureHandler handler);

// The file the store uses for the current persistent data folder.
std::filesystem::path GetStorePath();
// Closes the file; the next call reopens it. For tests and shutdown.
void Close();
}

}
