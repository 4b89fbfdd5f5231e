/*
 * Exercises whole-file reads and atomic writes in temporary folders. The tests look at the
 * folder's entries as well as the file's content, because a write goes through a temporary file
 * that must be gone afterwards whether the write succeeds or fails.
 */
#include "engine/core/FileIo.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Directory order is unspecified, so comparing the result with a list is reliable for a single
// entry only.
std::vector<fs::path> Entries(const fs::path& folder)
{
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

TEST(FileIoTest, WrittenBytesReadBackWholeAndReplaceTheOldFile)
{
    testing_support::TempFolder folder;
    auto path = folder.Path() / "save.bin";
    // Zero bytes and line ends would expose C-string handling or text-mode translation.
    std::vector<std::uint8_t> bytes { 0, 1, 0xFF, '\n', '\r', 0 };
    ASSERT_TRUE(WriteFileAtomically(path, std::string(100000, 'x')));
    ASSERT_TRUE(WriteFileAtomically(path, bytes));

    EXPECT_EQ(ReadFileBytes(path), bytes) << "a shorter file leaves nothing of the longer one behind";
    EXPECT_EQ(ReadFileText(path), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Entries(folder.Path()), std::vector<fs::path> { "save.bin" }) << "no temporary is left";
}

TEST(FileIoTest, EmptyFilesReadAsNoBytesButMissingOrUnreadableOnesAsNone)
{
    testing_support::TempFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder.Path() / "empty", std::string_view()));
    // An empty file gives a present but empty value, which callers can tell from the nullopt of a
    // failed read.
    EXPECT_EQ(ReadFileBytes(folder.Path() / "empty"), std::vector<std::uint8_t> {});
    EXPECT_EQ(ReadFileBytes(folder.Path() / "missing"), std::nullopt);
    EXPECT_EQ(ReadFileText(folder.Path() / "missing"), std::nullopt);
    EXPECT_EQ(ReadFileBytes(folder.Path()), std::nullopt) << "a folder opens but cannot be read; no throw";
}

TEST(FileIoTest, FailedWritesLeaveTheOldFileAndNoTemporary)
{
    testing_support::TempFolder folder;
    // The parent folder is not created on demand, so the failure belongs to the write stage.
    auto missingFolder = WriteFileAtomically(folder.Path() / "gone" / "save.bin", "data");
    EXPECT_FALSE(missingFolder);
    EXPECT_EQ(missingFolder.failure, FileWriteResult::Failure::Write);

    // A folder in the way: the temporary is written, but cannot replace it.
    fs::create_directory(folder.Path() / "save.bin");
    // The unnamed stream closes at the end of this statement, so the content is on disk before the
    // blocked write. Reading it back later proves the folder was left alone.
    std::ofstream(folder.Path() / "save.bin" / "inside") << "kept";
    auto blocked = WriteFileAtomically(folder.Path() / "save.bin", "data", ".tmp");
    EXPECT_EQ(blocked.failure, FileWriteResult::Failure::Replace);
    EXPECT_TRUE(blocked.error);
    EXPECT_EQ(ReadFileText(folder.Path() / "save.bin" / "inside"), "kept");
    // The temporary had been written by then, so the failed replace has to remove it.
    EXPECT_EQ(Entries(folder.Path()), std::vector<fs::path> { "save.bin" });
}

}
