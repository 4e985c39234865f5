/*
 * Turns the text of a level file into a LevelData, or refuses it with a reason. Read() runs a
 * chain in which each stage relies on the one before: parse, nesting limit, member types on the
 * raw JSON, conversion, then the board rules on the converted level. The type stage has to look at
 * the raw JSON because the lenient conversion would hide a wrong type behind a default. The checks
 * share one reason string, written only at a failure, and stop at the first fault.
 */
#include "LevelEditor/LevelFileCheck.h"

#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "Utils/JsonParser.h"

namespace DrennGames::LevelEditor {

namespace {
using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;
using nlohmann::json;

// Counted with the top value at 0. The members checked below reach depth 5 at most (level, list,
// record, Positions, cell, x), so 16 leaves room for unknown members, which count towards the
// limit too.
constexpr int kMaxDepth = 16;

// True for a JSON integer that fits an int; 3.0 is stored as floating point and fails.
bool IsInt(const json& v)
{
    // Unsigned goes first, since is_number_integer() is true for it as well and reading a value
    // past the signed 64-bit range as signed would wrap: 18446744073709551615 would turn into -1
    // and pass.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (v.is_number_integer()) {
        const auto x = v.get<std::int64_t>();
        return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
    }
    return false;
}

int Depth(const json& v, int depth = 0)
{
    // Stopping one past the limit bounds the recursion however deep the input is; the caller only
    // needs to know that the limit was passed.
    if (depth > kMaxDepth) return depth;
    int deepest = depth;
    if (v.is_structured())
        for (const auto& item : v) deepest = std::max(deepest, Depth(item, depth + 1));
    return deepest;
}

// Each member the record knows must have its type; null stands for an absent list.
struct Shape {
    const char* name;
    enum Kind { Int, Bool, Number, List, Object, IntList } kind;
};

// Checks the listed members of one object in order and names the first of the wrong type. Unlisted
// members are ignored. The prefix in where lets a nested fault read like:
// ExistGearDataList[2].Positions[0]: "x" has the wrong type.
bool CheckMembers(const json& object, std::initializer_list<Shape> members, const std::string& where,
                  std::string& reason)
{
    if (!object.is_object()) {
        reason = where + " is not an object";
        return false;
    }
    for (const Shape& m : members) {
        const auto it = object.find(m.name);
        // An absent member is accepted, but a null one is not, except for the list and object
        // kinds.
        if (it == object.end()) continue;
        const json& v = *it;
        bool ok = false;
        switch (m.kind) {
        case Shape::Int: ok = IsInt(v); break;
        case Shape::Bool: ok = v.is_boolean(); break;
        case Shape::Number: ok = v.is_number(); break;
        case Shape::List:
            ok = v.is_null() ||
                 (v.is_array() && std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_object(); }));
            break;
        case Shape::Object: ok = v.is_null() || v.is_object(); break;
        case Shape::IntList:
            ok = v.is_null() ||
                 (v.is_array() && std::all_of(v.begin(), v.end(), [](const json& e) { return IsInt(e); }));
            break;
        }
        if (!ok) {
            reason = where + ": \"" + m.name + "\" has the wrong type";
            return false;
        }
    }
    return true;
}

