#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace BaseFramework {

// Lists and longs over the preferences store.
class PlayerPrefsUtil {
public:
    // The stored text split at every ',' (empty pieces kept); empty when nothing is stored.
    static std::vector<std::string> GetStrings(const std::string& key);
    static std::vector<std::vector<char>> GetChars(const std::string& key);
    // The pieces at `split`, each trimmed and read as an int; a piece that does not read is
    // logged and skipped.
    static std::vector<int> GetInts(const std::string& key, char split = ',');
    static void SetStrings(const std::string& key, const std::vector<std::string>& items, char split = ',');
    static void SetLong(const std::string& key, int64_t value);
    static int64_t GetLong(const std::string& key); // 0 when nothing (readable) is stored
};

}
