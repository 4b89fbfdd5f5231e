#pragma once
#include <string>

namespace BaseFramework {

// Dotted version texts ("2.0.6"), compared part by part as numbers.
class VersionUtil {
public:
    static int CoverStringToInt(const std::string& text); // 0 when it does not read
    // 1 when ver1 is greater, -1 when smaller, 0 when equal; a missing or unreadable part is 0,
    // so "1.2" equals "1.2.0".
    static int VerCompare(const std::string& ver1, const std::string& ver2);
    // Adds `count` to the part at `index` (a part that does not read becomes `count`); the
    // version unchanged when `index` is outside its parts.
    static std::string AddVersion(const std::string& version, int count, int index);
};

}