// The top level comes first: once it has passed, the walks below can take a list as null or an
// array of objects. The lambdas for the record kinds all write to the same reason.
bool CheckTypes(const json& doc, std::string& reason)
{
    if (!CheckMembers(doc,
                      {{"SeasonNumber", Shape::Int},
                       {"LevelNumber", Shape::Int},
                       {"RowCount", Shape::Int},
                       {"ColumnCount", Shape::Int},
                       {"ExistBlockDataList", Shape::List},
                       {"ExistGearDataList", Shape::List},
                       {"ExistBubbleDataList", Shape::List},
                       {"WaveCountSpecifiedShapeSpawnData", Shape::List},
                       {"FailedCountSpecifiedShapeSpawnData", Shape::List},
                       {"Achievement", Shape::Object},
                       {"CustomTargetPriorityTypes", Shape::IntList},
                       {"IsSpawnRocket", Shape::Bool},
                       {"RocketSpawnChance", Shape::Number}},
                      "the level", reason))
        return false;
    // Runs check on the records of one list and passes it a label with the zero-based index, such
    // as ExistBlockDataList[4]. An absent or null list has nothing to check.
    auto each = [&](const char* list, auto&& check) {
        const auto it = doc.find(list);
        if (it == doc.end() || it->is_null()) return true;
        for (size_t i = 0; i < it->size(); ++i)
            if (!check((*it)[i], std::string(list) + "[" + std::to_string(i) + "]")) return false;
        return true;
    };
    const auto block = [&](const json& r, const std::string& where) {
        return CheckMembers(r,
                            {{"RowId", Shape::Int},
                             {"ColumnId", Shape::Int},
                             {"BlockType", Shape::Int},
                             {"BlockColor", Shape::Int},
                             {"BlockId", Shape::Int},
                             {"LayerType", Shape::Int}},
                            where, reason);
    };
    const auto gear = [&](const json& r, const std::string& where) {
        if (!CheckMembers(r,
                          {{"GearType", Shape::Int},
                           {"LayerType", Shape::Int},
                           {"Positions", Shape::List},
                           {"BlockId", Shape::Int},
                           {"Count", Shape::Int}},
                          where, reason))
            return false;
        // The guard skips an absent or null Positions; a gear that covers no cell is refused
        // later, in CheckLevel().
        if (const auto p = r.find("Positions"); p != r.end() && p->is_array())
            for (size_t k = 0; k < p->size(); ++k)
                if (!CheckMembers((*p)[k], {{"x", Shape::Int}, {"y", Shape::Int}},
                                  where + ".Positions[" + std::to_string(k) + "]", reason))
                    return false;
        return true;
    };
    const auto bubble = [&](const json& r, const std::string& where) {
        return CheckMembers(r, {{"Row", Shape::Int}, {"Column", Shape::Int}}, where, reason);
    };
    const auto spawn = [&](const json& r, const std::string& where) {
        if (!CheckMembers(r,
                          {{"Count", Shape::Int},
                           {"IsRandomOrder", Shape::Bool},
                           {"Difficulty", Shape::Int},
                           {"ShapeList", Shape::List}},
                          where, reason))
            return false;
        if (const auto s = r.find("ShapeList"); s != r.end() && s->is_array())
            for (size_t k = 0; k < s->size(); ++k)
                if (!CheckMembers((*s)[k],
                                  {{"ShapeId", Shape::Int},
                                   {"Probability", Shape::Int},
                                   {"IsRandomColor", Shape::Bool},
                                   {"Color", Shape::Int}},
                                  where + ".ShapeList[" + std::to_string(k) + "]", reason))
                    return false;
        return true;
    };
    if (!each("ExistBlockDataList", block) || !each("ExistGearDataList", gear) ||
        !each("ExistBubbleDataList", bubble) || !each("WaveCountSpecifiedShapeSpawnData", spawn) ||
        !each("FailedCountSpecifiedShapeSpawnData", spawn))
        return false;
    if (const auto a = doc.find("Achievement"); a != doc.end() && a->is_object()) {
        if (!CheckMembers(*a, {{"AchievementType", Shape::Int}, {"CollectDatas", Shape::List}, {"Count", Shape::Int}},
                          "Achievement", reason))
            return false;
        if (const auto c = a->find("CollectDatas"); c != a->end() && c->is_array())
            for (size_t k = 0; k < c->size(); ++k)
                if (!CheckMembers((*c)[k],
                                  {{"BlockType", Shape::Int},
                                   {"BlockColor", Shape::Int},
                                   {"GearType", Shape::Int},
                                   {"Count", Shape::Int},
                                   {"Chance", Shape::Int}},
                                  "Achievement.CollectDatas[" + std::to_string(k) + "]", reason))
                    return false;
    }
    return true;
}

std::string Cell(int row, int column) { return "(" + std::to_string(row) + ", " + std::to_string(column) + ")"; }

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
} // namespace

