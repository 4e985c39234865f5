// Every shipped level opened in the editor and saved without a change comes
// back as it was, and the rocket row's chance is the one stored value.
#include <fstream>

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

TEST(EditorRoundTrip, EveryShippedLevelOpensAndSavesUnchanged)
{
    const auto levels = ShippedLevels();
    ASSERT_EQ(levels.size(), 120u);
    Editor editor;
    int equal = 0;
    for (const auto& shipped : levels) {
        const auto original = LevelData::FromJson(shipped.Json);
        ASSERT_TRUE(original) << shipped.Name;
        const fs::path file = PutInEditor(editor, *original, shipped.Json);
        Open(editor, *original);
        ASSERT_EQ(editor.LastLog(), "레벨 데이터 불러오기 성공") << shipped.Name;

        // Saving unchanged: the panels' data equals the file, so there is nothing to write.
        editor.Run(Steps({Press("buttonSaveAsset")}));
        const bool same = LevelData::IsCompare(editor.Level(), *original);
        EXPECT_TRUE(same) << shipped.Name;
        EXPECT_EQ(editor.LastLog(), "레벨 저장 성공 !") << shipped.Name;

        // Saved again where no file is: what the editor writes is the shipped level.
        fs::remove(file);
        editor.Run(Steps({Press("buttonSaveAsset")}));
        ASSERT_TRUE(fs::exists(file)) << shipped.Name << ": " << editor.LastLog();
        const bool sameJson = Normal(ReadText(file)) == Normal(shipped.Json);
        EXPECT_TRUE(sameJson) << shipped.Name << "\n" << ReadText(file);
        equal += same && sameJson;
    }
    EXPECT_EQ(equal, 120);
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
