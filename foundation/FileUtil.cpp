/*
 * Creates, deletes and copies files and folders, and cuts path strings into parts. The directory
 * copy lists its files on the calling thread, then hands the list to a worker thread that copies
 * them one by one with DoCopyFile and posts progress and outcome back to the engine. CopyWorkers
 * owns those threads and the stop flag they check between files. The file operations use error
 * codes in place of exceptions and either drop the error or return it as text.
 */
#include "foundation/FileUtil.h"

#include "engine/core/Engine.h"
#include "foundation/Log.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace BaseFramework {

namespace fs = std::filesystem;

namespace {

constexpr LogTag::Named kTag { "FileUtil" };

// The copy threads of one engine; stopped and joined when it ends, so none reports to an engine
// that is gone.
class CopyWorkers {
public:
    explicit CopyWorkers(engine::Engine&) { }
    ~CopyWorkers()
    {
        // The flag is set before joining, so a worker finishes its current file and then returns
        // instead of copying the rest. The lock can be held throughout because the workers do not
        // take it.
        std::lock_guard lock(_mutex);
        _stop = true;
        for (auto& worker : _workers)
            worker.thread.join();
    }
    const std::atomic<bool>& StopFlag() const { return _stop; }

    void Start(std::function<void()> work)
    {
        // Threads that are done are joined and dropped first, so the list does not grow with each
        // copy. Setting `finished` is a thread's last step, so these joins hardly wait; copies
        // still running are left alone.
        std::lock_guard lock(_mutex);
        for (auto it = _workers.begin(); it != _workers.end();)
            if (*it->finished) {
                it->thread.join();
                it = _workers.erase(it);
            } else {
                ++it;
            }
        auto finished = std::make_shared<std::atomic<bool>>(false);
        _workers.push_back({ finished, std::thread([work = std::move(work), finished] {
                                work();
                                *finished = true;
                            }) });
    }

private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> finished;
        std::thread thread;
    };
    std::mutex _mutex;
    std::atomic<bool> _stop { false };
    std::list<Worker> _workers;
};

std::string Describe(const std::error_code& error) { return error.message(); }

}

void FileUtil::CreateParentDirectory(const std::string& path)
{
    if (path.empty())
        return;
    // A bare name such as "a.txt" has no parent, so nothing is created. Errors are dropped here
    // and show up when the file itself is opened.
    auto parent = fs::path(path).parent_path();
    std::error_code error;
    if (!parent.empty() && !fs::exists(parent, error))
        fs::create_directories(parent, error);
}

bool FileUtil::DeleteDirectory(const std::string& path, std::string* error)
{
    std::error_code code;
    // symlink_status does not follow links, so a path that is itself a link to a folder is left
    // untouched.
    if (path.empty() || !fs::is_directory(fs::symlink_status(path, code)))
        return true;
    // Owner rights first, so that read-only files and folders can go.
    std::vector<fs::path> entries;
    for (auto it = fs::recursive_directory_iterator(path, code); !code && it != fs::recursive_directory_iterator();
         it.increment(code)) {
        // The rights must be added before the iterator advances, because the next increment opens
        // this folder. Links are skipped since fs::permissions would change their target.
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, code);
        // Failing to change one entry's rights must not end the loop, whose condition tests the
        // same code; remove_all has the final say.
        code.clear();
    }
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, code);
    code.clear();
    // remove_all removes links themselves and never follows them.
    fs::remove_all(path, code);
    if (code) {
        if (error)
            *error = "cannot delete " + path + ": " + Describe(code);
        return false;
    }
    return true;
}

void FileUtil::DeleteFile(const std::string& path)
{
    if (path.empty())
        return;
    std::error_code ignored;
    // A link is removed as a link, even a dangling one; a folder is left alone.
    if (fs::is_regular_file(fs::symlink_status(path, ignored)) || fs::is_symlink(fs::symlink_status(path, ignored)))
        fs::remove(path, ignored);
}

