/*
 * Turns the classic game's record into JSON and back through one table that both directions walk.
 * Each entry pairs a JSON key with a member, some with a range, and the two list entries also take
 * a predicate that looks at the record itself to tell whether a round is in progress.
 */
#include "Entities/ClassicModeData.h"

#include "Entities/RecordLimits.h"
#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {

// A round in progress always has its board and tray: null there is damage, not "absent".
template <class R>
bool NoRoundInProgress(const R& record)
{
    // Only the flag is consulted, not the lists, so a default-constructed record, whose
    // IsExistPlayData is false, counts as having no round.
    return !record.IsExistPlayData;
}

// The array deduces its element type from the entries, so each helper must give the same type for
// this record. A new member of ClassicModeData needs an entry here to be saved at all; its key
// string is independent of the member's name.
const std::array ClassicModeDataFields{
    Json::Ranged<&ClassicModeData::ReviveCount>("ReviveCount", 0, RecordLimits::MaxReviveCount),
    Json::Ranged<&ClassicModeData::Score>("Score", 0, RecordLimits::MaxScore),
    Json::Ranged<&ClassicModeData::BestScore>("BestScore", 0, RecordLimits::MaxScore),
    Json::Ranged<&ClassicModeData::MovesCount>("MovesCount", 0, RecordLimits::MaxCounter),
    Json::Ranged<&ClassicModeData::WaveCount>("WaveCount", 0, RecordLimits::MaxCounter),
    Json::Ranged<&ClassicModeData::ComboCount>("ComboCount", 0, RecordLimits::MaxCounter),
    Json::Ranged<&ClassicModeData::ComboDurationWaveCount>("ComboDurationWaveCount", 0, RecordLimits::MaxComboDuration),
    Json::Member<&ClassicModeData::IsExistPlayData>("IsExistPlayData"),
    Json::Member<&ClassicModeData::IsReadyCombo>("IsReadyCombo"),
    Json::List<&ClassicModeData::SpawnedShapeDatas>("SpawnedShapeDatas", NoRoundInProgress),
    Json::List<&ClassicModeData::ExistBlocks>("ExistBlocks", NoRoundInProgress),
    Json::Member<&ClassicModeData::RandomSeed>("RandomSeed"),
    Json::Member<&ClassicModeData::RandomState>("RandomState"),
    // An unknown waiting set type waits for nothing (None), rather than for the strongest set.
    Json::Ranged<&ClassicModeData::ScheduledDynamicSetType>("ScheduledDynamicSetType", 0,
                                                            RecordLimits::MaxDynamicSetType, Json::Repair::Default),
    Json::Ranged<&ClassicModeData::CurrentPredictionSetSpawnCount>("CurrentPredictionSetSpawnCount", 0,
                                                                   RecordLimits::MaxCounter),
    Json::Member<&ClassicModeData::SpawnTableTiers>("SpawnTableTiers"),
};

} // namespace

void WriteJson(Json::Writer& out, const ClassicModeData& value)
{
    Json::WriteFields(out, ClassicModeDataFields, value);
}

void ReadJson(const Json::Reader& in, ClassicModeData& value) { Json::ReadFields(in, ClassicModeDataFields, value); }

} // namespace DrennGames
