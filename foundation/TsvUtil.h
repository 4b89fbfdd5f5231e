#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BaseFramework {

class TsvUtil {
public:
    // Rows of tab-separated cells, one per non-empty line (LF or CR), empty cells kept; none when
    // the text has no lines.
    static std::optional<std::vector<std::vector<std::string>>> LoadTsv(std::string_view text);
};

}
