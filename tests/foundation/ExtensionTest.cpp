/*
 * Checks small helpers for text, numbers, collections, colours, vectors and curves, mostly through
 * tables of inputs and expected results. Much of it concerns the edges: text that cannot be
 * parsed, null collections, positions out of range, and values at the limits of int and float.
 * Helpers that take a fallback must return it on bad input, and those that warn are checked
 * through a log capture, which has to exist before the call. The tests share no state, so they can
 * run in any order.
 */
#include "foundation/ArrayExtension.h"
#include "foundation/ColorExtension.h"
#include "foundation/DictionaryExtension.h"
#include "foundation/FloatExtension.h"
#include "foundation/IEnumerableExtension.h"
#include "foundation/LineUtil.h"
#include "foundation/ListExtension.h"
#include "foundation/StringExtension.h"
#include "foundation/StringLengthComparer.h"
#include "foundation/Vector2Extension.h"
#include "foundation/Vector3Extension.h"

#include "engine/core/Debug.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace BaseFramework;
using testing::ElementsAre;

namespace {

TEST(StringExtensionTest, ReplaceIgnoreCaseReplacesTheUpperAndLowerFormsOnly)
{
    // The search text is turned into "ABC" and "abc" and only those two are replaced. The
    // mixed-case "Abc" stays, although it equals the search text letter for letter.
    EXPECT_EQ(StringExtension::ReplaceIgnoreCase("Abc ABC abc", "Abc", "x"), "Abc x x");
    EXPECT_EQ(StringExtension::ReplaceIgnoreCase("aAbB", 'a', '-'), "--bB");
    EXPECT_EQ(StringExtension::ReplaceIgnoreCase("aaa", "a", "aa"), "aaaaaa"); // no endless replacing
}

TEST(StringExtensionTest, CutsAndParses)
{
    // A length beyond the text returns it whole, and a negative one returns an empty text, so
    // callers need not clamp.
    EXPECT_EQ(StringExtension::Cut("ab", 3), "ab");
    EXPECT_EQ(StringExtension::Cut("abc", 2), "ab");
    EXPECT_EQ(StringExtension::Cut("abc", -1), "");
    EXPECT_EQ(StringExtension::CutLast("abc", 2), "bc");
    EXPECT_EQ(StringExtension::CutLast("abc", 9), "abc");
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    // Both parsers get -1 as the fallback, so -1 in a column means refused. Text such as "2.5" is
    // a float but no int, and 99999999999 is too large for an int but still fits a float, rounded.
    const Case cases[] = {
        { "42", 42, 42 },
        { " -7 ", -7, -7 },
        { "+3", 3, 3 },
        { "2.5", -1, 2.5f },
        { "", -1, -1 },
        { "12abc", -1, -1 },
        { "99999999999", -1, 99999999999.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringExtension::ToInt(c.text, -1), c.asInt);
        EXPECT_EQ(StringExtension::ToFloat(c.text, -1), c.asFloat);
    }
}

// Expected results: what a .NET runtime (Mono) reads with the integer and float styles and the
// invariant culture; none where it refuses the text.
TEST(StringExtensionTest, NumbersParseAsTheRuntimeReadsThem)
{
    struct IntCase {
        const char* text;
        std::optional<int> value;
    };
    // The two limits of int stand beside their neighbours one step outside, so a wrapped or
    // clamped result would show. The fallback 99 appears nowhere as an expected value, which keeps
    // a refusal distinct from a parsed number.
    const IntCase ints[] = {
        { "+42", 42 }, { "\t7\n", 7 }, { "00012", 12 }, { "-0", 0 }, { "2147483647", 2147483647 },
        { "-2147483648", std::numeric_limits<int>::min() }, { "+-1", std::nullopt }, { "-+1", std::nullopt },
        { "--1", std::nullopt }, { "++1", std::nullopt }, { "+", std::nullopt }, { "-", std::nullopt },
        { "2147483648", std::nullopt }, { "-2147483649", std::nullopt }, { "1e3", std::nullopt },
        { "0x10", std::nullopt }, { "1 2", std::nullopt },
    };
    for (const auto& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringExtension::ToInt(c.text, 99), c.value.value_or(99));
    }
    struct FloatCase {
        const char* text;
        std::optional<float> value;
    };
    // The two ends of the range behave differently: above the largest float the text is refused,
    // below the smallest it becomes zero. 1e-45 rounds to the smallest denormal, about 1.4e-45,
    // while 7e-46 lies just under half of that and rounds down to zero.
    const FloatCase floats[] = {
        { "+1.5", 1.5f }, { ".5", 0.5f }, { "5.", 5.0f }, { "-.5", -0.5f }, { "1E-5", 1e-5f },
        { "1e-45", std::numeric_limits<float>::denorm_min() }, { "3.4028235e38", std::numeric_limits<float>::max() },
        // Below the smallest float: zero, not a refusal.
        { "1e-46", 0.0f }, { "1e-50", 0.0f }, { "-1e-50", -0.0f }, { "1e-400", 0.0f }, { "7e-46", 0.0f },
        { "Infinity", std::numeric_limits<float>::infinity() }, { "-Infinity", -std::numeric_limits<float>::infinity() },
        { "+-1", std::nullopt }, { "-+1.5", std::nullopt }, { "3.5e38", std::nullopt }, { "1e400", std::nullopt },
        { "1,000", std::nullopt }, { "1.2.3", std::nullopt }, { "e5", std::nullopt }, { "1e", std::nullopt },
        { "inf", std::nullopt }, { "nan", std::nullopt }, { "0x1p3", std::nullopt },
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.text);
        const float got = StringExtension::ToFloat(c.text, 99.0f);
        EXPECT_EQ(got, c.value.value_or(99.0f));
        // Zero and negative zero compare equal, so the sign of a vanished number such as "-1e-50"
        // needs a check of its own.
        if (c.value && *c.value == 0) {
            EXPECT_EQ(std::signbit(got), std::signbit(*c.value));
        }
    }
    // NaN is unequal even to itself and would fail the equality check in the table, so it is
    // tested apart.
    EXPECT_TRUE(std::isnan(StringExtension::ToFloat("NaN", 99.0f)));
}

