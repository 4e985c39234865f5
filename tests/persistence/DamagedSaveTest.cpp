// Damaged and out-of-range stored values: for each record and each kind of
// field, the real game starts from the store, repairs or sets aside only the
// damaged record, keeps the other three as stored, and a classic round then
// plays. A saved combo whose duration lies outside 0..3 once left the classic
// scene empty on every launch; it is the first row.
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <functional>
#include <map>
#include <string>

#include "../TestNames.h"
#include "Core/DrennDefines.h"
#include "Entities/RecordLimits.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "PersistenceTestUtil.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Random.h"
#include "Platform/Resources.h"
#include "Rules/ClassicBot.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/SceneAssembly.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using namespace TestUtil;
using Defines::DrennDefines;
using Defines::SceneType;
using nlohmann::json;

namespace {

// The user's dates and the fixed clock share this instant, so dates set from the clock at start-up
// can be compared for equality.
const DateTime Now = DateTime::FromParts(2025, 6, 1, 12, 0, 0, 0, DateTime::Kind::Local, 540);

// A user whom start-up has no reason to change: past the tutorial, with a season begun one day
// before Now. Rows that damage another record expect to read back exactly this.
UserData PlayableUser()
{
    UserData u;
    u.IsPlayedTutorial = true;
    u.IsUnLockedJourneyMode = true;
    u.Season = 1;
    u.Level = 3;
    u.PlayedSeasons = {1};
    u.SeasonStartDate = Now.AddDays(-1);
    u.GameStartDate = Now.AddDays(-30);
    return u;
}

// A round in progress with room to play.
ClassicModeData PlayableClassic()
{
    // The rows below count from these eight cells: added bad cells must bring the size back to 8,
    // and losing one cell must leave 7.
    ClassicModeData c = SampleClassic();
    c.ExistBlocks->resize(8);
    c.ComboCount = 1;
    c.ComboDurationWaveCount = 2;
    return c;
}

// Kept: not damage at all, read as stored (a date later than a wrong clock).
enum class Outcome { Repaired, Unreadable, Kept };

// One case of the test. The damage is applied to the JSON before the engine starts the scene,
// check runs once the first scene is reached, and outcome decides what is expected of the warning,
// the copy set aside and the notice to the player.
struct Row {
    const char* what;
    // Has to be one of the four record keys below. The test damages the record whose key equals
    // this one, so with another key nothing would be damaged.
    const char* key;
    // Changes the stored JSON of the record.
    std::function<void(json&)> damage;
    Outcome outcome;
    // What the manager holds for the damaged record after start-up.
    std::function<void(const UserDataManager&)> check;
};

// Records are stored encrypted, so any damage has to be done to the JSON before this call.
std::string Stored(const json& document) { return EncDec::Encrypt(document.dump()); }

// Goes through the game's own writer, so the damage functions edit the same member names and value
// forms that the game stores.
template <class T>
json Plain(const T& record)
{
    return json::parse(JsonParser::ToJson(record));
}

const char* const Classic = DrennDefines::PPKEY_CLASSIC_MODE_DATA;
const char* const Journey = DrennDefines::PPKEY_JOURNEY_MODE_DATA;
const char* const User = DrennDefines::PPKEY_USER_DATA;
const char* const Settings = DrennDefines::PPKEY_SETTINGS_DATA;

const ClassicModeData& C(const UserDataManager& m) { return m.ClassicPlayData; }
const JourneyModeData& J(const UserDataManager& m) { return m.JourneyPlayData; }

// Called anew for the number of cases, for each case name and inside each test. Only the index
// ties these together, so the list must come out in the same order each time.
std::vector<Row> Rows()
{
    return {
        {"combo duration 4 with a running combo", Classic,
         [](json& j) {
             // A value outside 0..3 moves to the nearer end: 4 becomes 3 here, and the -1 of the
             // next row becomes 0. The round itself is kept.
             j["ComboDurationWaveCount"] = 4;
             j["ComboCount"] = 1;
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             EXPECT_EQ(C(m).ComboDurationWaveCount, 3);
             EXPECT_TRUE(C(m).IsExistPlayData);
         }},
        {"combo duration -1", Classic, [](json& j) { j["ComboDurationWaveCount"] = -1; }, Outcome::Repaired,
         [](const UserDataManager& m) { EXPECT_EQ(C(m).ComboDurationWaveCount, 0); }},
        {"score INT_MAX", Classic, [](json& j) { j["Score"] = INT_MAX; }, Outcome::Repaired,
         [](const UserDataManager& m) { EXPECT_EQ(C(m).Score, RecordLimits::MaxScore); }},
        {"combo, moves and waves INT_MAX", Classic,
         [](json& j) {
             // All three counters stop at the same MaxCounter, while the scores in the
             // neighbouring rows stop at MaxScore.
             j["ComboCount"] = INT_MAX;
             j["MovesCount"] = INT_MAX;
             j["WaveCount"] = INT_MAX;
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             EXPECT_EQ(C(m).ComboCount, RecordLimits::MaxCounter);
             EXPECT_EQ(C(m).MovesCount, RecordLimits::MaxCounter);
             EXPECT_EQ(C(m).WaveCount, RecordLimits::MaxCounter);
         }},
        {"negative score and revives", Classic,
         [](json& j) {
             // Each value goes to its nearest limit: -5 rises to 0, and 7 revives come down to 1.
             j["Score"] = -5;
             j["ReviveCount"] = 7;
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             EXPECT_EQ(C(m).Score, 0);
             EXPECT_EQ(C(m).ReviveCount, 1);
         }},
        {"best score 1e20", Classic, [](json& j) { j["BestScore"] = 1e20; }, Outcome::Repaired,
         [](const UserDataManager& m) { EXPECT_EQ(C(m).BestScore, RecordLimits::MaxScore); }},
        {"best score 2^40", Classic, [](json& j) { j["BestScore"] = int64_t{1} << 40; }, Outcome::Repaired,
         [](const UserDataManager& m) { EXPECT_EQ(C(m).BestScore, RecordLimits::MaxScore); }},
        {"cells off the board, of no fillable type, colour or layer, and twice", Classic,
         [](json& j) {
             // Six cells join the eight good ones and all six must go. Their faults are row 99,
             // type 7, type 1 with colour 0, type 2 with colour 5, layer 9, and a place already
             // taken. The four in row 7 use different columns, so none of them can be dropped
             // merely as a double of another.
             auto& blocks = j["ExistBlocks"];
             blocks.push_back({{"RowId", 99},
                               {"ColumnId", 0},
                               {"BlockType", 1},
                               {"BlockColor", 1},
                               {"BlockId", 0},
                               {"LayerType", 0}});
             blocks.push_back({{"RowId", 7},
                               {"ColumnId", 7},
                               {"BlockType", 7},
                               {"BlockColor", 1},
                               {"BlockId", 0},
                               {"LayerType", 0}});
             blocks.push_back({{"RowId", 7},
                               {"ColumnId", 6},
                               {"BlockType", 1},
                               {"BlockColor", 0},
                               {"BlockId", 0},
                               {"LayerType", 0}});
             blocks.push_back({{"RowId", 7},
                               {"ColumnId", 5},
                               {"BlockType", 2},
                               {"BlockColor", 5},
                               {"BlockId", 0},
                               {"LayerType", 0}});
             blocks.push_back({{"RowId", 7},
                               {"ColumnId", 4},
                               {"BlockType", 1},
                               {"BlockColor", 2},
                               {"BlockId", 0},
                               {"LayerType", 9}});
             blocks.push_back(blocks[0]);
         },
         Outcome::Repaired, [](const UserDataManager& m) { EXPECT_EQ(C(m).ExistBlocks->size(), 8u); }},
        {"five tray slots and bad shapes", Classic,
         [](json& j) {
             auto& tray = j["SpawnedShapeDatas"];
             // A slot with a bad shape is emptied in its place, not removed, and the tray is then
             // three slots long. Were the bad slots removed, the two copies of slot 0 would move
             // up and slot 2 would hold shape 12 instead of -1.
             tray[1]["ShapeId"] = -7;
             tray[2]["ShapeColor"] = 99;
             tray.push_back(tray[0]);
             tray.push_back(tray[0]);
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             ASSERT_EQ(C(m).SpawnedShapeDatas->size(), 3u);
             EXPECT_EQ((*C(m).SpawnedShapeDatas)[0].ShapeId, 12);
             EXPECT_EQ((*C(m).SpawnedShapeDatas)[2].ShapeId, -1);
         }},
        // A member of the wrong type costs that member only: the best score and the round stay.
        {"score 1.5", Classic, [](json& j) { j["Score"] = 1.5; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // The fraction is not rounded to 1 or 2; the score falls to 0. Comparing the whole
             // record shows that no other member moved.
             ClassicModeData expected = PlayableClassic();
             expected.Score = 0;
             EXPECT_EQ(C(m), expected);
         }},
        {"score as text", Classic, [](json& j) { j["Score"] = "12840"; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // Text is not turned into a number even when it spells one: "12840" gives 0, not
             // 12840.
             EXPECT_EQ(C(m).Score, 0);
             EXPECT_EQ(C(m).BestScore, PlayableClassic().BestScore);
             EXPECT_EQ(C(m).ExistBlocks, PlayableClassic().ExistBlocks);
         }},
        {"cells not a list", Classic, [](json& j) { j["ExistBlocks"] = 5; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // The list ends up unset, which is not the same as an empty list. Code that reads
             // ExistBlocks has to test has_value() first.
             EXPECT_FALSE(C(m).ExistBlocks.has_value());
             EXPECT_EQ(C(m).SpawnedShapeDatas, PlayableClassic().SpawnedShapeDatas);
             EXPECT_EQ(C(m).BestScore, PlayableClassic().BestScore);
         }},
        {"cells null in a round in progress", Classic, [](json& j) { j["ExistBlocks"] = nullptr; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // Null counts as damage here because the round is in progress. The round survives
             // without its cells, and the end of the test still has to build a board and play from
             // it.
             EXPECT_FALSE(C(m).ExistBlocks.has_value());
             EXPECT_TRUE(C(m).IsExistPlayData);
             EXPECT_EQ(C(m).MovesCount, PlayableClassic().MovesCount);
         }},
        {"a tray slot that is a number", Classic, [](json& j) { j["SpawnedShapeDatas"][1] = 7; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // The number is replaced by a default slot, so the tray keeps its length and the
             // shapes on either side keep their positions.
             ASSERT_EQ(C(m).SpawnedShapeDatas->size(), 3u);
             EXPECT_EQ((*C(m).SpawnedShapeDatas)[1], SpawnedShapesData{});
             EXPECT_EQ((*C(m).SpawnedShapeDatas)[0], (*PlayableClassic().SpawnedShapeDatas)[0]);
             EXPECT_EQ((*C(m).SpawnedShapeDatas)[2], (*PlayableClassic().SpawnedShapeDatas)[2]);
         }},
        {"a cell's column as text", Classic, [](json& j) { j["ExistBlocks"][2]["ColumnId"] = "6"; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // Column 0 would put the cell on one already taken: dropped, the other seven kept.
             EXPECT_EQ(C(m).ExistBlocks->size(), 7u);
             EXPECT_EQ(C(m).BestScore, PlayableClassic().BestScore);
         }},
        {"a tray shape id of 1e12", Classic, [](json& j) { j["SpawnedShapeDatas"][0]["ShapeId"] = 1e12; },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             // 1e12 does not fit a 32-bit int. The check leaves open what becomes of slot 0 and
             // looks at its neighbour and the best score, which must not suffer from it.
             EXPECT_EQ((*C(m).SpawnedShapeDatas)[1], (*PlayableClassic().SpawnedShapeDatas)[1]);
             EXPECT_EQ(C(m).BestScore, PlayableClassic().BestScore);
         }},
        {"20,000 cells: more text than a record may have", Classic,
         [](json& j) {
             // Copied by value, because push_back may move the list's storage and a reference to
             // its first element would then dangle. The added cells are doubles of a good one,
             // which would merely be dropped if the record were read; Unreadable shows that the
             // length of the text alone turns the record away.
             json cell = j["ExistBlocks"][0];
             json& blocks = j["ExistBlocks"];
             for (int i = 0; i < 20'000; ++i) blocks.push_back(cell);
         },
         Outcome::Unreadable, [](const UserDataManager& m) { EXPECT_FALSE(C(m).IsExistPlayData); }},
        {"journey counters", Journey,
         [](json& j) {
             // The mission list is mended entry by entry and keeps its length, since each position
             // has its own meaning to the caller: {-1, 5, INT_MAX} becomes {0, 5, MaxCounter}. The
             // combo duration has the same upper end of 3 as in the classic record.
             j["ComboDurationWaveCount"] = 9;
             j["FailedCount"] = -3;
             j["AchievementCollectData"] = {-1, 5, INT_MAX};
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             EXPECT_EQ(J(m).ComboDurationWaveCount, 3);
             EXPECT_EQ(J(m).FailedCount, 0);
             EXPECT_EQ(J(m).AchievementCollectData, (std::vector<int>{0, 5, RecordLimits::MaxCounter}));
         }},
        {"a jewel cell of a tray shape without a jewel colour (the resume raised an error)", Journey,
         [](json& j) {
             // Index 0 points at a cell of the shape, and type 2 with colour 0 is a pair that
             // cannot be shown there. Setting the index to -1 takes the special cell away and
             // leaves the shape playable.
             auto& slot = j["SpawnedShapeDatas"][0];
             slot["CollectBlockIndex"] = 0;
             slot["CollectBlockType"] = 2;
             slot["CollectBlockColor"] = 0;
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             const SpawnedShapesData& slot = (*J(m).SpawnedShapeDatas)[0];
             EXPECT_NE(slot.ShapeId, -1) << "the shape stays";
             EXPECT_EQ(slot.CollectBlockIndex, -1) << "its cell is a plain one";
         }},
        {"journey gears: unknown kind, off the board, nine lemons; a bubble off the board", Journey,
         [](json& j) {
             // Kind 99 and an x of -1 each cost the added gear its place. After the repair one
             // gear is left, a Rocket, and the bubble in row 12 is gone from its list as well.
             j["ExistGears"].push_back({{"GearType", 99},
                                        {"LayerType", 0},
                                        {"Positions", {{{"x", 1}, {"y", 1}}}},
                                        {"BlockId", 0},
                                        {"Count", 1}});
             j["ExistGears"].push_back({{"GearType", 11},
                                        {"LayerType", 0},
                                        {"Positions", {{{"x", -1}, {"y", 1}}}},
                                        {"BlockId", 0},
                                        {"Count", 1}});
             j["ExistGears"][0]["Count"] = 9;
             j["ExistBubbles"].push_back({{"Row", 12}, {"Column", 0}});
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             ASSERT_EQ(J(m).ExistGears->size(), 1u);
             EXPECT_EQ((*J(m).ExistGears)[0].GearType, Defines::GearType::Rocket);
             EXPECT_EQ(J(m).ExistBubbles->size(), 2u);
         }},
        {"a generator state that is not one (the round would draw from nothing)", Classic,
         [](json& j) {
             // The seed is a proper number here; the state is what cannot be used. Losing the
             // generator's state must not cost the player the round.
             j["RandomSeed"] = "12";
             j["RandomState"] = std::string(64, '0');
             j["ScheduledDynamicSetType"] = 17;
             // Unlike the mission counts, bad tiers are dropped and not moved to a limit: {1, 0,
             // 2, 44} becomes {1, 2}, so the list gets shorter.
             j["SpawnTableTiers"] = {1, 0, 2, 44};
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             EXPECT_TRUE(C(m).IsExistPlayData) << "the round itself is kept";
             EXPECT_EQ(C(m).ScheduledDynamicSetType, 0) << "an unknown waiting set waits for nothing";
             EXPECT_EQ(C(m).SpawnTableTiers, (std::vector<int>{1, 2}));
         }},
        {"a journey seed that is no number", Journey,
         [](json& j) {
             // The opposite of the row above: the state comes from a real generator, so only the
             // seed is at fault. The spawn count of -2 rises to 0.
             j["RandomSeed"] = "-5";
             j["RandomState"] = Platform::Random(5).StateText();
             j["CurrentPredictionSetSpawnCount"] = -2;
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             EXPECT_TRUE(J(m).IsExistPlayData);
             EXPECT_EQ(J(m).CurrentPredictionSetSpawnCount, 0);
         }},
        {"journey gears of the wrong type", Journey, [](json& j) { j["ExistGears"] = "lots"; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // Only the gears become unset; the rest of the journey record must equal the sample
             // member for member.
             JourneyModeData expected = SampleJourney();
             expected.ExistGears.reset();
             EXPECT_EQ(J(m), expected);
         }},
        {"journey mission progress null", Journey, [](json& j) { j["AchievementCollectData"] = nullptr; },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             // This member is a plain list and cannot be unset like ExistBlocks, so null reads
             // back as an empty list.
             EXPECT_TRUE(J(m).AchievementCollectData.empty());
             EXPECT_EQ(J(m).ExistBlocks, SampleJourney().ExistBlocks);
             EXPECT_EQ(J(m).Score, SampleJourney().Score);
         }},
        {"user season 1e9 and level -1", User,
         [](json& j) {
             // The user ends in season 2 and not in the stored sample's season 1. That is why the
             // test body expects the journey's round in progress to be gone for this row.
             j["Season"] = 1'000'000'000;
             j["Level"] = -1;
         },
         Outcome::Repaired,
         [](const UserDataManager& m) {
             // Read back as season MaxSeason, which has no levels: the main menu moves on to season 2.
             EXPECT_EQ(m.UserData.Season, 2);
             EXPECT_EQ(m.UserData.Level, 1);
         }},
        {"user seasons list with 0 and negatives", User,
         [](json& j) {
             // Seasons below 1 are dropped. Raising them to 1 would give the list three equal
             // entries.
             j["PlayedSeasons"] = {-2, 0, 1};
         },
         Outcome::Repaired, [](const UserDataManager& m) { EXPECT_EQ(m.UserData.PlayedSeasons, std::vector<int>{1}); }},
        {"user dates in the year 9999: the clock is what is wrong", User,
         [](json& j) {
             // A well-formed date is kept however far it lies after Now, and season and level stay
             // with it. The stored record is therefore neither copied aside nor reported as
             // damaged.
             j["SeasonStartDate"] = "9999-01-01T00:00:00";
             j["GameStartDate"] = "9999-01-01T00:00:00";
         },
         Outcome::Kept,
         [](const UserDataManager& m) {
             EXPECT_EQ(m.UserData.SeasonStartDate, DateTime::FromParts(9999, 1, 1));
             EXPECT_EQ(m.UserData.GameStartDate, DateTime::FromParts(9999, 1, 1));
             EXPECT_EQ(m.UserData.Season, PlayableUser().Season);
             EXPECT_EQ(m.UserData.Level, PlayableUser().Level);
         }},
        {"user date not a date", User, [](json& j) { j["SeasonStartDate"] = "yesterday"; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // The player is still known: one bad date does not cost the record. The exact match
             // with Now below depends on the clock standing still while the engine runs to the
             // main menu.
             EXPECT_FALSE(m.IsNewUser());
             // Read back unset; the main menu then lets the season run from now, its level kept.
             EXPECT_EQ(m.UserData.SeasonStartDate, Now);
             EXPECT_EQ(m.UserData.Level, 3);
         }},
        {"user journey flag as a number", User, [](json& j) { j["IsUnLockedJourneyMode"] = 1; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // A 1 is not accepted as true, so the outcome is Repaired even though the flag ends
             // up true.
             EXPECT_FALSE(m.IsNewUser());
             // Whoever has played a season is past the tutorial and in Journey.
             EXPECT_TRUE(m.UserData.IsUnLockedJourneyMode);
             EXPECT_EQ(m.UserData.Level, PlayableUser().Level);
         }},
        {"a user record that is not JSON", User, [](json& j) { j = "IsPlayedTutorial"; }, Outcome::Unreadable,
         [](const UserDataManager& m) { EXPECT_TRUE(m.IsNewUser()); }},
        {"settings flag as a number", Settings, [](json& j) { j["IsSoundEnabled"] = 0; }, Outcome::Repaired,
         [](const UserDataManager& m) {
             // The expected flag is taken from a default-made record, so this row stays right if
             // the default changes. The stored 0 is not read as false.
             UserSettingsData expected = SampleSettings();
             expected.IsSoundEnabled = UserSettingsData{}.IsSoundEnabled;
             EXPECT_EQ(m.SettingsData, expected);
         }},
    };
}

