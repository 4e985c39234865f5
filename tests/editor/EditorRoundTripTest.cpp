// The audit of the shipped journey, level by level and as a whole: every level
// opened in the editor and saved without a change comes back as it was; the
// seasons are their own (obstacle pictures, gear kinds spread over seasons,
// score missions with nothing on them that cannot serve the mission). Then
// the rocket row's chance as the one stored value.
#include <fstream>
#include <map>
#include <set>

#include "Rules/LevelCheck.h"

#include "EditorTestSupport.h"
#include "Entities/SeasonDataLoader.h"
#include "Utils/EncDec.h"

using namespace EditorTest;

namespace {

struct ShippedLevel {
    std::string Name;
    std::string Json; // as shipped, decrypted
};

std::vector<ShippedLevel> ShippedLevels()
{
    SeasonDataLoader loader;
    EXPECT_TRUE(loader.LoadManifest(AssetsDir / "levels" / "manifest.json")) << loader.LastError();
    std::vector<ShippedLevel> levels;
    for (const auto& season : loader.levelDataJsonTextEntities)
        for (const auto& asset : season.TextAssets) {
            const auto json = EncDec::Decrypt2(asset.Text);
            EXPECT_TRUE(json) << asset.Name;
            if (json) levels.push_back({asset.Name, *json});
        }
    return levels;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file as the editor opens it: Season{N}_Level{M}.json in the Debug folder.
fs::path PutInEditor(Editor& editor, const LevelData& level, const std::string& json)
{
    const fs::path file = editor.LevelFile("Debug", level.SeasonNumber, level.LevelNumber);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << json;
    return file;
}

// Load fields, load button, and yes to the unsaved-changes question when asked.
void Open(Editor& editor, const LevelData& level)
{
    editor.Run(Steps({Type("inputFieldLoadSeason", std::to_string(level.SeasonNumber)),
                      Type("inputFieldLoadLevel", std::to_string(level.LevelNumber)), Press("buttonLoadAsset")}));
    if (editor.lines.back().contains("question")) editor.Run(R"([{"do":"confirm"}])");
}

// Member order and white space do not count; numbers compare by value (15 and 15.0).
nlohmann::json Normal(const std::string& text) { return nlohmann::json::parse(text); }

// What the audit reads off one level.
struct Audit {
    std::string name;
    int season = 0;
    std::set<std::pair<int, int>> picture; // the cells it starts with taken, moved to the top left
    std::set<GearType> gears;              // kinds on the board or dealt on shapes
    bool score = false;
    std::vector<std::string> dead; // what a score level carries that cannot serve it
    bool roundTrip = false;        // opens in the editor and saves back the same
};

Audit Read(const LevelData& level, const std::string& name)
{
    Audit a;
    a.name = name;
    a.season = level.SeasonNumber;
    std::set<std::pair<int, int>> cells;
    for (const ExistBlockData& b : level.ExistBlockDataList.value_or(std::vector<ExistBlockData>{})) {
        cells.insert({b.RowId, b.ColumnId});
        if (b.LayerType == LayerType::Ice1Layer) a.gears.insert(GearType::Ice1Layer);
        if (b.LayerType == LayerType::Ice2Layer) a.gears.insert(GearType::Ice2Layer);
        if (b.BlockType == BlockType::Jewel) a.dead.push_back("a jewel on the board");
    }
    for (const ExistGearData& g : level.ExistGearDataList.value_or(std::vector<ExistGearData>{})) {
        a.gears.insert(g.GearType);
        for (const auto& p : g.Positions.value_or(std::vector<Platform::Vector2Int>{})) cells.insert({p.x, p.y});
    }
    for (const ExistBubbleData& b : level.ExistBubbleDataList.value_or(std::vector<ExistBubbleData>{})) {
        cells.insert({b.Row, b.Column});
        a.gears.insert(GearType::Bubble);
    }
    if (level.IsSpawnRocket) a.gears.insert(GearType::Rocket);
    int top = 99, left = 99;
    for (const auto& [r, c] : cells) {
        top = std::min(top, r);
        left = std::min(left, c);
    }
    for (const auto& [r, c] : cells) a.picture.insert({r - top, c - left});
    a.score = level.Achievement && level.Achievement->AchievementType == AchievementType::ScoreReached;
    if (a.score) {
        for (const LevelFinding& f : CheckLevelMission(level, nullptr))
            if (f.code == "dead-weight") a.dead.push_back(f.messageEn);
    } else {
        a.dead.clear(); // jewels serve a collect mission (or stand in its way)
    }
    return a;
}

bool OpensAndSavesBack(Editor& editor, const LevelData& original, const std::string& json, const std::string& name)
{
    const fs::path file = PutInEditor(editor, original, json);
    Open(editor, original);
    EXPECT_EQ(editor.LastLog(), "레벨 데이터 불러오기 성공") << name;
    // Saving unchanged: the panels' data equals the file, so there is nothing to write.
    editor.Run(Steps({Press("buttonSaveAsset")}));
    const bool same = LevelData::IsCompare(editor.Level(), original);
    EXPECT_EQ(editor.LastLog(), "레벨 저장 성공 !") << name;
    // Saved again where no file is: what the editor writes is the shipped level.
    fs::remove(file);
    editor.Run(Steps({Press("buttonSaveAsset")}));
    if (!fs::exists(file)) return false;
    const bool sameJson = Normal(ReadText(file)) == Normal(json);
    EXPECT_TRUE(sameJson) << name << "\n" << ReadText(file);
    return same && sameJson;
}

TEST(ShippedContentAudit, EveryLevelAndTheJourneyAsAWhole)
{
    const auto levels = ShippedLevels();
    ASSERT_EQ(levels.size(), 120u);
    Editor editor;
    std::vector<Audit> table;
    for (const auto& shipped : levels) {
        const auto level = LevelData::FromJson(shipped.Json);
        ASSERT_TRUE(level) << shipped.Name;
        Audit row = Read(*level, shipped.Name);
        row.roundTrip = OpensAndSavesBack(editor, *level, shipped.Json, shipped.Name);
        table.push_back(std::move(row));
    }

    std::set<std::set<std::pair<int, int>>> pictures;
    std::map<GearType, std::set<int>> seasonsOf;
    int scoreMissions = 0;
    for (const Audit& row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.roundTrip) << "does not open in the editor and save back the same";
        EXPECT_TRUE(row.dead.empty()) << "a score level carries " << row.dead.front();
        pictures.insert(row.picture);
        for (const GearType gear : row.gears) seasonsOf[gear].insert(row.season);
        scoreMissions += row.score ? 1 : 0;
    }
    EXPECT_GE(pictures.size(), 110u) << "distinct obstacle pictures";
    EXPECT_GE(scoreMissions, 24) << "score missions";
    for (int kind = static_cast<int>(GearType::Bubble); kind <= static_cast<int>(GearType::BoxChineseDoll1); ++kind)
        EXPECT_GE(seasonsOf[static_cast<GearType>(kind)].size(), 3u) << "seasons with gear kind " << kind;
}

// A small rocket level: a collect mission for rockets, spawned with the row's chance.
std::string RocketLevel(int rowChance, bool spawnRocket, float levelChance, int missionCount = 0,
                        const std::string& jewelRow = "")
{
    return R"({"SeasonNumber":1,"LevelNumber":7,"RowCount":8,"ColumnCount":8,
      "ExistBlockDataList":[],"ExistGearDataList":[],"ExistBubbleDataList":[],
      "WaveCountSpecifiedShapeSpawnData":[],
      "FailedCountSpecifiedShapeSpawnData":[{"Count":0,"IsRandomOrder":false,"Difficulty":2,
        "ShapeList":[{"ShapeId":1,"Probability":1,"IsRandomColor":true,"Color":0}]}],
      "Achievement":{"AchievementType":1,"Count":)" +
           std::to_string(missionCount) + R"(,"CollectDatas":[)" + jewelRow +
           R"({"BlockType":3,"BlockColor":0,"GearType":11,"Count":4,"Chance":)" + std::to_string(rowChance) +
           R"(}]},
      "CustomTargetPriorityTypes":[],"IsSpawnRocket":)" +
           (spawnRocket ? "true" : "false") + R"(,"RocketSpawnChance":)" + std::to_string(levelChance) + "}";
}

