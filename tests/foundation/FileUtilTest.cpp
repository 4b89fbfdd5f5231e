/*
 * Runs FileUtil on real files below the fixture's data folder. Asynchronous copies hand progress,
 * completion and failure to callbacks, which Copy collects in a Report while StepUntil keeps
 * frames running until an outcome arrives. Write and Read prepare and inspect files as raw bytes,
 * so comparisons are exact. Single-file copies, folder deletion and the path helpers are called
 * directly and checked by their return values and what is left on disk.
 */
#include "foundation/FileUtil.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using BaseFramework::FileUtil;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete on return.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

class FileUtilTest : public testing_support::EngineFixture {
protected:
    // Keeps what the callbacks delivered; a copy counts as done after either a finish or a
    // failure.
    struct Report {
        std::vector<float> progress;
        int finished = 0;
        std::vector<std::string> failures;
        bool Done() const { return finished > 0 || !failures.empty(); }
    };

    // The callbacks hold a reference to report, so it must stay alive until the copy has delivered
    // its last one.
    void Copy(const fs::path& source, const fs::path& dest, Report& report)
    {
        FileUtil::CopyDirectoryAsync(
            source.string(), dest.string(), [&report](float ratio) { report.progress.push_back(ratio); },
            [&report] { ++report.finished; }, [&report](std::string why) { report.failures.push_back(why); });
    }

    void StepUntil(const Report& report)
    {
        // The limit of five seconds of real time keeps a copy that never reports from hanging the
        // run; the caller's checks then fail instead.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!report.Done() && std::chrono::steady_clock::now() < deadline) {
            Step();
            // The short sleep leaves real time for the copying between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Step(2); // nothing more arrives afterwards
    }

    fs::path Root() const { return DataPath(); }
};

}

TEST_F(FileUtilTest, CopiesANestedFolderReportingEachFile)
{
    // The source's own name recurs inside it: only the part below the source is replaced.
    auto source = Root() / "Images" / "pic5";
    Write(source / "pic5_plan.txt", "plan");
    Write(source / "pic5" / "pic5_region.png", "region");
    Write(source / "deep" / "er" / "centre.txt", "centre");
    auto dest = Root() / "out" / "pic5";

    Report report;
    Copy(source, dest, report);
    EXPECT_EQ(report.finished, 0) << "the copy reports on later frames";
    StepUntil(report);

    EXPECT_EQ(report.failures, std::vector<std::string> {});
    EXPECT_EQ(report.finished, 1);
    // Progress is the number of files done over the total, reported once after each of the three
    // files.
    EXPECT_EQ(report.progress, (std::vector<float> { 1.0f / 3, 2.0f / 3, 1.0f }));
    EXPECT_EQ(Read(dest / "pic5_plan.txt"), "plan");
    EXPECT_EQ(Read(dest / "pic5" / "pic5_region.png"), "region");
    EXPECT_EQ(Read(dest / "deep" / "er" / "centre.txt"), "centre");
}

TEST_F(FileUtilTest, AMissingOrEmptySourceOnlyFinishes)
{
    // A folder holding only another folder has no files to copy, so it is treated like a missing
    // source.
    fs::create_directories(Root() / "empty" / "sub");
    for (const char* name : { "missing", "empty" }) {
        SCOPED_TRACE(name);
        Report report;
        Copy(Root() / name, Root() / "dest", report);
        EXPECT_EQ(report.finished, 1) << "at once";
        Step(2);
        EXPECT_EQ(report.finished, 1);
        EXPECT_TRUE(report.progress.empty());
    }
}

TEST_F(FileUtilTest, AFailedCopyIsReportedAndLeavesNoPartialFile)
{
    Write(Root() / "src" / "a.txt", "aaaa");
    Write(Root() / "src" / "b" / "b.txt", "bbbb");
    Write(Root() / "dest" / "b", "a file where the folder b must go");

    Report report;
    Copy(Root() / "src", Root() / "dest", report);
    StepUntil(report);
    EXPECT_EQ(report.finished, 0);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.progress, (std::vector<float> { 0.5f }));
    EXPECT_FALSE(fs::exists(Root() / "dest" / "b.part"));
}

