/*
 * Exercises the process-wide PlayerPrefs store through its static calls, against a real file in
 * the fixture's data folder. Each setter is expected to have reached the file by the time it
 * returns, so tests read values back at once, from another folder or after a killed process. Since
 * the open store outlives a single call, the fixture closes it after each test, and a test that
 * forks closes it first. The later tests make the file itself fail, by damage or by a size limit,
 * and check what is reported and what value remains.
 */
#include "engine/storage/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

class PlayerPrefsTest : public testing_support::EngineFixture {
protected:
    // A derived destructor runs before its base's, so the store is closed while the EngineFixture
    // part still exists.
    ~PlayerPrefsTest() override { PlayerPrefs::Close(); }
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

}

TEST_F(PlayerPrefsTest, KeysKeepTheirTypeAndMissingOnesGiveTheDefault)
{
    PlayerPrefs::SetInt("count", -42);
    PlayerPrefs::SetFloat("scale", 2.75f);
    // The length 10 is needed: 5 characters, the NUL and 4 more. Without it the string would end
    // at the NUL and the test would store just "[1,2]".
    PlayerPrefs::SetString("list", std::string("[1,2]\0tail", 10));
    PlayerPrefs::SetString("empty", "");

    EXPECT_EQ(PlayerPrefs::GetInt("count"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("scale"), 2.75f);
    EXPECT_EQ(PlayerPrefs::GetString("list"), std::string("[1,2]\0tail", 10));
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string is a value, so it must win over the fallback.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "fallback"), "");

    // Read as another type, or never written: the caller's default.
    EXPECT_EQ(PlayerPrefs::GetInt("scale", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    // Writing another type replaces the key.
    PlayerPrefs::SetString("count", "many");
    EXPECT_EQ(PlayerPrefs::GetInt("count", 0), 0);
    EXPECT_EQ(PlayerPrefs::GetString("count"), "many");
}

TEST_F(PlayerPrefsTest, DeletesOneKeyOrAll)
{
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key must be harmless; "b" is read below to show that nothing else went
    // with it.
    PlayerPrefs::DeleteKey("never-written");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetInt("c", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, QuotesAndSqlInKeysAndValuesAreStoredAsText)
{
    // Spliced into a statement, the quote in this key would end the SQL literal early. Reading
    // "other" afterwards shows that the table is still there.
    const std::string key = "x'); DROP TABLE prefs; --";
    PlayerPrefs::SetString(key, "it's \"quoted\"");
    PlayerPrefs::SetInt("other", 5);
    EXPECT_EQ(PlayerPrefs::GetString(key), "it's \"quoted\"");
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 5);
}

TEST_F(PlayerPrefsTest, FollowsThePersistentDataFolder)
{
    PlayerPrefs::SetInt("level", 3);
    EXPECT_EQ(PlayerPrefs::GetStorePath().parent_path(), DataPath());
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::GetStorePath()));

    testing_support::TempFolder other;
    Application::SetPersistentDataPath(other.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::SetInt("level", 9);

    // Going back must find 3, not 9: the second write went to the other folder's file.
    Application::SetPersistentDataPath(DataPath());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    PlayerPrefs::Close();
}

TEST_F(PlayerPrefsTest, AWriteSurvivesAKillRightAfterTheSetterReturns)
{
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Close(); // the child must not share the parent's connection

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens the store afresh. SIGKILL cannot be caught, so no destructor or exit
        // handler runs, and whatever the parent reads must have left the child before the setters
        // returned.
        PlayerPrefs::SetString("progress", "region-17");
        PlayerPrefs::SetInt("before", 2);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    // Waiting first keeps the parent from reading before the child has written; the signal check
    // proves that it did not end through _exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(PlayerPrefs::GetString("progress"), "region-17");
    EXPECT_EQ(PlayerPrefs::GetInt("before"), 2);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsReportedSetAsideAndReplaced)
{
    auto store = PlayerPrefs::GetStorePath();
    {
        // The inner block closes the stream, so all 4096 bytes are in the file before the store
        // opens it.
        std::ofstream out(store, std::ios::binary);
        out << std::string(4096, 'Z');
    }

    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("anything", 11), 11);
    EXPECT_TRUE(log.Contains("is damaged")) << log.Text();

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(DataPath()))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
            aside.push_back(entry.path());
    ASSERT_FALSE(aside.empty());
    // More than one file may carry the prefix, so it is enough that one holds the original bytes.
    EXPECT_TRUE(std::any_of(
        aside.begin(), aside.end(), [](const auto& path) { return ReadAll(path) == std::string(4096, 'Z'); }));

    PlayerPrefs::SetInt("fresh", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

// A write that does not reach the file (a full disk) is reported, not passed over, and the old
// value stays; once writing works the next write lands.
TEST_F(PlayerPrefsTest, AWriteThatDoesNotReachTheFileIsReported)
{
    // Written before the limit applies, so there is an old value for the failed write to leave
    // alone.
    PlayerPrefs::SetInt("hints", 3);
    std::vector<std::string> failures;
    auto previous = PlayerPrefs::SetWriteFailureHandler(
        [&](const std::string& what, const std::string&) { failures.push_back(what); });
    {
        // The limit lasts for this block; both setters inside must fail, each giving one entry in
        // call order.
        testing_support::FileSizeLimit full(0);
        PlayerPrefs::SetInt("hints", 2);
        PlayerPrefs::SetString("works", "[{\"id\":\"7\"}]");
    }
    EXPECT_EQ(failures, (std::vector<std::string> { "write 'hints'", "write 'works'" }));
    EXPECT_EQ(PlayerPrefs::GetInt("hints"), 3) << "nothing counts as saved that was not";
    PlayerPrefs::SetInt("hints", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("hints"), 2);
    EXPECT_EQ(failures.size(), 2u);
    // The handler refers to the local `failures`, so it must be replaced before this test returns.
    PlayerPrefs::SetWriteFailureHandler(previous);
}
