/*
 * Gives a level record its comparison, reset, copy and JSON forms. IsCompare first matches the
 * plain numbers and the sizes of the block, gear and bubble lists, then hands over to helpers that
 * index both sides by position and rely on those sizes. Level text goes through JsonParser,
 * leniently in FromJson and with a reason for refusal in Read. The WriteJson and ReadJson
 * overloads at the end share one field table, in which the rocket chance has conversion functions
 * of its own.
 */
#include "Entities/LevelData.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Entities/BoardSize.h"
#include "Utils/JsonParser.h"
#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {
template <class T>
std::size_t SizeOf(const std::optional<std::vector<T>>& list)
{
    // Absent counts as 0, so a loop bounded by this size never dereferences an absent list, and
    // absent equals empty wherever two sizes are compared.
    return list ? list->size() : 0;
}

bool SameBlocks(const LevelData& a, const LevelData& b)
{
    // The second list is indexed with the first one's count, so the caller must have matched the
    // sizes already. Position matters: the same blocks listed in another order count as different.
    for (std::size_t i = 0; i < SizeOf(a.ExistBlockDataList); ++i) {
        const auto& x = (*a.ExistBlockDataList)[i];
        const auto& y = (*b.ExistBlockDataList)[i];
        if (x.RowId != y.RowId || x.ColumnId != y.ColumnId || x.BlockType != y.BlockType ||
            x.BlockColor != y.BlockColor || x.BlockId != y.BlockId || x.LayerType != y.LayerType)
            return false;
    }
    return true;
}

bool SameGears(const LevelData& a, const LevelData& b)
{
    for (std::size_t i = 0; i < SizeOf(a.ExistGearDataList); ++i) {
        const auto& x = (*a.ExistGearDataList)[i];
        const auto& y = (*b.ExistGearDataList)[i];
        if (x.GearType != y.GearType || x.LayerType != y.LayerType || x.BlockId != y.BlockId || x.Count != y.Count)
            return false;
        // Positions are nested in each gear, so the size test in IsCompare does not cover them.
        // Without this line a gear with three cells would read past the end of one with two.
        if (SizeOf(x.Positions) != SizeOf(y.Positions)) return false;
        for (std::size_t p = 0; p < SizeOf(x.Positions); ++p)
            if ((*x.Positions)[p] != (*y.Positions)[p]) return false;
    }
    return true;
}

bool SameBubbles(const LevelData& a, const LevelData& b)
{
    // Needs equal list sizes from the caller, as SameBlocks does.
    for (std::size_t i = 0; i < SizeOf(a.ExistBubbleDataList); ++i) {
        const auto& x = (*a.ExistBubbleDataList)[i];
        const auto& y = (*b.ExistBubbleDataList)[i];
        if (x.Row != y.Row || x.Column != y.Column) return false;
    }
    return true;
}

bool SameSpawnSets(const std::optional<std::vector<ShapeSpawnData>>& a,
                   const std::optional<std::vector<ShapeSpawnData>>& b)
{
    // Unlike the three helpers above, this one matches the list sizes itself, so it can be called
    // on any two tables.
    if (SizeOf(a) != SizeOf(b)) return false;
    for (std::size_t i = 0; i < SizeOf(a); ++i) {
        const auto& x = (*a)[i];
        const auto& y = (*b)[i];
        // The ShapeList sizes must be matched before the inner loop, which indexes both lists with
        // the first one's count.
        if (x.Count != y.Count || x.IsRandomOrder != y.IsRandomOrder || SizeOf(x.ShapeList) != SizeOf(y.ShapeList) ||
            x.Difficulty != y.Difficulty)
            return false;
        for (std::size_t s = 0; s < SizeOf(x.ShapeList); ++s) {
            const auto& p = (*x.ShapeList)[s];
            const auto& q = (*y.ShapeList)[s];
            if (p.ShapeId != q.ShapeId || p.Probability != q.Probability || p.IsRandomColor != q.IsRandomColor ||
                p.Color != q.Color)
                return false;
        }
    }
    return true;
}

bool SameAchievement(const std::optional<Achievement>& a, const std::optional<Achievement>& b)
{
    // Two absent achievements give false as well, so under IsCompare a level without one differs
    // even from its own copy, while operator== takes two absent ones as equal.
    if (!a || !b) return false;
    if (a->AchievementType != b->AchievementType || a->Count != b->Count) return false;
    if (SizeOf(a->CollectDatas) != SizeOf(b->CollectDatas)) return false;
    for (std::size_t i = 0; i < SizeOf(a->CollectDatas); ++i) {
        const auto& x = (*a->CollectDatas)[i];
        const auto& y = (*b->CollectDatas)[i];
        if (x.BlockType != y.BlockType || x.BlockColor != y.BlockColor || x.GearType != y.GearType ||
            x.Count != y.Count || x.Chance != y.Chance)
            return false;
    }
    return true;
}

// A float written as the shortest decimal that reads back as the same float,
// so the editor shows 12.5 or 0.1 rather than 0.10000000149011612.
double ShortestDecimal(float value)
{
    char buffer[32];
    // to_chars writes no terminator, so one is added for strtod. The shortest form of a float
    // needs about 15 characters at most, as in -1.17549435e-38, so the buffer has room for both.
    // For 0.1f the text is "0.1", and strtod gives the double nearest to 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}
} // namespace

