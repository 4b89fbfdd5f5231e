/*
 * Tests how localization tables are split, parsed, decrypted and chosen by device language, along
 * with some small text helpers for notifications, languages and dates. Parser tests hand plain
 * text to Init; the packaged tests set the device's language first and let Init without arguments
 * find and decrypt its table. The localization table is a process-wide singleton, so both fixtures
 * reset it before and after each test.
 */
#include "engine/core/Debug.h"
#include "foundation/Localization.h"
#include "foundation/NotificationUtil.h"
#include "tests/support/TestFiles.h"

#include <gmock/gmock.h>

using BaseFramework::Localization;
using testing::ElementsAre;

using testing_support::ReadFile;

namespace {

class LocalizationTest : public testing::Test {
protected:
    // Reset here as well as in the destructor, because a test outside this fixture may have filled
    // the table.
    LocalizationTest() { Table().ResetForTests(); }
    ~LocalizationTest() override { Table().ResetForTests(); }
    static Localization& Table() { return *Localization::Instance(); }
};

// Blanks before a cell are dropped, but blanks after it stay unless the cell is quoted. Quotes are
// removed only when they enclose the whole cell, so "a" x keeps them. Doubled quotes inside stay
// doubled, and empty cells are kept, even after a trailing comma.
TEST_F(LocalizationTest, SplitsCellsAsTheTableCsvReadsThem)
{
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        { "a,b,c", { "a", "b", "c" } },
        { "k,\"one, two\"", { "k", "one, two" } },
        { "  k ,v", { "k ", "v" } },
        { ",,key,,text", { "", "", "key", "", "text" } },
        { "k,\"say \"\"hi\"\"\"  ", { "k", "say \"\"hi\"\"" } },
        { "k,\"a\" x", { "k", "\"a\" x" } },
        { "a,", { "a", "" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Localization::SplitCells(c.line), c.cells);
    }
}

TEST_F(LocalizationTest, ParsesLinesAndTrimsTexts)
{
    // Mixes all three line endings and two blank lines, which are skipped. For wrapped, splitting
    // removes the outer quotes and leaves ""x""; trimming the text then takes off the rest and
    // gives x.
    Table().Init("greet,Hello\r\n\r\nquoted,\"one, two\"\n\nk,  hi  \rwrapped,\"\"\"x\"\"\"\rempty,\" \"", "en");
    EXPECT_EQ(Table().LocalLanguage(), "en");
    EXPECT_EQ(Table().GetText("greet", "d"), "Hello");
    EXPECT_EQ(Table().GetText("quoted"), "one, two");
    EXPECT_EQ(Table().GetText("k"), "hi");
    EXPECT_EQ(Table().GetText("wrapped"), "x");
    EXPECT_EQ(Table().GetText("empty", "default"), "") << "a text of blanks and quotes is empty, not the default";
    EXPECT_EQ(Table().GetText("missing", "default"), "default");
    EXPECT_EQ(Table().GetText("", "default"), "default");
}

TEST_F(LocalizationTest, FirstBadLineEndsTheParseAndKeepsEarlierLines)
{
    struct Case {
        const char* table;
        const char* error;
        std::vector<const char*> kept;
    };
    // Blank lines are not counted: in the first table "lonely," is the fifth line with content,
    // though the sixth in the text. It is bad because its text is empty. In the second table the
    // repeated key ends the parse, so c is never read.
    const Case cases[] = {
        { "a,1\r\n\r\nb,2\nc,3\nd,4\nlonely,\ne,5", "localization config text error at line:5",
            { "a", "b", "c", "d" } },
        { "a,1\nb,2\na,3\nc,4", "duplicate key:a", { "a", "b" } },
        { "bad\na,1", "localization config text error at line:1", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        Table().ResetForTests();
        engine::LogCapture capture;
        Table().Init(c.table, "en");
        EXPECT_TRUE(capture.Contains(std::string("config parse error! ") + c.error)) << capture.Text();
        for (const char* key : c.kept)
            EXPECT_NE(Table().GetText(key, "?"), "?") << key;
        EXPECT_EQ(Table().GetText("e", "?"), "?");
        // The key c is present only in the table that keeps four lines; the others keep two and
        // none.
        EXPECT_EQ(Table().GetText("c", "?") == "?", c.kept.size() < 3);
        EXPECT_EQ(Table().LocalLanguage(), "en") << "the language is set even when the table is bad";
    }
}

// The number selects the text that comes first, and the rest follow in a circle: from 1, A B C
// becomes B C A. Titles are fitted to the number of texts, so one title for three texts is padded
// to "T||" and the third of three titles for two texts is dropped.
TEST(NotificationRotationTest, TextsRotateAndTitlesAreCutOrPadded)
{
    using BaseFramework::NotificationUtil;
    using Joined = std::pair<std::string, std::string>;
    EXPECT_EQ(NotificationUtil::Rotate({ "T" }, { "A", "B", "C" }, 1), (Joined { "T||", "B|C|A" }));
    EXPECT_EQ(NotificationUtil::Rotate({ "T1", "T2", "T3" }, { "A", "B" }, 0), (Joined { "T1|T2", "A|B" }));
    EXPECT_EQ(NotificationUtil::Rotate({ "T" }, { "A" }, 0), (Joined { "T", "A" }));
}

}

#include "engine/java/JavaRuntime.h"
#include "foundation/LocalUtil.h"
#include "foundation/RijndaelCryptUtil.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <sstream>

namespace {

class PackagedTablesTest : public testing_support::EngineFixture {
protected:
    // Tables, the detected language and registered Java methods outlive a test, so leftovers could
    // decide the next one's result.
    PackagedTablesTest()
    {
        Localization::Instance()->ResetForTests();
        BaseFramework::LocalUtil::ResetForTests();
        BaseFramework::RijndaelCryptUtil::SetMKey("");
        engine::JavaRuntime::Get().Reset();
    }
    ~PackagedTablesTest() override
    {
        Localization::Instance()->ResetForTests();
        BaseFramework::LocalUtil::ResetForTests();
        engine::JavaRuntime::Get().Reset();
    }
    // Sets what the Java side reports as its language. Call it before Init, which looks the
    // language up. The answer is copied into the callback, so the argument may go away.
    void DeviceLanguage(const std::string& answer)
    {
        engine::JavaRuntime::Get()
            .Register("com.kestrel.util.LocaleUtil")
            .Static("getLanguage",
                [answer](const engine::JavaArgs&) -> engine::JavaResult { return engine::JavaValue(answer); });
    }
};

TEST_F(PackagedTablesTest, EveryPackagedTableMatchesItsSource)
{
    auto key = ReadFile(testing_support::SourceDir() / "content/settings/TextTableKey.txt");
    // Cuts off the line ending of the key file; if there is none, npos keeps the whole text.
    key = key.substr(0, key.find_first_of("\r\n"));
    int tables = 0;
    for (const auto& entry :
        std::filesystem::directory_iterator(testing_support::SourceDir() / "content/localization")) {
        auto language = entry.path().stem().string();
        SCOPED_TRACE(language);
        // The source's file name gives the language: a stem of de is paired with
        // localization_config_de.txt.
        auto packaged = testing_support::SourceDir() / "content" / ("localization_config_" + language + ".txt");
        auto decrypted = BaseFramework::RijndaelCryptUtil::Decrypt(ReadFile(packaged), key);
        // Has to end the test on failure, because the next line dereferences the result.
        ASSERT_TRUE(decrypted) << "run scripts/encrypt-text-tables";
        EXPECT_EQ(*decrypted, ReadFile(entry.path())) << "run scripts/encrypt-text-tables";
        ++tables;
    }
    // An empty folder would otherwise pass without comparing anything.
    EXPECT_GE(tables, 2);
}

// A region is ignored (de-DE gives de), while an unsupported or empty language falls back to
// English. With zh there is no fallback: no language is set and the caller's default is returned.
TEST_F(PackagedTablesTest, DeviceLanguagePicksTheTable)
{
    struct Case {
        const char* device;
        const char* language;
        const char* continueText;
    };
    const Case cases[] = {
        { "de-DE", "de", "Weiter" },
        { "zh-TW", "zh", "fallback" },
        { "tr", "en", "Continue" },
        { "", "en", "Continue" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // Both are reset for each row, so that the previous device's language and texts cannot
        // answer for this one.
        Localization::Instance()->ResetForTests();
        BaseFramework::LocalUtil::ResetForTests();
        DeviceLanguage(c.device);
        Localization::Instance()->Init();
        // zh is supported but we ship no zh table: texts stay at their defaults.
        EXPECT_EQ(Localization::Instance()->GetText("continue", "fallback"), c.continueText);
        if (std::string(c.language) == "zh")
            EXPECT_FALSE(Localization::Instance()->LocalLanguage().has_value());
        else
            EXPECT_EQ(Localization::Instance()->LocalLanguage(), c.language);
    }
}

// A table that cannot be decrypted must not stop the start: Init returns, the problem is logged
// and each lookup gives the caller's default.
TEST_F(PackagedTablesTest, TableThatDoesNotDecryptKeepsTheDefaults)
{
    BaseFramework::RijndaelCryptUtil::SetMKey("0123456789abcdef0123456789abcdef"); // not the table's key
    DeviceLanguage("en");
    engine::LogCapture capture;
    Localization::Instance()->Init();
    EXPECT_EQ(Localization::Instance()->GetText("continue", "fallback"), "fallback");
    EXPECT_TRUE(capture.Contains("cannot be read"));
    // The key outlives this test, so it is set back for whatever runs next.
    BaseFramework::RijndaelCryptUtil::SetMKey("");
}

}

#include "foundation/LanguageUtils.h"

namespace {

// Index 41 is the last language, and one past it gives "unknown" instead of reading beyond the
// table. Month 13 gives an empty text. An empty country counts as EU, and a lower-case code is
// accepted.
TEST(LanguageUtilsTest, TablesAnswerByIndexMonthAndCountry)
{
    using Base::Text::LanguageUtils;
    EXPECT_EQ(LanguageUtils::GetLanguage(0), "af");
    EXPECT_EQ(LanguageUtils::GetLanguage(41), "zh");
    EXPECT_EQ(LanguageUtils::GetLanguage(42), "unknown");
    EXPECT_EQ(LanguageUtils::GetMonthDes("2026-06-01"), "June");
    EXPECT_EQ(LanguageUtils::GetMonthDes("2026-13-01"), "");
    EXPECT_TRUE(LanguageUtils::IsEu(""));
    EXPECT_TRUE(LanguageUtils::IsEu("de"));
    EXPECT_FALSE(LanguageUtils::IsEu("US"));
}

}
