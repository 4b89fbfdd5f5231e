#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reading stored and served records the way their writers expect: keys in any order, unknown
// keys ignored, a key matched to a member of exactly its name before a case-insensitive match,
// and values converted between numbers, texts and booleans where the meaning is plain
// ("reward":0 reads as the text "0", "new":"1" as the int 1).
namespace LenientJson {

using Json = nlohmann::ordered_json;

// A value that cannot become the member's type; the whole record fails to read.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<std::string> ReadText(const Json& value);
int ReadInt(const Json& value);
bool ReadBool(const Json& value);
std::optional<std::vector<std::string>> ReadTextList(const Json& value);
std::optional<std::map<std::string, std::string>> ReadTextMap(const Json& value);

// Writes a text member as null when it is missing.
Json TextOrNull(const std::optional<std::string>& text);
Json TextListOrNull(const std::optional<std::vector<std::string>>& list);

// One member a record reads: its exact name and what to do with the value.
struct Member {
    std::string_view name;
    std::function<void(const Json&)> read;
};

// Walks the object's keys in document order and hands each to its member. Throws ReadError
// when `object` is not an object or a value does not fit.
void ReadObject(const Json& object, const std::vector<Member>& members);

// Parses `text`, skipping trailing NULs and whitespace; nullopt when it is not JSON.
std::optional<Json> Parse(std::string_view text);

}
