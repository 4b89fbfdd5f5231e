#pragma once
#include <string>
#include <string_view>

// Case folding and blank trimming for names, keys, codes and header values. Only ASCII letters and
// blanks count; every other byte (UTF-8 sequences included) stays as it is, whatever the process
// locale.
namespace engine {

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
char ToLowerAscii(char c);
char ToUpperAscii(char c);
// Same length and the same letters in any case: "Content-Length" equals "content-length".
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// `text` without the blanks at either end: space, tab, newline, carriage return, vertical tab, form feed.
std::string_view TrimAsciiSpace(std::string_view text);

}
