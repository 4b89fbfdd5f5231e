/*
 * Checks small text helpers for versions, TSV tables and byte sizes, and the lists and longs kept
 * in the player preferences. Most tests feed in malformed or extreme values and pin down what
 * comes back: zero, no value, or a list without the bad entry.
 */
#include "foundation/VersionUtil.h"
#include "foundation/ByteUtil.h"
#include "foundation/PlayerPrefsUtil.h"
#include "foundation/TsvUtil.h"

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace BaseFramework;

TEST(VersionUtilTest, ComparesDottedVersionsPartByPart)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        { "2.0.6", "2.0.10", -1 }, // numbers, not text
        { "1.2", "1.2.0", 0 },
        { "1.3", "1.2.9", 1 },
        { "1.x.1", "1.0.1", 0 }, // an unreadable part counts 0
        { "", "0", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(VersionUtil::VerCompare(c.a, c.b), c.expected);
        // Swapping the operands must flip the sign, so each unequal pair tests both directions.
        EXPECT_EQ(VersionUtil::VerCompare(c.b, c.a), -c.expected);
    }
    // The second argument is added to the part at the zero-based index given third. In 2.x.6 the
    // unreadable part counts 0 and becomes 3; index 3 is past the end and changes nothing.
    EXPECT_EQ(VersionUtil::AddVersion("2.0.6", 1, 2), "2.0.7");
    EXPECT_EQ(VersionUtil::AddVersion("2.x.6", 3, 1), "2.3.6");
    EXPECT_EQ(VersionUtil::AddVersion("2.0.6", 1, 3), "2.0.6");
    EXPECT_EQ(VersionUtil::CoverStringToInt(" 42 "), 42);
    EXPECT_EQ(VersionUtil::CoverStringToInt("4x"), 0);
}

TEST(TsvUtilTest, SplitsLinesAndTabsKeepingEmptyCells)
{
    // Blank lines vanish, but a line holding just a tab is a row of two empty cells.
    auto rows = TsvUtil::LoadTsv("a\t\tb\r\n\n#\tnot a comment\n\t");
    ASSERT_TRUE(rows);
    EXPECT_EQ(
        *rows, (std::vector<std::vector<std::string>> { { "a", "", "b" }, { "#", "not a comment" }, { "", "" } }));
    EXPECT_EQ(TsvUtil::LoadTsv("\n\r"), std::nullopt);
}

TEST(ByteUtilTest, SizesReadInPowersOf1024)
{
    struct Case {
        int64_t value;
        int decimals;
        const char* text;
    };
    // 1023 * 1024 + 1000 bytes are about 1023.98 KB, which also moves up a unit. INT64_MIN has no
    // positive counterpart in 64 bits; its size is 2^63, or 8 times 2^60.
    const Case cases[] = {
        { 0, 1, "0.0 bytes" },
        { 999, 0, "999 bytes" },
        { 1023, 0, "1 KB" }, // 1023 rounds to 1000 or more: the next unit
        { 1536, 1, "1.5 KB" },
        { 1023 * 1024 + 1000, 1, "1.0 MB" },
        { 5 * 1024 * 1024 + 300 * 1024, 2, "5.29 MB" },
        { -2048, 3, "-2.0 KB" }, // a negative size keeps one decimal
        { INT64_MIN, 1, "-8.0 EB" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ByteUtil::SizeSuffix(c.value, c.decimals), c.text);
    }
    engine::LogCapture log;
    // A negative number of decimals gives no text.
    EXPECT_EQ(ByteUtil::SizeSuffix(10, -1), std::nullopt);
}

class PlayerPrefsUtilTest : public testing_support::EngineFixture {
protected:
    ~PlayerPrefsUtilTest() override { engine::PlayerPrefs::Close(); }
};

TEST_F(PlayerPrefsUtilTest, ListsAndLongsRoundTrip)
{
    EXPECT_TRUE(PlayerPrefsUtil::GetStrings("ids").empty());
    // The empty entry must survive as two adjacent commas.
    PlayerPrefsUtil::SetStrings("ids", { "12", "", "13" });
    EXPECT_EQ(engine::PlayerPrefs::GetString("ids"), "12,,13");
    EXPECT_EQ(PlayerPrefsUtil::GetStrings("ids"), (std::vector<std::string> { "12", "", "13" }));
    EXPECT_EQ(PlayerPrefsUtil::GetChars("ids").front(), (std::vector<char> { '1', '2' }));

    // Spaces around a number are accepted. The x and the last number, too large for an int, are
    // dropped, and the others keep their order.
    engine::PlayerPrefs::SetString("counts", " 1; x ;3 ;99999999999");
    engine::LogCapture log;
    EXPECT_EQ(PlayerPrefsUtil::GetInts("counts", ';'), (std::vector<int> { 1, 3 }));
    EXPECT_TRUE(log.Contains(" x  can not parse to int, error:")) << log.Text();

    // The value needs more than 32 bits, so a store through int would damage it.
    PlayerPrefsUtil::SetLong("since", 1700000000123);
    EXPECT_EQ(PlayerPrefsUtil::GetLong("since"), 1700000000123);
    EXPECT_EQ(PlayerPrefsUtil::GetLong("never"), 0);
}