// Applies the rules on values and on how records fit together. The board size is settled first,
// since the later bounds rest on it; reason is left alone when the level passes.
bool LevelFileCheck::CheckLevel(const LevelData& level, std::string& reason)
{
    if (level.RowCount != level.ColumnCount || !InRange(level.RowCount, 8, 12)) {
        reason = "the board is " + std::to_string(level.RowCount) + " x " + std::to_string(level.ColumnCount) +
                 "; the editor makes square boards of 8 to 12 cells a side";
        return false;
    }
    const int n = level.RowCount;
    // Indexes are zero-based, so on an 8 x 8 board (7, 7) is the last cell and (8, 0) is off.
    auto onBoard = [n](int r, int c) { return r >= 0 && c >= 0 && r < n && c < n; };
    // Cells covered by blocks and gears together. Keeping one set across both loops is what finds
    // a gear lying on a block.
    std::set<std::pair<int, int>> taken;
    if (level.ExistBlockDataList) {
        for (const auto& b : *level.ExistBlockDataList) {
            if (!onBoard(b.RowId, b.ColumnId)) {
                reason = "a block at " + Cell(b.RowId, b.ColumnId) + " is off the board";
                return false;
            }
            const int type = static_cast<int>(b.BlockType), color = static_cast<int>(b.BlockColor);
            // Jewels have a narrower colour range than normal blocks: neither 8 nor LightBlue.
            const bool jewelColor = InRange(color, 1, 7) && b.BlockColor != BlockColor::LightBlue;
            // Accepts two pairings only, normal with 1 to 8 and jewel with its own colours; any
            // other block type is refused whatever its colour.
            if (!(b.BlockType == BlockType::Normal && InRange(color, 1, 8)) &&
                !(b.BlockType == BlockType::Jewel && jewelColor)) {
                reason = "the block at " + Cell(b.RowId, b.ColumnId) + " has type " + std::to_string(type) +
                         " and colour " + std::to_string(color);
                return false;
            }
            if (!InRange(static_cast<int>(b.LayerType), 0, 2)) {
                reason = "the block at " + Cell(b.RowId, b.ColumnId) + " has an unknown ice layer";
                return false;
            }
            if (!taken.insert({b.RowId, b.ColumnId}).second) {
                reason = "two blocks at " + Cell(b.RowId, b.ColumnId);
                return false;
            }
        }
    }
    if (level.ExistGearDataList) {
        for (const auto& g : *level.ExistGearDataList) {
            const int type = static_cast<int>(g.GearType);
            if (!InRange(type, static_cast<int>(GearType::BoxBunny), Defines::GearTypeCount - 1)) {
                reason = "a gear of type " + std::to_string(type) + " cannot stand on the board";
                return false;
            }
            if (!InRange(static_cast<int>(g.LayerType), 0, 2)) {
                reason = "a gear has an unknown ice layer";
                return false;
            }
            // An absent list counts as 0 cells and is refused below, so the loop can dereference
            // Positions without another test.
            const size_t count = g.Positions ? g.Positions->size() : 0;
            // BoxLemon needs exactly four cells and Rocket exactly one; other gears need at least
            // one.
            if (count == 0 || (g.GearType == GearType::BoxLemon && count != 4) ||
                (g.GearType == GearType::Rocket && count != 1)) {
                reason = "a gear of type " + std::to_string(type) + " covers " + std::to_string(count) + " cells";
                return false;
            }
            for (const auto& p : *g.Positions) {
                if (!onBoard(p.x, p.y)) {
                    reason = "a gear cell at " + Cell(p.x, p.y) + " is off the board";
                    return false;
                }
                // x is matched against block rows and y against columns, so a block at RowId 2,
                // ColumnId 3 collides with a gear cell x 2, y 3. A gear that lists the same cell
                // twice fails here too.
                if (!taken.insert({p.x, p.y}).second) {
                    reason = "the cell " + Cell(p.x, p.y) + " is claimed twice";
                    return false;
                }
            }
        }
    }
    if (level.ExistBubbleDataList) {
        // Bubbles have a set of their own, so one may share its cell with a block or gear; only
        // two bubbles on one cell are refused.
        std::set<std::pair<int, int>> bubbles;
        for (const auto& b : *level.ExistBubbleDataList) {
            if (!onBoard(b.Row, b.Column)) {
                reason = "a bubble at " + Cell(b.Row, b.Column) + " is off the board";
                return false;
            }
            if (!bubbles.insert({b.Row, b.Column}).second) {
                reason = "two bubbles at " + Cell(b.Row, b.Column);
                return false;
            }
        }
    }
    // A level without a mission passes.
    if (level.Achievement && !InRange(static_cast<int>(level.Achievement->AchievementType), 0, 1)) {
        reason = "the mission type is unknown";
        return false;
    }
    if (level.CustomTargetPriorityTypes)
        for (auto t : *level.CustomTargetPriorityTypes)
            if (!InRange(static_cast<int>(t), 0, 6)) {
                reason = "the target priority list holds an unknown class";
                return false;
            }
    return true;
}

// On failure the result is empty and reason is set; on success reason keeps what it held.
std::optional<LevelData> LevelFileCheck::Read(std::string_view text, std::string& reason)
{
    const auto document = JsonParser::Parse(text);
    if (!document) {
        reason = "not valid JSON";
        return std::nullopt;
    }
    if (!document->is_object()) {
        reason = "not a level object";
        return std::nullopt;
    }
    // Comes before the type check and the conversion, so neither is given a document past the
    // limit.
    if (Depth(*document) > kMaxDepth) {
        reason = "nested too deeply";
        return std::nullopt;
    }
    if (!CheckTypes(*document, reason)) return std::nullopt;
    // Conversion starts again from the text; the parsed document served the checks alone.
    auto level = LevelData::FromJson(text);
    if (!level) {
        reason = "not a level object";
        return std::nullopt;
    }
    if (!CheckLevel(*level, reason)) return std::nullopt;
    return level;
}

} // namespace DrennGames::LevelEditor