TEST(StringExtensionTest, SmallTextHelpers)
{
    EXPECT_TRUE(StringExtension::EqualsIgnoreCase("Home", "hOME"));
    EXPECT_TRUE(StringExtension::StartsWithIgnoreCase("HomeScene", "home"));
    EXPECT_TRUE(StringExtension::EndsWithIgnoreCase("picture.PNG", ".png"));
    EXPECT_EQ(StringExtension::Join("a", "b", "/"), "a/b");
    EXPECT_EQ(StringExtension::Join("a", "b"), "ab");
    EXPECT_EQ(StringExtension::AddSuffix("n", 5), "n5");
    EXPECT_EQ(StringExtension::AddPrefix("n", "x"), "xn");
    EXPECT_EQ(StringExtension::RemoveString("a-b_c-", { "-", "_" }), "abc");
    EXPECT_EQ(StringExtension::UppercaseFirst("home"), "Home");
    EXPECT_EQ(StringExtension::LowercaseFirst("Home"), "home");
    EXPECT_TRUE(StringExtension::HasChinese("picture \xE4\xB8\xAD")); // U+4E2D
    EXPECT_FALSE(StringExtension::HasChinese("caf\xC3\xA9"));
    EXPECT_TRUE(StringExtension::Match("id_1042", "[0-9]+$"));
    EXPECT_FALSE(StringExtension::Match("id", "((")); // a malformed pattern matches nothing
}

TEST(StringExtensionTest, SplitToConvertsEachPieceWhenReached)
{
    // Each character of the second argument is a separator by itself, so a comma and a semicolon
    // both split here.
    auto numbers = StringExtension::SplitTo<int>("1,2;3", ",;");
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), (std::vector { 1, 2, 3 }));
    // Two separators in a row give an empty piece, which is kept and not skipped.
    auto texts = StringExtension::SplitTo<std::string>("a,,b", ",");
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end()), (std::vector<std::string> { "a", "", "b" }));
    // Making the range and stepping on to "x" must not throw. Conversion happens on dereference,
    // so a bad piece goes unnoticed until it is read, and code that stops earlier never sees the
    // error.
    auto mixed = StringExtension::SplitTo<int>("1,x", ",");
    auto it = mixed.begin();
    EXPECT_EQ(*it, 1);
    ++it;
    EXPECT_THROW(*it, std::invalid_argument);
}