const CollectData& RocketRow(const LevelData& level)
{
    for (const auto& c : *level.Achievement->CollectDatas)
        if (c.GearType == GearType::Rocket) return c;
    throw std::runtime_error("no rocket row");
}

TEST(EditorRoundTrip, TheRocketRowKeepsItsChanceAndTheRocketPanelShowsIt)
{
    Editor editor;
    const auto level = *LevelData::FromJson(RocketLevel(15, true, 15.0f));
    PutInEditor(editor, level, RocketLevel(15, true, 15.0f));
    Open(editor, level);
    EXPECT_EQ(editor.UI().collectAchieveUIs[0].tmpInputFieldSpawnChance.text, "15");
    EXPECT_TRUE(editor.UI().collectAchieveUIs[0].tmpInputFieldSpawnChance.shown);
    EXPECT_EQ(editor.UI().rocketSpawnDataSetter.tmpMissionRocketChance.text, "15");

    // The row's chance field edits it, as a jewel row's does.
    editor.Run(Steps({Type("collectAchieveUIs[0].tmpInputFieldSpawnChance", "30"), Press("buttonSaveAsset")}));
    if (editor.lines.back().contains("question")) editor.Run(R"([{"do":"confirm"}])");
    EXPECT_EQ(RocketRow(editor.Level()).Chance, 30);
    EXPECT_EQ(editor.UI().rocketSpawnDataSetter.tmpMissionRocketChance.text, "30");
}

