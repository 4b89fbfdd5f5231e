/*
 * Loads one table of texts and serves lookups from it. Init() picks the language, loads and
 * decrypts that language's asset and hands the plain text to the second Init, which splits it into
 * lines, cuts each into cells with SplitCells and stores the first two non-empty cells as key and
 * text. GetText reads the result and falls back to the caller's default when the table, the
 * language or the key is missing. Failures are logged, not thrown, so callers of Init get no
 * result to check.
 */
#include "foundation/Localization.h"

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "foundation/LocalUtil.h"
#include "foundation/Log.h"
#include "foundation/RijndaelCryptUtil.h"

#include <algorithm>

namespace BaseFramework {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A quoted cell starting at the quote `open`: the end of its text and where the next cell
// starts, when a comma or the line's end follows the closing quote (after blanks). The longest
// such cell wins, as a greedy match would take it.
std::optional<std::pair<size_t, size_t>> MatchQuoted(std::string_view line, size_t open)
{
    // Positions of possible closing quotes, with a doubled quote recorded once, at its first
    // character. In "a""b",c they are 2 and 5; the quote at 5 is followed by a comma, so the text
    // ends at 5 and the next cell starts at 7.
    std::vector<size_t> closes;
    for (size_t i = open + 1;;) {
        size_t quote = line.find('"', i);
        if (quote == std::string_view::npos)
            break;
        closes.push_back(quote);
        if (quote + 1 < line.size() && line[quote + 1] == '"')
            i = quote + 2; // a doubled quote stays inside the cell
        else
            break;
    }
    // A doubled quote cannot pass this test, because the character after it is a quote and not a
    // comma. If nothing passes, as in "a"b,c, the caller reads the cell as plain text with its
    // quotes.
    for (auto it = closes.rbegin(); it != closes.rend(); ++it) {
        size_t after = *it + 1;
        while (after < line.size() && IsBlank(line[after]))
            ++after;
        if (after == line.size())
            return std::pair { *it, after };
        if (line[after] == ',')
            return std::pair { *it, after + 1 };
    }
    return std::nullopt;
}

std::string_view TrimBlanksAndQuotes(std::string_view text)
{
    // Narrower than IsBlank: a tab at either end stays.
    auto trimmed = [](char c) { return c == ' ' || c == '"'; };
    while (!text.empty() && trimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && trimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

}

Localization::Localization()
    : _languageSupported { "en", "zh", "ar", "de", "el", "es", "fi", "fr", "hi", "hu", "it", "ja", "ko", "ms", "nb",
        "nl", "pl", "pt", "ru", "sv", "th" }
{ }

std::vector<std::string> Localization::SplitCells(std::string_view line)
{
    std::vector<std::string> cells;
    size_t pos = 0;
    // The bound includes the line's end so that a trailing comma yields a last empty cell: "a,"
    // gives "a" and "".
    while (pos <= line.size()) {
        size_t start = pos;
        while (start < line.size() && IsBlank(line[start]))
            ++start;
        if (start < line.size() && line[start] == '"') {
            if (auto quoted = MatchQuoted(line, start)) {
                // The outer quotes are dropped, but doubled quotes inside the cell stay doubled.
                cells.emplace_back(line.substr(start + 1, quoted->first - start - 1));
                // A closing quote at the line's end and one followed by a final comma both lead to
                // the end of the line. Only the comma announces one more, empty cell, so the other
                // case stops here.
                if (quoted->second >= line.size() && line.back() != ',')
                    break;
                pos = quoted->second;
                continue;
            }
        }
        // Plain cells lose their leading blanks but keep trailing ones: "a , b" gives "a " and
        // "b".
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            break;
        }
        cells.emplace_back(line.substr(start, comma - start));
        pos = comma + 1;
    }
    return cells;
}

void Localization::Init()
{
    auto language = GetLanguage();
    Log::I(this, "Language:{0}", language);
    // The comparison is exact and works on the lower-cased, shortened code that GetLanguage
    // returns.
    if (std::find(_languageSupported.begin(), _languageSupported.end(), language) == _languageSupported.end()) {
        Log::I(this, "no {0} localization text...use default language {1}", language, "en");
        language = "en";
    }
    auto asset
        = engine::Resources::Load<engine::TextAsset>(StringExtension::Format("localization_config_{0}", language));
    Log::I(this, "load localization text asset:{0}", asset ? "success" : "fail");
    if (!asset)
        return;
    // A key that is already set is kept. Otherwise only the first line of the settings text is
    // used, so a line break at its end does not become part of the key.
    if (RijndaelCryptUtil::MKey().empty()) {
        // The build's table key is a setting, packaged beside the other settings.
        if (auto key = engine::Resources::Load<engine::TextAsset>("settings/TextTableKey"))
            RijndaelCryptUtil::SetMKey(key->GetText().substr(0, key->GetText().find_first_of("\r\n")));
    }
    auto text = RijndaelCryptUtil::Decrypt(asset->GetText(), "");
    if (!text) {
        // A table that does not decrypt is as good as a missing one: every text keeps its default.
        Log::W(this, "localization text {0} cannot be read", language);
        return;
    }
    Init(*text, language);
}

void Localization::Init(const std::string& textConfig, const std::string& language)
{
    // Set before parsing, because GetText needs it even when a bad line ends the parse and only
    // the earlier rows were stored.
    _localLanguage = language;
    std::vector<std::string_view> lines;
    std::string_view text = textConfig;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        // Empty pieces are dropped, so CR LF does not produce a blank line between two rows. The
        // line number in the error below therefore counts non-empty lines only.
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (size_t index = 0; index < lines.size(); ++index) {
        auto cells = SplitCells(lines[index]);
        // Removing empty cells shifts the later ones left: "k,,v" stores v under k, while "k," is
        // left with one cell and ends the parse.
        std::erase_if(cells, [](const std::string& cell) { return cell.empty(); });
        if (cells.size() < 2) {
            Log::E(this, "config parse error! {0}",
                StringExtension::Format("localization config text error at line:{0}", index + 1));
            return;
        }
        if (!_localizationText)
            _localizationText.emplace();
        // The table is not cleared between calls, so a key stored by an earlier Init counts as a
        // duplicate too. The text stored first stays.
        if (_localizationText->contains(cells[0])) {
            Log::E(this, "config parse error! {0}", "duplicate key:" + cells[0]);
            return;
        }
        _localizationText->emplace(cells[0], std::vector<std::string> { cells[1] });
    }
}

std::string Localization::GetText(std::string_view key, std::string_view defaultValue) const
{
    if (!_localLanguage || !_localizationText || key.empty())
        return std::string(defaultValue);
    auto it = _localizationText->find(std::string(key));
    if (it == _localizationText->end() || it->second.empty())
        return std::string(defaultValue);
    // Trimmed on reading, so the table itself holds the cells as they were split.
    return std::string(TrimBlanksAndQuotes(it->second.front()));
}

std::string Localization::GetLanguage() const
{
    auto answer = LocalUtil::GetLanguage("en");
    Log::I(this, "Get device language {0}..", answer);
    if (answer.empty())
        return "en";
    // Cuts a region off the code: "en-us" becomes "en".
    return answer.size() < 3 ? answer : answer.substr(0, 2);
}

void Localization::ResetForTests()
{
    _localizationText.reset();
    _localLanguage.reset();
}

}