TEST(StringLengthComparerTest, ShorterFirstThenByCharacters)
{
    std::vector<std::string> texts { "bb", "a", "ab" };
    // Length decides first, which puts "a" in front. Between "ab" and "bb" the characters decide.
    std::sort(texts.begin(), texts.end(), StringLengthComparer {});
    EXPECT_THAT(texts, ElementsAre("a", "ab", "bb"));
    // A missing text sorts before any present one, and two missing texts are equal, which keeps
    // the order consistent for sorting.
    EXPECT_LT(StringLengthComparer::Compare(std::nullopt, "a"), 0);
    EXPECT_EQ(StringLengthComparer::Compare(std::nullopt, std::nullopt), 0);
}

TEST(FloatExtensionTest, OnlyEqualValuesAreEqual)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        bool eq, lt, le;
    };
    // No tolerance is applied: the float right after 1 is already unequal to it and greater. NaN
    // makes Eq, Lt and Le false, while Ne stays the exact opposite of Eq and is therefore true.
    const Case cases[] = {
        { 1, 1, true, false, true },
        { 1, std::nextafter(1.0f, 2.0f), false, true, true },
        { 0, -0.0f, true, false, true },
        { 1, 2, false, true, true },
        { inf, inf, true, false, true },
        { nan, nan, false, false, false },
        { 0, std::numeric_limits<float>::denorm_min(), false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(FloatExtension::Eq(c.a, c.b), c.eq);
        EXPECT_EQ(FloatExtension::Ne(c.a, c.b), !c.eq);
        EXPECT_EQ(FloatExtension::Lt(c.a, c.b), c.lt);
        EXPECT_EQ(FloatExtension::Le(c.a, c.b), c.le);
    }
}

TEST(ListExtensionTest, ForEachVisitsElementsAddedDuringTheWalk)
{
    std::vector<int> list { 1, 2 };
    std::vector<int> seen;
    // Items 1, 2 and 3 append 3, 4 and 5, and the limit of 4 then ends the growth. An append may
    // move the vector's storage, so the walk cannot rely on iterators or on a size taken at the
    // start.
    ListExtension::ForEach(&list, [&](int, int item) {
        seen.push_back(item);
        if (item < 4)
            list.push_back(item + 2);
    });
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 4, 5));
    std::vector<int>* none = nullptr;
    // A null list is handed back as it came and the callback must not run.
    EXPECT_EQ(ListExtension::ForEach(none, [](int, int) { FAIL(); }), nullptr);
}

TEST(ListExtensionTest, ReordersWithinBoundsOnly)
{
    std::vector<std::string> list { "A", "B", "C" };
    // The second number picks the element and the first says where it goes: C leaves index 2 for
    // index 0.
    ListExtension::ChangeRank(&list, 0, 2);
    EXPECT_THAT(list, ElementsAre("C", "A", "B"));
    // Backwards the element lands one short of oldPos: it is inserted before being removed.
    ListExtension::ChangeRank(&list, 2, 0);
    // Inserting C at index 2 gives C, A, C, B. Removing the old entry at index 0 then shifts the
    // rest down by one.
    EXPECT_THAT(list, ElementsAre("A", "C", "B"));
    // Index 3 is one past the end and -1 is before the start. Both calls must leave the list
    // untouched.
    ListExtension::ChangeRank(&list, 0, 3);
    ListExtension::Swap(&list, -1, 1);
    EXPECT_THAT(list, ElementsAre("A", "C", "B"));
    // Finds the item by value and moves it to the given index, while the others keep their order.
    ListExtension::KeepItemInIndex(&list, std::string("C"), 0);
    EXPECT_THAT(list, ElementsAre("C", "A", "B"));
    EXPECT_EQ(ListExtension::RemoveLast(&list), "B");
    EXPECT_EQ(ListExtension::RemoveFirst(&list), "C");
    // With a single element left, the outcome is certain whatever random order the shuffle draws.
    ListExtension::Shuffle(&list);
    EXPECT_THAT(list, ElementsAre("A"));
}

