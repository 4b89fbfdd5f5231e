#pragma once
#include <string>

namespace ADSDK {

// Dotted version texts compared part by part as whole numbers.
class EzVersionComparer {
public:
    // 1 when ver1 is later, -1 when earlier, 0 when equal; a missing or non-numeric part is 0,
    // so "1.2.10" equals "1.2.10.0".
    static int VerCompare(const std::string& ver1, const std::string& ver2);
    // The whole text as a decimal int (surrounding blanks allowed); 0 when it is not one.
    static int coverStringToInt(const std::string& text);
};

}
