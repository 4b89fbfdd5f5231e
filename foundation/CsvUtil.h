#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BaseFramework {

class CsvUtil {
public:
    using Rows = std::vector<std::vector<std::string>>;

    // Rows of comma-separated cells, one per non-empty line (LF or CR), skipping lines that start
    // with "#" or "//". A cell in double quotes may hold commas and keeps its doubled quotes.
    // Empty cells are kept, and every row ends with one empty cell: "a,b" gives a, b, "".
    // None when the text has no lines at all.
    static std::optional<Rows> LoadCsv(std::string_view csvText);
    static std::vector<std::string> ParseLine(std::string_view line);
};

}