TEST(EditorRoundTrip, RocketChanceRules)
{
    const std::string jewel = R"({"BlockType":2,"BlockColor":1,"GearType":0,"Count":5,"Chance":1},)";
    struct Case {
        const char* name;
        std::string json;
        std::string typedChance; // empty: as loaded
        int wantChance;          // the row's chance after the save; -1: refused
        std::string wantLog;
    };
    const std::vector<Case> cases{
        // Saved by an earlier build: chance 0 with rockets on takes the level's chance, with a line.
        {"mended", RocketLevel(0, true, 15.0f), "", 15,
         "로켓 모으기 행의 생성확률이 0이어서 레벨의 로켓 생성확률을 가져왔습니다."},
        // Chance 0 with no rocket placed: the level check refuses the save.
        {"a typed 0 without rockets", RocketLevel(15, true, 15.0f), "0", -1,
         "Season1_Level7: 오류, 모으기 1번째 행: 로켓을 모아야 하지만 로켓 생성확률이 0이고 배치된 로켓이 없습니다: "
         "생성확률을 0보다 크게 하거나 로켓을 배치하세요 [rocket-no-source]"},
        {"not a number", RocketLevel(15, true, 15.0f), "x", -1, "유효한 모으기 블럭 생성확률 값이 아닙니다."},
        // Mission chance 60 (jewels) + rocket row 50 > 100.
        {"sum above 100", RocketLevel(15, false, 0.0f, 60, jewel), "50", -1,
         "로켓 모으기 행의 생성확률과 모으기 미션의 생성확률의 합은 100이 넘지 않아야합니다."},
        {"sum of 100", RocketLevel(15, false, 0.0f, 60, jewel), "40", 40, ""},
    };
    for (const auto& c : cases) {
        Editor editor;
        const auto level = *LevelData::FromJson(c.json);
        PutInEditor(editor, level, c.json);
        Open(editor, level);
        const size_t row = c.json.find("\"GearType\":0,\"Count\":5") != std::string::npos ? 1 : 0;
        if (!c.typedChance.empty())
            editor.Run(Steps(
                {Type("collectAchieveUIs[" + std::to_string(row) + "].tmpInputFieldSpawnChance", c.typedChance)}));
        std::vector<nlohmann::json> opened = editor.lines;
        editor.Run(Steps({Press("buttonSaveAsset")}));
        if (editor.lines.back().contains("question")) editor.Run(R"([{"do":"confirm"}])");
        if (c.wantChance < 0) {
            EXPECT_TRUE(editor.Logged(c.wantLog)) << c.name << ": " << editor.LastLog();
            EXPECT_TRUE(editor.UI().logLines.back().IsError) << c.name;
        } else {
            EXPECT_EQ(RocketRow(editor.Level()).Chance, c.wantChance) << c.name << ": " << editor.LastLog();
            const auto saved = LevelData::FromJson(ReadText(editor.LevelFile("Debug", 1, 7)));
            ASSERT_TRUE(saved) << c.name;
            EXPECT_EQ(RocketRow(*saved).Chance, c.wantChance) << c.name;
        }
        if (!c.wantLog.empty() && c.wantChance >= 0) {
            bool logged = false;
            for (const auto& line : editor.session->UI().logLines) logged = logged || line.Text == c.wantLog;
            EXPECT_TRUE(logged) << c.name;
        }
    }
}

TEST(EditorRoundTrip, TheBlockSetPanelShowsTheLevelsSetsAndAddsOneOnAPress)
{
    Editor editor;
    auto shown = [&editor] {
        int n = 0;
        for (const auto& slot : editor.UI().levelBlockSetSlotList) n += slot.panel.shown;
        return n;
    };
    EXPECT_EQ(shown(), 1); // a new level: one set
    auto steps = ValidLevel(2);
    steps.push_back(Press("buttonAddLevelBlockSet"));
    steps.push_back(Press("buttonSaveAsset"));
    editor.Run(Steps(steps));
    ASSERT_TRUE(editor.Level().FailedCountSpecifiedShapeSpawnData);
    EXPECT_EQ(editor.Level().FailedCountSpecifiedShapeSpawnData->size(), 2u);
    EXPECT_EQ(shown(), 2);
}

} // namespace
