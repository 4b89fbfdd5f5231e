#pragma once
#include <functional>
#include <optional>
#include <string>

namespace BaseFramework {

// File-system helpers. The asynchronous directory copy runs on a worker thread and reports on
// the main thread.
class FileUtil {
public:
    static inline int STREAM_BUFFER_SIZE = 16384; // bytes per read and write of a file copy

    // Creates the folder that would hold the file `path`; nothing for an empty path.
    static void CreateParentDirectory(const std::string& path);
    // Deletes the folder and everything in it, read-only files included. A symbolic link inside
    // is removed as a link: what it points to is left alone. True when nothing is left; the
    // reason otherwise (nothing to do for an empty path or a missing folder).
    static bool DeleteDirectory(const std::string& path, std::string* error = nullptr);
    // Deletes a file, ignoring every error.
    static void DeleteFile(const std::string& path);

    // Copies every file under `sourcePath` to the same place under `destPath`. `progressAction`
    // gets index / count after each file (the last call gives 1), then `finishAction` runs; a
    // missing or empty source calls only `finishAction`, at once. A failure stops the copy and
    // calls `failedAction` with the reason instead of `finishAction`. Needs a running engine; a
    // copy still running when it ends is stopped without reporting.
    static void CopyDirectoryAsync(const std::string& sourcePath, const std::string& destPath,
        std::function<void(float)> progressAction, std::function<void()> finishAction,
        std::function<void(std::string)> failedAction = {});
    // Copies one file in STREAM_BUFFER_SIZE blocks, replacing the destination. A missing source
    // is no error. The destination appears only once complete. The reason when it fails.
    static std::optional<std::string> DoCopyFile(const std::string& sourcePath, const std::string& destPath);

    static std::string GetLinuxPath(std::string path); // '\' -> '/'
    static std::string GetWindowsPath(std::string path); // '/' -> '\'
    static std::string GetShortName(const std::string& path);
    static std::string GetShortNameNoSuffix(const std::string& path);
    static std::string GetSuffix(const std::string& path);
};

}
