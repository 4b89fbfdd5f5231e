#pragma once
#include "foundation/Singleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BaseFramework {

// The player's texts: one key/text table in the device's language, loaded once at start-up
// from the packaged, encrypted resource "localization_config_<code>".
class Localization : public Singleton<Localization> {
public:
    Localization();

    // Picks the language and loads its table; a missing table leaves every text at its default.
    void Init();
    // Parses a decrypted table: lines split at LF and CR, each "key,text[,ignored...]" with
    // quoted cells allowed. The first bad line ends the parse; earlier lines stay.
    void Init(const std::string& textConfig, const std::string& language);

    // The text of `key` with blanks and double quotes trimmed at both ends, or `defaultValue`.
    std::string GetText(std::string_view key, std::string_view defaultValue = {}) const;
    // The device language cut to at most two letters; "en" when there is none.
    std::string GetLanguage() const;

    // The code whose table was handed to the parser; empty until then.
    const std::optional<std::string>& LocalLanguage() const { return _localLanguage; }
    const std::vector<std::string>& GetSupportedLanguages() const { return _languageSupported; }

    // Forgets the table and the language (tests).
    void ResetForTests();

    // The cells of one table line, empty ones included, as the table's CSV reads them.
    static std::vector<std::string> SplitCells(std::string_view line);

private:
    std::vector<std::string> _languageSupported;
    std::optional<std::unordered_map<std::string, std::vector<std::string>>> _localizationText;
    std::optional<std::string> _localLanguage;
};

}