TEST(DictionaryExtensionTest, AddRangeKeepsOrReplacesAndWarnsOnNothingToAdd)
{
    engine::LogCapture capture;
    std::map<std::string, int> map { { "a", 1 } };
    const std::map<std::string, int> empty;
    // An empty source logs the same warning as a null one and leaves the target as it was.
    DictionaryExtension::AddRange(&map, &empty, true);
    EXPECT_EQ(map, (std::map<std::string, int> { { "a", 1 } }));
    EXPECT_TRUE(capture.Contains("[Vireo-DictionaryExtension] Dictionary is null"));

    const std::map<std::string, int> source { { "a", 5 }, { "b", 2 } };
    // The flag decides about keys present in both maps: false keeps the old value 1, true takes
    // the new value 5. Key "b" is added either way.
    DictionaryExtension::AddRange(&map, &source, false);
    EXPECT_EQ(map, (std::map<std::string, int> { { "a", 1 }, { "b", 2 } }));
    DictionaryExtension::AddRange(&map, &source, true);
    EXPECT_EQ(map, (std::map<std::string, int> { { "a", 5 }, { "b", 2 } }));
    EXPECT_EQ(DictionaryExtension::ToCustomString(&map), "{[a, 5],[b, 2]}");
    EXPECT_EQ(DictionaryExtension::ToCustomString(&empty), "{}");
}

TEST(CollectionExtensionTest, NullCollectionsWarnAndDoNothing)
{
    engine::LogCapture capture;
    // The pointers are typed, not plain nullptr, so that the templates can deduce the element
    // types.
    std::map<int, int>* map = nullptr;
    std::vector<int>* sequence = nullptr;
    std::vector<std::vector<int>>* grid = nullptr;
    DictionaryExtension::ForEach(map, [](int, int) { FAIL(); });
    IEnumerableExtension::ForEach(sequence, [](int) { FAIL(); });
    ArrayExtension::ForEach(grid, [](int, int, int) { FAIL(); });
    // Comparing the whole log proves one line for each call, in call order, and nothing else.
    EXPECT_EQ(capture.Text(),
        "[Vireo-DictionaryExtension] Dictionary is null\n"
        "[Vireo-ArrayExtension] IEnumerable is null!\n"
        "[Vireo-ArrayExtension] Array is null!\n");
    // The rows differ in length, so the walk must take the column count from each row and not from
    // the first.
    const std::vector<std::vector<int>> cells { { 1, 2 }, { 3 } };
    std::vector<std::string> visited;
    ArrayExtension::ForEach(&cells, [&](int row, int column, int item) {
        visited.push_back(StringExtension::Format("{0}{1}={2}", row, column, item));
    });
    EXPECT_THAT(visited, ElementsAre("00=1", "01=2", "10=3"));
}