TEST_F(FileUtilTest, FileCopiesReplaceTheDestinationExactly)
{
    struct Case {
        const char* name;
        size_t size;
    };
    // The sizes sit on the edges of a 16384-byte buffer: nothing, one byte, exactly full, and one
    // byte into a second round.
    const Case cases[] = { { "empty", 0 }, { "one byte", 1 }, { "one buffer", 16384 }, { "a buffer and one", 16385 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes(c.size, 'n');
        // Neighbouring bytes differ, so content shifted by a byte would not compare equal.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        Write(Root() / "new.bin", bytes);
        Write(Root() / "target.bin", std::string(40000, 'o')); // longer: no old byte may stay
        EXPECT_EQ(FileUtil::DoCopyFile((Root() / "new.bin").string(), (Root() / "target.bin").string()), std::nullopt);
        EXPECT_EQ(Read(Root() / "target.bin"), bytes);
    }
    // A missing source is not reported as an error: the result is nullopt, the same as for a
    // successful copy.
    EXPECT_EQ(FileUtil::DoCopyFile((Root() / "absent").string(), (Root() / "target.bin").string()), std::nullopt);
}

TEST_F(FileUtilTest, DeletingAFolderRemovesReadOnlyFilesAndDoesNotFollowLinks)
{
    auto folder = Root() / "shots";
    Write(folder / "a.png", "a");
    Write(folder / "locked" / "b.png", "b");
    fs::permissions(folder / "a.png", fs::perms::owner_read, fs::perm_options::replace);
    // On POSIX systems, removing an entry needs write permission on its folder, so b.png cannot go
    // until the permissions of locked are changed.
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    Write(Root() / "keep" / "precious.txt", "keep me");
    // Only the link itself may be removed; following it would delete precious.txt outside the
    // folder.
    fs::create_directory_symlink(Root() / "keep", folder / "link");

    std::string error;
    EXPECT_TRUE(FileUtil::DeleteDirectory(folder.string(), &error)) << error;
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(Read(Root() / "keep" / "precious.txt"), "keep me");
    // A path with nothing there, or an empty one, counts as deleted.
    EXPECT_TRUE(FileUtil::DeleteDirectory((Root() / "never-there").string()));
    EXPECT_TRUE(FileUtil::DeleteDirectory(""));
}

TEST(FileUtilNamesTest, PathPieces)
{
    struct Case {
        const char* path;
        const char* shortName;
        const char* noSuffix;
        const char* suffix;
    };
    // The suffix starts after the last dot, so c.tar.gz gives gz and keeps c.tar. Without a dot
    // the whole name serves as the suffix. A name that begins with its only dot stays whole in the
    // form without suffix.
    const Case cases[] = {
        { "a/b/c.zip", "c.zip", "c", "zip" },
        { "c.tar.gz", "c.tar.gz", "c.tar", "gz" },
        { "/root", "/root", "/root", "/root" }, // a '/' at position 0 counts as none
        { "dir/.hidden", ".hidden", ".hidden", "hidden" },
        { "plain", "plain", "plain", "plain" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileUtil::GetShortName(c.path), c.shortName);
        EXPECT_EQ(FileUtil::GetShortNameNoSuffix(c.path), c.noSuffix);
        EXPECT_EQ(FileUtil::GetSuffix(c.path), c.suffix);
    }
    EXPECT_EQ(FileUtil::GetSuffix(""), "");
    EXPECT_EQ(FileUtil::GetLinuxPath("a\\b/c"), "a/b/c");
    EXPECT_EQ(FileUtil::GetWindowsPath("a\\b/c"), "a\\b\\c");
}