// The parameter is an index into Rows(). Each case has its own temporary folder, clock and engine,
// so nothing stored by one row reaches the next.
class DamagedSave : public ::testing::TestWithParam<size_t> {
protected:
    // Must come before the test body makes the engine, so that the engine works in this case's
    // folder.
    void SetUp() override { Platform::SetDataFolderOverride(folder.path.string()); }
    void TearDown() override
    {
        // The engine goes while the override and the temporary folder are still there, so whatever
        // it does on the way out cannot land in the usual data folder.
        engine.reset();
        Platform::SetDataFolderOverride("");
    }
    TempFolder folder;
    FixedClock clock{Now};
    std::unique_ptr<Platform::Engine> engine;
};

} // namespace

TEST_P(DamagedSave, GameStartsRepairsOnlyThatRecordAndPlays)
{
    // A copy, not a reference: the list returned by Rows() is gone at the end of this statement.
    const Row row = Rows()[GetParam()];
    SCOPED_TRACE(row.what);
    // All four records start out good, so after the loop the damaged one differs from a good one
    // only by what the row changed.
    const std::map<std::string, json> good = {
        {User, Plain(PlayableUser())},
        {Classic, Plain(PlayableClassic())},
        {Journey, Plain(SampleJourney())},
        {Settings, Plain(SampleSettings())},
    };
    engine = std::make_unique<Platform::Engine>();
    engine->SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
    std::map<std::string, std::string> stored;
    for (const auto& [key, document] : good) {
        json value = document;
        if (key == row.key) row.damage(value);
        // The exact stored text is remembered as well, because the copy set aside is later
        // compared with it character for character.
        stored[key] = Stored(value);
        engine->Preferences().SetString(key, stored[key]);
    }

    // Capturing has to begin before the scene is built, since the records are read, and complained
    // about, during start-up.
    LogCapture log;
    ClassicScene game;
    SceneAssembly::Options options;
    // Hands the built classic scene out to game, whose board, player and spawner are used at the
    // end. The reference is taken by the callback, so game has to outlive the scene's use of it.
    options.classic = [&game](Platform::Node* root) { game = SceneAssembly::BuildClassicGame(root); };
    SceneAssembly scene = SceneAssembly::Build(*engine, options);
    // Only an unreadable user record makes a new player, who lands directly in the classic scene.
    // All other rows stop at the main scene, whose menu makes the season and date changes that
    // some checks expect.
    const bool newPlayer = row.outcome == Outcome::Unreadable && std::string(row.key) == User;
    ASSERT_TRUE(
        SceneAssembly::RunUntilScene(*engine, newPlayer ? SceneType::ClassicModeScene : SceneType::MainScene, 10.0f));

    const UserDataManager& manager = *UserDataManager::Instance();
    row.check(manager);
    // One warning names the record, and its stored text is kept, dated, as it was;
    // what is no damage is set aside nowhere, and the log says what looks wrong.
    int warnings = 0;
    // The key is searched for with its quotation marks, so a longer key that contains it is not
    // counted.
    for (const auto& line : log.lines)
        if (line.find(std::string("\"") + row.key + "\"") != std::string::npos) ++warnings;
    if (row.outcome == Outcome::Kept) {
        EXPECT_FALSE(manager.IsRepairNoticeDue());
        EXPECT_TRUE(KeptCopies(engine->Preferences(), row.key).empty());
        EXPECT_EQ(warnings, 0);
        const bool said = std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.find("the clock looks wrong") != std::string::npos;
        });
        EXPECT_TRUE(said);
    } else {
        // The main menu has told the player (a new player sees the menu later, and is told then).
        EXPECT_EQ(manager.IsRepairNoticeDue(), newPlayer);
        // Exactly one copy, equal to the text before start-up: the undamaged original is not
        // rebuilt, and the mended record is not what gets copied.
        EXPECT_EQ(KeptCopies(engine->Preferences(), row.key), std::vector<std::string>{stored[row.key]});
        EXPECT_EQ(warnings, 1);
    }
    // The others are read as stored.
    if (std::string(row.key) != User) {
        EXPECT_EQ(manager.UserData, PlayableUser());
    }
    if (std::string(row.key) != Classic) {
        EXPECT_EQ(manager.ClassicPlayData, PlayableClassic());
    }
    if (std::string(row.key) != Journey) {
        // A season that is gone takes its level in progress with it (the main menu moved on).
        JourneyModeData expected = SampleJourney();
        // With the season at 1e9 the user ends in season 2, so only the flag of the journey's
        // round changes and its other members stay. A new user is left out of this: the journey
        // record is then expected just as stored.
        if (!manager.IsNewUser() && manager.UserData.Season != PlayableUser().Season) expected.IsExistPlayData = false;
        EXPECT_EQ(manager.JourneyPlayData, expected);
    }
    if (std::string(row.key) != Settings) {
        EXPECT_EQ(manager.SettingsData, SampleSettings());
    }

    // A classic round plays.
    if (!newPlayer) {
        // A new player is already in the classic scene, so only the others have to change to it.
        scene.sceneManager->ChangeScene(SceneType::ClassicModeScene, true);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));
    }
    // Two seconds of frames at 60 a second give the scene time to build its board before the cells
    // are counted.
    engine->RunFor(2.0f, 1.0f / 60.0f);
    ASSERT_EQ(game.Board->GetSpawnedCellBlocks().size(), 64u) << "the board is built";
    // A lost user record with a round saved past the tutorial's waves resumes that round.
    EXPECT_FALSE(game.Player->IsTutorialMode());
    ClassicBot bot(ClassicBot::Kind::Greedy, 3);
    const int before = game.Player->MovesCount();
    // Each move is chosen from the board as it then stands. The 1.5 s after it, about 90 frames,
    // let its effects finish before the next choice.
    for (int move = 0; move < 3; ++move) {
        auto chosen = bot.ChooseMove(*game.Player, *game.Spawner);
        ASSERT_TRUE(chosen.has_value()) << "a move fits after " << move << " moves";
        ASSERT_TRUE(ClassicBot::Perform(*game.Player, *game.Spawner, *chosen));
        engine->RunFor(1.5f, 1.0f / 60.0f);
    }
    // In the row with counters at INT_MAX the round starts at MaxCounter and must stay there after
    // three moves; a plain before + 3 would be wrong for it.
    EXPECT_EQ(game.Player->MovesCount(), RecordLimits::SaturatingAdd(before, 3, RecordLimits::MaxCounter));
    // The log runs from before start-up to the last move, so a complaint about the combo duration
    // at any point in between counts, and the line itself is printed.
    for (const auto& line : log.lines) EXPECT_EQ(line.find("combo duration"), std::string::npos) << line;
}

// The range leaves out its end, so a new row joins without a change here. Test names are made from
// the row texts and must differ from each other, so two rows may not share a text.
INSTANTIATE_TEST_SUITE_P(EachRecordEachField, DamagedSave, ::testing::Range<size_t>(0, Rows().size()),
                         [](const auto& info) { return TestNames::Readable(Rows()[info.param].what); });
