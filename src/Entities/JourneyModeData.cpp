/*
 * Saves and loads the level attempt in progress through one table of fields that both directions
 * share. The counters, the score and the waiting set type carry a range that starts at 0 and ends
 * at a RecordLimits value. The four board and tray lists carry a predicate on the record instead.
 * That predicate reads IsExistPlayData, so what a null list means depends on another field of the
 * same record.
 */
#include "Entities/JourneyModeData.h"

#include "Entities/RecordLimits.h"
#include "Utils/RecordFields.h"

namespace DrennGames {

namespace {

// A round in progress always has its board and tray: null there is damage, not "absent".
template <class R>
bool NoRoundInProgress(const R& record)
{
    // The answer comes from the record's flag at the moment of the call, and a fresh record has it
    // false, which makes a null list an ordinary absence.
    return !record.IsExistPlayData;
}

// IsExistPlayData stands before the four lists whose predicate looks at it. Keep that order: a
// predicate run before the flag is read would see the default false and take damage for absence.
const std::array JourneyModeDataFields{
    Json::Ranged<&JourneyModeData::ReviveCount>("ReviveCount", 0, RecordLimits::MaxReviveCount),
    Json::Ranged<&JourneyModeData::Score>("Score", 0, RecordLimits::MaxScore),
    Json::Ranged<&JourneyModeData::MovesCount>("MovesCount", 0, RecordLimits::MaxCounter),
    Json::Ranged<&JourneyModeData::WaveCount>("WaveCount", 0, RecordLimits::MaxCounter),
    Json::Ranged<&JourneyModeData::ComboCount>("ComboCount", 0, RecordLimits::MaxCounter),
    Json::Ranged<&JourneyModeData::ComboDurationWaveCount>("ComboDurationWaveCount", 0, RecordLimits::MaxComboDuration),
    Json::Ranged<&JourneyModeData::FailedCount>("FailedCount", 0, RecordLimits::MaxCounter),
    Json::Member<&JourneyModeData::AchievementCollectData>("AchievementCollectData"),
    Json::Member<&JourneyModeData::IsExistPlayData>("IsExistPlayData"),
    Json::Member<&JourneyModeData::IsReadyCombo>("IsReadyCombo"),
    Json::List<&JourneyModeData::SpawnedShapeDatas>("SpawnedShapeDatas", NoRoundInProgress),
    Json::List<&JourneyModeData::ExistBlocks>("ExistBlocks", NoRoundInProgress),
    Json::List<&JourneyModeData::ExistGears>("ExistGears", NoRoundInProgress),
    Json::List<&JourneyModeData::ExistBubbles>("ExistBubbles", NoRoundInProgress),
    Json::Member<&JourneyModeData::RandomSeed>("RandomSeed"),
    Json::Member<&JourneyModeData::RandomState>("RandomState"),
    // An unknown waiting set type waits for nothing (None), rather than for the strongest set.
    Json::Ranged<&JourneyModeData::ScheduledDynamicSetType>("ScheduledDynamicSetType", 0,
                                                            RecordLimits::MaxDynamicSetType, Json::Repair::Default),
    Json::Ranged<&JourneyModeData::CurrentPredictionSetSpawnCount>("CurrentPredictionSetSpawnCount", 0,
                                                                   RecordLimits::MaxCounter),
    Json::Member<&JourneyModeData::LevelBestScores>("LevelBestScores"),
};

} // namespace

void WriteJson(Json::Writer& out, const JourneyModeData& value)
{
    Json::WriteFields(out, JourneyModeDataFields, value);
}

void ReadJson(const Json::Reader& in, JourneyModeData& value) { Json::ReadFields(in, JourneyModeDataFields, value); }

} // namespace DrennGames
