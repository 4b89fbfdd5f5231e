#pragma once
#include <string>
#include <string_view>

// Case folding for names, keys and codes. Only the ASCII letters change; every other byte (UTF-8
// sequences included) stays as it is, whatever the process locale.
namespace engine {

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
char ToLowerAscii(char c);
char ToUpperAscii(char c);
// Same length and the same letters in any case: "Content-Length" equals "content-length".
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}
