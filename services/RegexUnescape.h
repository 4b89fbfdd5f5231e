#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Logic::Scripts::API {

// Turns regular-expression escapes back into the characters they stand for, as the content server's plain
// replies expect: \uXXXX, \xXX, octal \NNN, \n \r \t \f \v \a \b \e, \cX, and a backslash before any other
// non-word character stands for that character. Surrogate pairs join; a lone surrogate becomes U+FFFD.
// Nothing, with `error` set, for a trailing backslash, short hex digits or an escaped letter or digit
// that means nothing. Note that \" inside a JSON text becomes a bare quote, which may break the JSON.
std::optional<std::string> RegexUnescape(std::string_view text, std::string* error = nullptr);

}
