/*
 * Checks the logger's output as text: the tag made from the source, the formatted message, the
 * level filter and the severity passed on to the engine. A capture in the fixture collects the
 * printed lines, and tests compare them exactly. The level is a static setting, so it is put back
 * after each test. Lines from other threads reach the capture only when the engine steps a frame.
 */
#include "foundation/Log.h"

#include "engine/core/Debug.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

using BaseFramework::Log;
using BaseFramework::LogTag::GetName;
using Level = BaseFramework::Log::LogLevel;

namespace {

class HomeManager { };
// The virtual destructor makes typeid look at the object itself, which the tag test for a base
// reference depends on.
struct Region {
    virtual ~Region() = default;
};
struct SpecialRegion : Region { };
enum class Side { Left, Right };

class LogTest : public testing_support::EngineFixture {
protected:
    ~LogTest() override { Log::logLevel = Level::Verbose; }
    engine::LogCapture capture;
};

// A call without a source gets the default tag. With no arguments the message is not treated as a
// format, so "{x}" is printed as it stands.
TEST_F(LogTest, WritesTheTagABlankAndTheFormattedText)
{
    Log::I("loaded {0}", 3);
    Log::W(typeid(HomeManager), "tab {0} of {1}", 2, 5);
    Log::I(BaseFramework::LogTag::Named { "Splash" }, "done");
    Log::D(5, "{x}");
    EXPECT_EQ(capture.Text(),
        "[Vireo-Lumen] loaded 3\n"
        "[Vireo-HomeManager] tab 2 of 5\n"
        "[Vireo-Splash] done\n"
        "[Vireo-5] {x}\n");
}

TEST_F(LogTest, PrintsOnlyAtOrAboveTheLevel)
{
    struct Case {
        Level level;
        const char* printed;
    };
    const Case cases[] = {
        { Level::Verbose, "VDIWE" },
        { Level::Info, "IWE" },
        { Level::Error, "E" },
        { Level::Assert, "" },
    };
    for (const auto& c : cases) {
        Log::logLevel = c.level;
        capture.Clear();
        Log::V("t", "V");
        Log::D("t", "D");
        Log::I("I");
        Log::W("t", "W");
        Log::E("t", "E");
        // Each line is "[Vireo-t] X": keep the message letters.
        std::string messages;
        const auto text = capture.Text();
        // The letter sits two places after the start of "] ". For Info, the five calls leave the
        // lines of I, W and E, which gives "IWE".
        for (auto at = text.find("] "); at != std::string::npos; at = text.find("] ", at + 1))
            messages.push_back(text[at + 2]);
        SCOPED_TRACE(static_cast<int>(c.level));
        EXPECT_EQ(messages, c.printed);
    }
}

// Arguments of a suppressed message must not be turned into text, so that disabled logging stays
// cheap. Counted raises the counter whenever it is formatted: 0 after the first call, 1 after the
// second.
TEST_F(LogTest, FormatsNothingBelowTheLevel)
{
    struct Counted {
        int* count;
        std::string ToString() const
        {
            ++*count;
            return "x";
        }
    };
    int formatted = 0;
    Log::logLevel = Level::Assert;
    Log::E("t", "{0}", Counted { &formatted });
    EXPECT_EQ(formatted, 0);
    Log::logLevel = Level::Error;
    Log::E("t", "{0}", Counted { &formatted });
    EXPECT_EQ(formatted, 1);
}

TEST_F(LogTest, SendsWarningsAndErrorsAsSuch)
{
    std::vector<engine::LogType> types;
    // The sink refers to the local vector, so the previous one is put back before the test ends.
    auto previous = engine::Debug::SetSink([&](engine::LogType type, std::string_view) { types.push_back(type); });
    Log::I("i");
    Log::W("t", "w");
    Log::E("t", "e");
    // Asking for the stack must not change the severity: the fourth entry is still a warning.
    Log::logVireoStack = true;
    Log::W("t", "w");
    Log::logVireoStack = false;
    engine::Debug::SetSink(previous);
    EXPECT_EQ(types,
        (std::vector {
            engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error, engine::LogType::Warning }));
}

// The exception's type becomes the tag, and its message is added after the formatted text and a
// colon.
TEST_F(LogTest, AnExceptionSourceKeepsWhatWentWrong)
{
    const std::runtime_error error("bad header");
    Log::E(error, "cannot parse {0}", "plan.txt");
    EXPECT_EQ(capture.Text(), "[Vireo-runtime_error] cannot parse plan.txt: bad header\n");
}

TEST_F(LogTest, NamesTagSources)
{
    const SpecialRegion special;
    const Region& region = special;
    const Region* none = nullptr;
    const std::vector<int> list;
    const std::map<std::string, HomeManager> map;
    struct Case {
        std::string got;
        const char* expected;
    };
    // Containers are named by their first type argument only, so the map shows just its key type.
    // A null pointer gives "null" without being followed, and an enum gives its number.
    const Case cases[] = {
        { GetName(5), "5" },
        { GetName(2.5f), "2.5" },
        { GetName(true), "True" },
        { GetName(nullptr), "null" },
        { GetName(none), "null" },
        { GetName("text"), "text" },
        { GetName(std::string("text")), "text" },
        { GetName(list), "List<Int32>" },
        { GetName(map), "Dictionary<String>" },
        { GetName(typeid(HomeManager)), "HomeManager" },
        { GetName(region), "SpecialRegion" }, // the object's own type, not the static one
        { GetName(&special), "SpecialRegion" },
        { GetName(Side::Right), "1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST_F(LogTest, LinesFromOtherThreadsAppearInTheNextFrame)
{
    Log::I("first");
    // Joined at once, so the worker has logged before "second" is written. Its line still comes
    // last, because it is held back until the next Step.
    std::thread([] { Log::I("from worker {0}", 1); }).join();
    Log::I("second");
    EXPECT_EQ(capture.Text(), "[Vireo-Lumen] first\n[Vireo-Lumen] second\n");
    Step();
    EXPECT_EQ(capture.Text(), "[Vireo-Lumen] first\n[Vireo-Lumen] second\n[Vireo-Lumen] from worker 1\n");
}

}