std::optional<std::string> FileUtil::DoCopyFile(const std::string& sourcePath, const std::string& destPath)
{
    std::error_code code;
    // A folder given as the source also ends here without an error.
    if (!fs::is_regular_file(sourcePath, code))
        return std::nullopt;
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in)
        return "cannot open " + sourcePath;
    // The old destination goes first, so after a failed copy there is no file under that name.
    DeleteFile(destPath);
    CreateParentDirectory(destPath);
    // Written beside the target and renamed at the end, so a failed copy leaves no partial file.
    auto partial = destPath + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            return "cannot create " + destPath;
        // At least one byte, so a block size of zero or below cannot produce an unusable buffer.
        std::vector<char> buffer(static_cast<size_t>(std::max(1, STREAM_BUFFER_SIZE)));
        while (true) {
            // The last block is usually short and sets the stream's fail state, so the count
            // decides, not the stream. With 16384-byte blocks, 40000 bytes arrive as 16384, 16384,
            // 7232 and then 0.
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            auto count = in.gcount();
            if (count == 0)
                break;
            if (!out.write(buffer.data(), count)) {
                out.close();
                DeleteFile(partial);
                return "cannot write " + destPath;
            }
        }
        // End of file and a read error both leave the loop with a count of 0; only bad() tells
        // them apart.
        if (in.bad()) {
            out.close();
            DeleteFile(partial);
            return "cannot read " + sourcePath;
        }
        // Bytes still buffered can fail to reach the disk, so they are forced out and checked
        // before the rename.
        out.flush();
        if (!out) {
            out.close();
            DeleteFile(partial);
            return "cannot write " + destPath;
        }
    }
    fs::rename(partial, destPath, code);
    if (code) {
        DeleteFile(partial);
        return "cannot write " + destPath + ": " + Describe(code);
    }
    return std::nullopt;
}

void FileUtil::CopyDirectoryAsync(const std::string& sourcePath, const std::string& destPath,
    std::function<void(float)> progressAction, std::function<void()> finishAction,
    std::function<void(std::string)> failedAction)
{
    std::error_code code;
    std::vector<fs::path> files;
    if (fs::is_directory(sourcePath, code))
        for (auto it = fs::recursive_directory_iterator(sourcePath, code);
             !code && it != fs::recursive_directory_iterator(); it.increment(code))
            if (it->is_regular_file())
                files.push_back(it->path());
    if (files.empty()) {
        if (finishAction)
            finishAction();
        return;
    }
    // Directory iteration has no defined order; sorting makes the copy order repeatable.
    std::sort(files.begin(), files.end());

    auto& engine = engine::Engine::Current();
    auto& workers = engine.GetService<CopyWorkers>();
    // The plain pointer holds for the thread's whole life, because the destructor joins the
    // threads before the flag goes.
    const auto* stop = &workers.StopFlag();
    workers.Start([&engine, stop, files = std::move(files), source = fs::path(sourcePath), dest = fs::path(destPath),
                      progressAction, finishAction, failedAction] {
        for (size_t index = 0; index < files.size(); ++index) {
            if (*stop)
                return;
            // The path below the source, so a source name that recurs inside the path is kept.
            auto target = dest / files[index].lexically_relative(source);
            // A file that vanished since the listing counts as copied. On a failure the files
            // already copied stay.
            if (auto failure = DoCopyFile(files[index].string(), target.string())) {
                Log::E(kTag, "copy of {0} failed: {1}", source.string(), *failure);
                engine.Post([failedAction, failure = *failure] {
                    if (failedAction)
                        failedAction(failure);
                });
                return;
            }
            // With 4 files the third gives 0.75.
            float ratio = static_cast<float>(index + 1) / static_cast<float>(files.size());
            engine.Post([progressAction, ratio] {
                if (progressAction)
                    progressAction(ratio);
            });
        }
        engine.Post([finishAction] {
            if (finishAction)
                finishAction();
        });
    });
}

std::string FileUtil::GetLinuxPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string FileUtil::GetWindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string FileUtil::GetShortName(const std::string& path)
{
    // Only '/' separates: "ui/icon.png" gives "icon.png", while "/icon.png" comes back whole.
    auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return path;
    return path.substr(slash + 1);
}

std::string FileUtil::GetShortNameNoSuffix(const std::string& path)
{
    auto name = GetShortName(path);
    // Only the last suffix is cut: "a.tar.gz" gives "a.tar", and ".config" stays whole.
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return name;
    return name.substr(0, dot);
}

std::string FileUtil::GetSuffix(const std::string& path)
{
    if (path.empty())
        return "";
    // "icon.png" gives "png", without the dot; a path with no dot comes back whole.
    auto dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return path;
    return path.substr(dot + 1);
}

}
