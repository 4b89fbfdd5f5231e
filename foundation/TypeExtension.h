#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace BaseFramework {

// Names of C++ types as the game prints them: the class name without its namespaces, and for a
// template its name followed by its first argument, so that std::vector<int> reads "List<Int32>".
// The standard containers, strings and built-in numbers take the names the game's data and log
// tags were written with (List, Dictionary, String, Int32, Single, ...).
namespace TypeExtension {

// `format` receives the first template argument's simple name as {0}.
std::string ReadableName(const std::type_info& type, std::string_view format = "<{0}>");
template <typename T> std::string ReadableName(std::string_view format = "<{0}>")
{
    return ReadableName(typeid(T), format);
}

// The simple name only: "List" for std::vector<int>, "HomeManager" for Logic::HomeManager.
std::string GetTypeName(const std::type_info& type);
template <typename T> std::string GetTypeName() { return GetTypeName(typeid(T)); }

// Numbers, booleans, characters, enumerations and texts: the values a log tag prints as themselves.
namespace detail {
template <typename T> struct Unwrapped {
    using type = T;
};
template <typename T> struct Unwrapped<std::optional<T>> {
    using type = typename Unwrapped<T>::type;
};
}

// Optional values count as what they hold.
template <typename T> constexpr bool IsSimple()
{
    using U = typename detail::Unwrapped<std::remove_cvref_t<T>>::type;
    return std::is_arithmetic_v<
               U> || std::is_enum_v<U> || std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> || std::is_same_v<U, const char*> || std::is_same_v<U, char*>;
}

template <typename T, typename U> constexpr bool IsTypeof() { return std::is_same_v<std::remove_cvref_t<T>, U>; }
template <typename T, typename U> constexpr bool IsNotTypeof() { return !IsTypeof<T, U>(); }

}

}
