#pragma once
#include <mutex>
#include <optional>
#include <string>

namespace BaseFramework {

// The device's language (asked once, lower-cased and kept) and country (asked every time).
class LocalUtil {
public:
    static std::string GetLanguage(const std::string& defaultLanguage);
    static std::string GetCountry(const std::string& defaultCountry);
    // Forgets the kept language (tests).
    static void ResetForTests();

private:
    static inline std::mutex _mutex;
    static inline std::string language;
};

}
