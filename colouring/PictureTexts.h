#pragma once
#include "colouring/RegionRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Readers of a picture's texts. Each gives nothing for malformed text, with one log line that
// names the file kind, the entry and what is wrong, so a broken download fails its load instead
// of opening half parsed. Blanks around pieces (a trailing newline) are ignored.
namespace Logic::ColorLib::Filler {

// A whole decimal int ("12", "-1"); nothing for "", "1.5", "x1", "12a" or out of range.
std::optional<int> ParseDecimalInt(std::string_view text);

// "RRGGBB" (either case; characters after the sixth are ignored) as (r/255, g/255, b/255, 255):
// alpha 255, not 1, so a plan colour never equals white or the hint grey.
std::optional<engine::Color> ParseHexColor(std::string_view hex);

// "3,1,3" -> {3, 1}: the ids in first-seen order, each once.
std::optional<std::vector<int>> ParseIdSet(std::string_view text, char separator);

struct PlanEntry {
    std::vector<int> Areas; // region ids of the number, in plan order, each once
    engine::Color Color;
};
// "id,id#RRGGBB|id#RRGGBB": entry i describes palette number i + 1.
std::optional<std::vector<PlanEntry>> ParsePlanText(std::string_view text);

// "id,x,y,size|...": fields after the fourth are ignored; a later entry for an id wins.
std::optional<std::vector<std::pair<int, Bean::RegionCenter>>> ParseCenterText(std::string_view text);

// The player's saved region list: what can be kept of it, and the entries left out.
struct EditText {
    std::vector<int> ids; // filled regions in fill order, each once
    std::vector<std::string> dropped; // pieces that are no id, negative ids, repeats
};
// "7,3,x,3" -> {7, 3}, dropped {"x", "3"}; "" gives none. The old nothing-left mark -1 matches
// no region and is left out without counting as dropped. Never logs: the caller knows whose
// file it is and what else it drops.
EditText ParseEditText(std::string_view text);

}
