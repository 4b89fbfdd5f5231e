/*
 * Cuts a text into lines and each line into cells in a single pass, without any quoting or
 * escaping.
 */
#include "foundation/TsvUtil.h"

namespace BaseFramework {

std::optional<std::vector<std::vector<std::string>>> TsvUtil::LoadTsv(std::string_view text)
{
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    // Runs one step past the end so that a last line without a line break is still stored.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r')
            continue;
        auto line = text.substr(start, i - start);
        start = i + 1;
        // Also drops the empty piece between the CR and LF of a Windows line end.
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        size_t cellStart = 0;
        for (size_t at; (at = line.find('\t', cellStart)) != std::string_view::npos; cellStart = at + 1)
            cells.emplace_back(line.substr(cellStart, at - cellStart));
        cells.emplace_back(line.substr(cellStart));
        rows.push_back(std::move(cells));
    }
    if (rows.empty())
        return std::nullopt;
    return rows;
}

}
