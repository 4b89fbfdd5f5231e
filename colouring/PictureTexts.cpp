/*
 * Turns plan, centre and saved-edit texts into records by cutting them into pieces and reading
 * each piece with the strict number and colour parsers. The plan and centre readers stop at the
 * first bad entry, log its zero-based index and return nothing, while the edit reader sets bad
 * pieces aside and carries on. Pieces are views into the caller's text, which must stay alive
 * during the call; the results own their data.
 */
#include "colouring/PictureTexts.h"

#include "foundation/Log.h"

#include <charconv>
#include <unordered_set>

namespace Logic::ColorLib::Filler {

using BaseFramework::Log;

static constexpr BaseFramework::LogTag::Named kTag { "PictureTexts" };

static std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    // Text of blanks alone has no first non-blank, so it must leave here before the length below
    // is computed from npos.
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Every piece between separators, empty pieces included, as a split of the text would give.
static std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        auto end = text.find(separator, start);
        // The last piece is added even when empty, so "" gives one empty piece and "a|" gives "a"
        // and "". The strict readers therefore reject empty text and a trailing separator.
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<int> ParseDecimalInt(std::string_view text)
{
    text = Trim(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so "12a"
    // gives 12 with the end at "a"; only the end check turns it down.
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<engine::Color> ParseHexColor(std::string_view hex)
{
    hex = Trim(hex);
    if (hex.size() < 6)
        return std::nullopt;
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto pair = hex.substr(i * 2, 2);
        auto [end, error] = std::from_chars(pair.data(), pair.data() + 2, channels[i], 16);
        // A pair such as "1G" reads as 1 and stops early, so both characters must have been
        // consumed.
        if (error != std::errc {} || end != pair.data() + 2)
            return std::nullopt;
    }
    return engine::Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 255.0f);
}

std::optional<std::vector<int>> ParseIdSet(std::string_view text, char separator)
{
    std::vector<int> ids;
    std::unordered_set<int> seen;
    for (auto piece : Split(text, separator)) {
        auto id = ParseDecimalInt(piece);
        if (!id)
            return std::nullopt;
        // The set answers whether an id is new; the vector keeps the order, which the set would
        // lose.
        if (seen.insert(*id).second)
            ids.push_back(*id);
    }
    return ids;
}

std::optional<std::vector<PlanEntry>> ParsePlanText(std::string_view text)
{
    std::vector<PlanEntry> entries;
    auto pieces = Split(text, '|');
    entries.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto hash = pieces[i].find('#');
        // A bad entry can't just be skipped: position gives the palette number, so every later
        // entry would shift by one.
        if (hash == std::string_view::npos) {
            Log::E(kTag, "plan entry {0} has no \"#\" before its colour", i);
            return std::nullopt;
        }
        auto areas = ParseIdSet(pieces[i].substr(0, hash), ',');
        if (!areas) {
            Log::E(kTag, "plan entry {0} has a region id that is not a decimal int", i);
            return std::nullopt;
        }
        // A second "#" would end the colour, as a split at "#" reads it.
        auto colourText = pieces[i].substr(hash + 1);
        // Without a second "#", find gives npos and substr keeps the whole rest.
        auto color = ParseHexColor(colourText.substr(0, colourText.find('#')));
        if (!color) {
            Log::E(kTag, "plan entry {0} has no six-digit hexadecimal colour", i);
            return std::nullopt;
        }
        entries.push_back({ std::move(*areas), *color });
    }
    return entries;
}

std::optional<std::vector<std::pair<int, Bean::RegionCenter>>> ParseCenterText(std::string_view text)
{
    std::vector<std::pair<int, Bean::RegionCenter>> centres;
    auto entries = Split(text, '|');
    centres.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        auto fields = Split(entries[i], ',');
        if (fields.size() < 4) {
            Log::E(kTag, "centre entry {0} has {1} fields instead of id, x, y and size", i, fields.size());
            return std::nullopt;
        }
        int values[4] = {};
        for (int f = 0; f < 4; ++f) {
            auto value = ParseDecimalInt(fields[f]);
            if (!value) {
                Log::E(kTag, "centre entry {0} field {1} is not a decimal int", i, f);
                return std::nullopt;
            }
            values[f] = *value;
        }
        centres.emplace_back(values[0], Bean::RegionCenter(values[1], values[2], values[3]));
    }
    return centres;
}

EditText ParseEditText(std::string_view text)
{
    EditText result;
    if (Trim(text).empty())
        return result;
    auto pieces = Split(text, ',');
    result.ids.reserve(pieces.size());
    std::unordered_set<int> seen;
    for (auto piece : pieces) {
        auto id = ParseDecimalInt(piece);
        // An empty optional never equals -1, so unreadable pieces go on to the test below.
        if (id == -1)
            continue;
        // The order matters: the id is read only when present, and only non-negative ids enter the
        // set. For "5,-2,5" the ids are {5} and dropped is {"-2", "5"}.
        if (!id || *id < 0 || !seen.insert(*id).second)
            result.dropped.emplace_back(Trim(piece));
        else
            result.ids.push_back(*id);
    }
    return result;
}

}
