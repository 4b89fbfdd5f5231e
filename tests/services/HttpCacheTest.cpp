/*
 * Pins down the integer key that HttpCache derives from a text and the file name made from that
 * key. The hash tests compare narrow text with worked values and with the same text given as
 * UTF-16. The file test writes and reads replies in a temporary folder.
 */
#include "services/HttpCache.h"
#include "tests/support/EngineFixture.h"

#include <climits>
#include <gtest/gtest.h>

using Logic::Scripts::API::HttpCache;

TEST(HttpCacheTest, HashesTextAsTheRequestKey)
{
    struct Case {
        const char* text;
        int key;
    };
    // Computed by hand from the two-lane definition over UTF-16 units.
    const Case cases[] = {
        { "", -1 },
        { "abc", 1099313834 },
        { "a", static_cast<int>(((5381u * 33u) ^ 'a') + 5381u * 1566083941u) },
        { "ab", static_cast<int>(((5381u * 33u) ^ 'a') + ((5381u * 33u) ^ 'b') * 1566083941u) },
    };
    // Both lanes start at 5381 and take units in turn, so for "a" the second lane is still 5381,
    // while for "ab" it has taken in 'b'. The empty text has the fixed key -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HttpCache::GetHashCode(std::string_view(c.text)), c.key);
    }
}

TEST(HttpCacheTest, HashesUtf8ThroughItsUtf16Units)
{
    // "é" is one unit, "😀" a surrogate pair; a stray continuation byte counts as U+FFFD.
    EXPECT_EQ(
        HttpCache::GetHashCode(std::string_view("x\xC3\xA9")), HttpCache::GetHashCode(std::u16string_view(u"x\u00E9")));
    EXPECT_EQ(HttpCache::GetHashCode(std::string_view("\xF0\x9F\x98\x80")),
        HttpCache::GetHashCode(std::u16string_view(u"\xD83D\xDE00")));
    EXPECT_EQ(
        HttpCache::GetHashCode(std::string_view("a\x80")), HttpCache::GetHashCode(std::u16string_view(u"a\xFFFD")));
}

TEST(HttpCacheTest, NamesFilesByTheKeysAbsoluteValue)
{
    testing_support::TempFolder folder;
    HttpCache cache(folder.Path() / "caches");
    EXPECT_EQ(cache.GetCacheFile(1583810).filename(), "1583810");
    EXPECT_EQ(cache.GetCacheFile(-1583810).filename(), "1583810");
    // INT_MIN has no positive counterpart in an int, so its name keeps the minus sign.
    EXPECT_EQ(cache.GetCacheFile(INT_MIN).filename(), "-2147483648");

    ASSERT_TRUE(cache.Write(-42, "reply one"));
    EXPECT_EQ(cache.Read(42), "reply one") << "k and -k share one file";
    ASSERT_TRUE(cache.Write(42, "two"));
    EXPECT_EQ(cache.Read(-42), "two");
    EXPECT_FALSE(cache.Read(7).has_value());
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path() / "caches"))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}
