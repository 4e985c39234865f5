#pragma once
// StringTable: the "strings" text asset read into entries. Its JSON form is
// {"stringList":[{"ID":tag,"En":..,"Ko":..,"Ja":..}, ...]}; members are
// matched by exact name and a missing one reads as the empty text. Tags are
// unique in the shipped data; a repeated tag keeps its first text and the
// problem is reported, so a designer's slip shows in the log instead of
// silently changing a text.
#include <map>
#include <string>
#include <vector>

namespace DrennGames::FrameWork {

// One row of the table.
struct CSV_LocalizeString {
    std::string ID;
    std::string En;
    std::string Ko;
    std::string Ja;
};

// The whole table, rows in file order.
struct CSV_LocalizeStringData {
    std::vector<CSV_LocalizeString> stringList;
};

struct StringTable {
    // Parses the asset text. On failure returns false and says why in `error`
    // (not JSON, no stringList array, an entry that is not an object); a
    // repeated tag is not a failure but is named in `error`.
    static bool Parse(const std::string& json, CSV_LocalizeStringData& out, std::string& error);
    // The column of a language code ("ko", "ja", "en") as a tag map; the first
    // row of a tag wins; any other code gives an empty map.
    static std::map<std::string, std::string> Column(const CSV_LocalizeStringData& data, const std::string& langCode);
};

} // namespace DrennGames::FrameWork
