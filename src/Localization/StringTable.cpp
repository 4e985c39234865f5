/*
 * Reads the JSON string table into rows and turns one language column into a tag map. Parse keeps
 * the rows in file order, repeated tags included, and Column later settles which text of a
 * repeated tag counts. A caller has to look at the return value for failure, as the error text can
 * be set on success too.
 */
#include "Localization/StringTable.h"

#include <nlohmann/json.hpp>

#include <set>

namespace DrennGames::FrameWork {

namespace {
std::string Member(const nlohmann::json& entry, const char* name)
{
    const auto it = entry.find(name);
    // A member that is null, a number or another non-string also reads as empty, which keeps get
    // from throwing.
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

bool StringTable::Parse(const std::string& json, CSV_LocalizeStringData& out, std::string& error)
{
    out.stringList.clear();
    error.clear();
    // With exceptions switched off, bad input comes back as a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "is not JSON";
        return false;
    }
    const auto list = doc.is_object() ? doc.find("stringList") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        error = "has no \"stringList\" array";
        return false;
    }
    std::set<std::string> seen;
    std::string repeated;
    for (const auto& entry : *list) {
        if (!entry.is_object()) {
            error = "has an entry that is not an object";
            // Rows read before the bad entry are removed too, so a failure leaves no partial
            // table.
            out.stringList.clear();
            return false;
        }
        CSV_LocalizeString row{Member(entry, "ID"), Member(entry, "En"), Member(entry, "Ko"), Member(entry, "Ja")};
        // Tags A, B, A give three rows, and the error names "A" once.
        if (!seen.insert(row.ID).second) {
            if (!repeated.empty()) repeated += ", ";
            repeated += "\"" + row.ID + "\"";
        }
        out.stringList.push_back(std::move(row));
    }
    if (!repeated.empty()) error = "repeats the tag " + repeated + " (the first text is kept)";
    return true;
}

std::map<std::string, std::string> StringTable::Column(const CSV_LocalizeStringData& data, const std::string& langCode)
{
    std::map<std::string, std::string> map;
    std::string CSV_LocalizeString::*column = nullptr;
    if (langCode == "ko")
        column = &CSV_LocalizeString::Ko;
    else if (langCode == "ja")
        column = &CSV_LocalizeString::Ja;
    else if (langCode == "en")
        column = &CSV_LocalizeString::En;
    else
        return map;
    // try_emplace leaves an existing key alone, which is what makes the first row of a tag win.
    for (const CSV_LocalizeString& row : data.stringList) map.try_emplace(row.ID, row.*column);
    return map;
}

} // namespace DrennGames::FrameWork