void LevelData::Clear()
{
    SeasonNumber = 0;
    LevelNumber = 0;
    RowCount = BoardSize::Min;
    ColumnCount = BoardSize::Min;
    // emplace makes each list present but empty, and drops what it held before. For
    // CustomTargetPriorityTypes the difference matters, because IsCompare fails when that list is
    // absent.
    ExistBlockDataList.emplace();
    ExistGearDataList.emplace();
    ExistBubbleDataList.emplace();
    WaveCountSpecifiedShapeSpawnData.emplace();
    FailedCountSpecifiedShapeSpawnData.emplace();
    CustomTargetPriorityTypes.emplace();
    // The type is written with its namespace because inside the struct the plain name means the
    // member. An achievement has to be present for IsCompare to succeed.
    Achievement = DrennGames::Achievement{Defines::AchievementType::ScoreReached, std::vector<CollectData>{}, 0};
}

void LevelData::SetSize(int row, int column)
{
    RowCount = row;
    ColumnCount = column;
}

bool LevelData::IsCompare(const LevelData& a, const LevelData& b)
{
    if (a.SeasonNumber != b.SeasonNumber || a.LevelNumber != b.LevelNumber) return false;
    if (a.RowCount != b.RowCount || a.ColumnCount != b.ColumnCount) return false;
    if (SizeOf(a.ExistBlockDataList) != SizeOf(b.ExistBlockDataList) ||
        SizeOf(a.ExistGearDataList) != SizeOf(b.ExistGearDataList) ||
        SizeOf(a.ExistBubbleDataList) != SizeOf(b.ExistBubbleDataList))
        return false;
    // Must stay below the size test, because these three helpers index the second level's lists
    // without a check of their own.
    if (!SameBlocks(a, b) || !SameGears(a, b) || !SameBubbles(a, b)) return false;
    if (!SameSpawnSets(a.WaveCountSpecifiedShapeSpawnData, b.WaveCountSpecifiedShapeSpawnData) ||
        !SameSpawnSets(a.FailedCountSpecifiedShapeSpawnData, b.FailedCountSpecifiedShapeSpawnData))
        return false;
    if (!SameAchievement(a.Achievement, b.Achievement)) return false;
    if (!a.CustomTargetPriorityTypes || !b.CustomTargetPriorityTypes ||
        *a.CustomTargetPriorityTypes != *b.CustomTargetPriorityTypes)
        return false;
    return a.IsSpawnRocket == b.IsSpawnRocket && a.RocketSpawnChance == b.RocketSpawnChance;
}

LevelData LevelData::DeepCopy() const { return *this; }

std::string LevelData::ToJson() const { return JsonParser::ToJson(*this); }
std::string LevelData::ToJsonIndented() const { return JsonParser::ToJsonIndented(*this); }
std::optional<LevelData> LevelData::FromJson(std::string_view text)
{
    // A refused text gives only an empty optional; Read is the variant that also hands back the
    // reason.
    return JsonParser::FromJson<LevelData>(text, JsonParser::LevelFile);
}

std::optional<LevelData> LevelData::Read(std::string_view text, std::string& error)
{
    return JsonParser::Read<LevelData>(text, JsonParser::LevelFile, error);
}

namespace {
// The rocket chance is written as its shortest decimal and read through
// double: a number beyond float's range keeps the default instead of turning
// into infinity (which JSON cannot write back).
constexpr Json::Field<LevelData> RocketSpawnChanceField()
{
    Json::Field<LevelData> field{"RocketSpawnChance"};
    field.Put = [](Json::Writer& out, const Json::Field<LevelData>& f, const LevelData& level) {
        Json::Put(out, f.Name, ShortestDecimal(level.RocketSpawnChance));
    };
    field.Get = [](const Json::Reader& in, const Json::Field<LevelData>&, LevelData& level) {
        // Anything but a number, such as null or a string, leaves the chance the level already
        // has.
        if (!in.is_number()) return;
        const double chance = in.get<double>();
        // The range is tested while the value is still a double, because casting one outside
        // float's range is undefined behaviour. 1e39 is above the largest float, about 3.4e38, so
        // it is passed over.
        if (std::isfinite(chance) && std::fabs(chance) <= std::numeric_limits<float>::max())
            level.RocketSpawnChance = static_cast<float>(chance);
    };
    return field;
}

// The strings are the member names in level files already saved. After renaming one, the old
// member would count as unknown and its field would keep the default.
const std::array LevelDataFields{
    Json::Member<&LevelData::SeasonNumber>("SeasonNumber"),
    Json::Member<&LevelData::LevelNumber>("LevelNumber"),
    Json::Member<&LevelData::RowCount>("RowCount"),
    Json::Member<&LevelData::ColumnCount>("ColumnCount"),
    Json::Member<&LevelData::ExistBlockDataList>("ExistBlockDataList"),
    Json::Member<&LevelData::ExistGearDataList>("ExistGearDataList"),
    Json::Member<&LevelData::ExistBubbleDataList>("ExistBubbleDataList"),
    Json::Member<&LevelData::WaveCountSpecifiedShapeSpawnData>("WaveCountSpecifiedShapeSpawnData"),
    Json::Member<&LevelData::FailedCountSpecifiedShapeSpawnData>("FailedCountSpecifiedShapeSpawnData"),
    Json::Member<&LevelData::Achievement>("Achievement"),
    Json::Member<&LevelData::CustomTargetPriorityTypes>("CustomTargetPriorityTypes"),
    Json::Member<&LevelData::IsSpawnRocket>("IsSpawnRocket"),
    RocketSpawnChanceField(),
};
} // namespace

void WriteJson(Json::Writer& out, const LevelData& value) { Json::WriteFields(out, LevelDataFields, value); }

void ReadJson(const Json::Reader& in, LevelData& value) { Json::ReadFields(in, LevelDataFields, value); }

} // namespace DrennGames
