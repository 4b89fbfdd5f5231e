#include "foundation/CsvUtil.h"

#include <cctype>

namespace BaseFramework {

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

struct Cell {
    std::string text;
    size_t next = 0; // where the next cell starts
    bool endedAtComma = false;
};

// A quoted cell at `pos` (just past the leading blanks), its text between the quotes; none when
// the quotes do not close right before a comma or the end (the cell then reads as plain text).
std::optional<Cell> QuotedCell(std::string_view line, size_t pos)
{
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    for (size_t at = pos + 1;;) {
        size_t close = line.find('"', at);
        if (close == std::string_view::npos)
            return std::nullopt;
        if (close + 1 < line.size() && line[close + 1] == '"') {
            at = close + 2; // a doubled quote stays in the cell
            continue;
        }
        size_t after = close + 1;
        while (after < line.size() && IsSpace(line[after]))
            ++after;
        std::string text(line.substr(pos + 1, close - pos - 1));
        if (after == line.size())
            return Cell { std::move(text), after, false };
        if (line[after] == ',')
            return Cell { std::move(text), after + 1, true };
        at = close + 1;
    }
}

Cell PlainCell(std::string_view line, size_t pos)
{
    size_t comma = line.find(',', pos);
    if (comma == std::string_view::npos)
        return { std::string(line.substr(pos)), line.size(), false };
    return { std::string(line.substr(pos, comma - pos)), comma + 1, true };
}

}

std::vector<std::string> CsvUtil::ParseLine(std::string_view line)
{
    std::vector<std::string> cells;
    for (size_t pos = 0;;) {
        size_t start = pos;
        while (pos < line.size() && IsSpace(line[pos]))
            ++pos;
        auto quoted = QuotedCell(line, pos);
        Cell cell = quoted ? std::move(*quoted) : PlainCell(line, pos);
        cells.push_back(std::move(cell.text));
        pos = cell.next;
        if (cell.endedAtComma)
            continue;
        // A cell that ran to the end is followed by the empty cell matched at the end itself.
        if (pos != start)
            cells.emplace_back();
        return cells;
    }
}

std::optional<CsvUtil::Rows> CsvUtil::LoadCsv(std::string_view csvText)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= csvText.size(); ++i) {
        if (i == csvText.size() || csvText[i] == '\n' || csvText[i] == '\r') {
            if (i > start)
                lines.push_back(csvText.substr(start, i - start));
            start = i + 1;
        }
    }
    if (lines.empty())
        return std::nullopt;
    Rows rows;
    for (auto line : lines) {
        if (line.starts_with("#") || line.starts_with("//"))
            continue;
        rows.push_back(ParseLine(line));
    }
    return rows;
}

}
