/*
 * Turns runtime type information into the short names used in the game's data and logs. The
 * compiler's name is demangled, split at its first template bracket, stripped of namespaces and
 * looked up in a table of replacements. The steps in between pass string views into the demangled
 * text, so that text has to outlive them; the public functions return strings of their own.
 */
#include "foundation/TypeExtension.h"

#include "foundation/StringExtension.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace BaseFramework::TypeExtension {

namespace {

std::string Demangle(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The game's names for the standard and built-in types it stores and logs.
std::string_view GameName(std::string_view name)
{
    // Matched against names already stripped of namespaces, so a class called `map` in any
    // namespace also becomes Dictionary. A name not listed passes through unchanged.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNames { {
        { "int", "Int32" },
        { "unsigned int", "UInt32" },
        { "long", "Int64" },
        { "unsigned long", "UInt64" },
        { "long long", "Int64" },
        { "unsigned long long", "UInt64" },
        { "short", "Int16" },
        { "unsigned short", "UInt16" },
        { "signed char", "SByte" },
        { "unsigned char", "Byte" },
        { "char", "Char" },
        { "bool", "Boolean" },
        { "float", "Single" },
        { "double", "Double" },
        { "long double", "Double" },
        { "basic_string", "String" },
        { "basic_string_view", "String" },
        { "vector", "List" },
        { "list", "LinkedList" },
        { "map", "Dictionary" },
        { "unordered_map", "Dictionary" },
        { "set", "HashSet" },
        { "unordered_set", "HashSet" },
        { "optional", "Nullable" },
    } };
    for (const auto& [cpp, game] : kNames)
        if (cpp == name)
            return game;
    return name;
}

// Splits "ns::Outer<A, B<C> >" into the part before the template arguments and the first argument.
struct Parts {
    // Both views point into the string given to Split and are valid only as long as it is.
    std::string_view head;
    std::string_view firstArgument;
    bool isTemplate = false;
};

// "std::vector<int, std::allocator<int> >" gives the head "std::vector" and the first argument
// "int". A name without '<' is returned whole as the head.
Parts Split(std::string_view name)
{
    Parts parts { name, {}, false };
    const auto open = name.find('<');
    if (open == std::string_view::npos)
        return parts;
    parts.head = name.substr(0, open);
    parts.isTemplate = true;
    // Counts brackets opened inside the argument, so only a comma or '>' at depth 0 ends it:
    // "A<B<C, D>, E>" yields "B<C, D>".
    int depth = 0;
    for (size_t i = open + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if ((c == ',' || c == '>') && depth == 0) {
            auto argument = name.substr(open + 1, i - open - 1);
            while (!argument.empty() && argument.front() == ' ')
                argument.remove_prefix(1);
            while (!argument.empty() && argument.back() == ' ')
                argument.remove_suffix(1);
            parts.firstArgument = argument;
            break;
        }
    }
    return parts;
}

// The last "::" component outside of any template arguments.
std::string_view WithoutNamespaces(std::string_view head)
{
    int depth = 0;
    size_t start = 0;
    // Stops one short of the end because each step also looks at the following character.
    for (size_t i = 0; i + 1 < head.size(); ++i) {
        const char c = head[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && head[i + 1] == ':')
            start = i + 2;
    }
    return head.substr(start);
}

std::string SimpleName(std::string_view demangled)
{
    return std::string(GameName(WithoutNamespaces(Split(demangled).head)));
}

}

std::string GetTypeName(const std::type_info& type) { return SimpleName(Demangle(type)); }

std::string ReadableName(const std::type_info& type, std::string_view format)
{
    // Kept in a named variable because `parts` holds views into it until the return.
    const auto demangled = Demangle(type);
    const auto parts = Split(demangled);
    const std::string head(GameName(WithoutNamespaces(parts.head)));
    // Texts are templates in C++ but plain types in the game's names.
    if (!parts.isTemplate || parts.firstArgument.empty() || head == "String")
        return head;
    // The argument is reduced to its simple name, so nesting shows one level: a vector of vectors
    // of int reads "List<List>" with the default format.
    return head + StringExtension::Format(format, SimpleName(parts.firstArgument));
}

}