TEST(ColorExtensionTest, ReadsHexTextsWithOrWithoutPrefix)
{
    engine::LogCapture capture;
    struct Case {
        const char* text;
        engine::Color32 colour;
    };
    // Six digits are opaque, and eight carry alpha last: 80 in hex is 128. With three digits each
    // is doubled, so F0F means FF00FF. Text that cannot be read gives black with zero alpha, which
    // differs from opaque black.
    const Case cases[] = {
        { "0xFF0000", { 255, 0, 0, 255 } },
        { "FF0000", { 255, 0, 0, 255 } },
        { "#00FF0080", { 0, 255, 0, 128 } },
        { "F0F", { 255, 0, 255, 255 } },
        { "0Xzz", { 0, 0, 0, 0 } },
        { "12345", { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing as bytes avoids inexact float components, since 128 / 255 has no exact float
        // value.
        EXPECT_EQ(engine::Color32::FromColor(ColorExtension::ToColor(c.text)), c.colour);
    }
    // The logged text shows that the "0X" prefix had been replaced by "#" before the parse failed.
    EXPECT_TRUE(capture.Contains("#zz parse to color failed!"));
}

TEST(VectorExtensionTest, ComponentsAnglesAndUniformScale)
{
    EXPECT_EQ(Vector2Extension::NewX({ 1, 2 }, 5), (engine::Vector2 { 5, 2 }));
    EXPECT_EQ(Vector3Extension::NewZ({ 1, 2, 3 }, 9), (engine::Vector3 { 1, 2, 9 }));
    // The z of 5 does not matter here: equal x and y are enough.
    EXPECT_TRUE(Vector3Extension::IsUniformScale({ 1, 1, 5 }));
    EXPECT_FALSE(Vector2Extension::IsUniformScale({ 1, 1.01f }));
    EXPECT_FLOAT_EQ(Vector2Extension::Angle({ 0, 1 }), 90);
    // Angles are signed and counter-clockwise is positive. Turning from up to right goes
    // clockwise, hence -90.
    EXPECT_FLOAT_EQ(Vector2Extension::AngleTo({ 0, 1 }, { 1, 0 }), -90);
    // The point lies (1, 0) from the centre. A quarter turn makes that (0, 1), and adding the
    // centre (1, 1) gives (1, 2).
    auto rotated = Vector2Extension::RotateAroundPosition({ 2, 1 }, { 1, 1 }, 90);
    EXPECT_NEAR(rotated.x, 1, 1e-5f);
    EXPECT_NEAR(rotated.y, 2, 1e-5f);
    EXPECT_FLOAT_EQ(Vector3Extension::AngleTo({ 1, 0, 0 }, { 0, -1, 0 }), -90);
}

TEST(LineUtilTest, CurvesStartAtTheFirstPointAndEndAtTheLast)
{
    const std::vector<engine::Vector3> points { { 0, 0 }, { 1, 1 }, { 2, 0 } };
    auto smooth = LineUtil::GetSmoothPoints(points, 4);
    // Three points times four samples each.
    ASSERT_EQ(smooth.size(), 12u);
    EXPECT_EQ(smooth.front(), points.front());
    EXPECT_NEAR(smooth.back().x, 2, 1e-5f);
    EXPECT_NEAR(smooth.back().y, 0, 1e-5f);
    auto bezier = LineUtil::GetBeizerList(4, { 0, 0 }, { 1, 2 }, { 2, 0 });
    EXPECT_EQ(bezier.front(), (engine::Vector3 { 0, 0 }));
    // The middle point has weight 0.5 and the ends 0.25 each: x is 0.5 * 1 + 0.25 * 2 = 1 and y is
    // 0.5 * 2 = 1. The curve bends towards the middle point without reaching it.
    EXPECT_EQ(bezier[1], (engine::Vector3 { 1, 1 })); // t = 0.5
    EXPECT_EQ(bezier.back(), (engine::Vector3 { 2, 0 }));
}

}

namespace {

TEST(StringExtensionTest, ReadsDates)
{
    // 2024 is a leap year and 2023 is not, so the same day passes once and fails once. The third
    // text is a real date but lacks the time the format asks for.
    EXPECT_TRUE(StringExtension::IsDateTime("2024-02-29 23:59:00", "yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(StringExtension::IsDateTime("2023-02-29 23:59:00", "yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(StringExtension::IsDateTime("2024-02-29", "yyyy-MM-dd HH:mm:ss"));
    const std::chrono::system_clock::time_point fallback {};
    // This comes first because the next check would also pass if both texts merely gave the
    // fallback.
    EXPECT_NE(StringExtension::ToDateTime("2020/1/5", fallback), fallback);
    EXPECT_EQ(StringExtension::ToDateTime("2020/1/5", fallback),
        StringExtension::ToDateTime("2020-01-05 00:00:00", fallback));
    EXPECT_EQ(StringExtension::ToDateTime("soon", fallback), fallback);
}

}
