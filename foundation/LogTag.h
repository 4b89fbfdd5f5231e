#pragma once
#include "foundation/StringExtension.h"
#include "foundation/TypeExtension.h"

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace BaseFramework {

// Turns whatever a log call names as its source into the tag's name:
//   a type (typeid(HomeManager))      -> its readable name, "HomeManager"
//   null (nullptr, a null pointer)    -> "null"
//   a text                            -> the text
//   a number, boolean, character, enum -> its own text
//   any other object (or `this`)      -> the readable name of its type, "List<Int32>"
namespace LogTag {

// A text tag for the call forms where a bare text would be taken for the message.
struct Named {
    std::string_view name;
};

template <typename T> std::string GetName(const T& source)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::type_info>)
        return TypeExtension::ReadableName(source);
    else if constexpr (std::is_same_v<U, Named>)
        return std::string(source.name);
    else if constexpr (std::is_same_v<U, std::nullptr_t>)
        return "null";
    else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
        return source ? std::string(source) : std::string("null");
    else if constexpr (std::is_convertible_v<const U&, std::string_view>)
        return std::string(std::string_view(source));
    else if constexpr (TypeExtension::IsSimple<U>())
        return StringExtension::ToText(FormatArg(source));
    else if constexpr (std::is_pointer_v<U>)
        return source ? GetName(*source) : std::string("null");
    else
        return TypeExtension::ReadableName(typeid(source));
}

// The name of `source` filled into `format` as {0}, any further arguments as {1} and on.
template <typename T, typename... Args>
std::string GetLogTag(const T& source, std::string_view format, const Args&... args)
{
    return StringExtension::Format(format, GetName(source), args...);
}

}

}
