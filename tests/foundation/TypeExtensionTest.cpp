/*
 * Checks the short names given to C++ types, and at compile time which types count as simple.
 * Standard types come out under other names, such as List for std::vector and Single for float,
 * while own types keep their last name part.
 */
#include "foundation/TypeExtension.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Logic::Scripts {
class HomeManager { };
template <typename T> class Pool { };
struct Outer {
    struct Inner { };
};
}

namespace {

using BaseFramework::TypeExtension::GetTypeName;
using BaseFramework::TypeExtension::ReadableName;

TEST(TypeExtensionTest, ReadableNamesDropNamespacesAndShowTheFirstArgument)
{
    struct Case {
        std::string got;
        const char* expected;
    };
    // Only the first template argument is shown, and its own arguments are left out: the map loses
    // its float, and a list of lists reads List<List>. The optional format replaces the angle
    // brackets, with {0} standing for the argument.
    const Case cases[] = {
        { ReadableName<Logic::Scripts::HomeManager>(), "HomeManager" },
        { ReadableName<Logic::Scripts::Outer::Inner>(), "Inner" },
        { ReadableName<std::vector<int>>(), "List<Int32>" },
        { ReadableName<std::vector<int>>("[{0}]"), "List[Int32]" },
        { ReadableName<Logic::Scripts::Pool<Logic::Scripts::HomeManager>>(), "Pool<HomeManager>" },
        { ReadableName<std::map<std::string, float>>(), "Dictionary<String>" },
        { ReadableName<std::vector<std::vector<float>>>(), "List<List>" },
        { ReadableName<std::string>(), "String" },
        { ReadableName<float>(), "Single" },
        { ReadableName<bool>(), "Boolean" },
        { GetTypeName<std::vector<int>>(), "List" },
        { GetTypeName<Logic::Scripts::Pool<int>>(), "Pool" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(TypeExtensionTest, SimpleTypesAreTheOnesThatPrintAsThemselves)
{
    using BaseFramework::TypeExtension::IsSimple;
    enum class Side { Left };
    // A wrong answer here stops the build instead of failing a test run.
    static_assert(IsSimple<int>() && IsSimple<bool>() && IsSimple<Side>() && IsSimple<std::string>());
    static_assert(IsSimple<std::optional<float>>() && IsSimple<const char*>());
    static_assert(!IsSimple<std::vector<int>>() && !IsSimple<Logic::Scripts::HomeManager>());
}

}
