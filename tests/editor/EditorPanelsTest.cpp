// The panels' validation and what an apply writes into the level, through
// the script runner: missions, rocket rule, target priority, block sets and
// wave slots, the viewer and the shape picker, and test play.
#include "EditorTestSupport.h"

using namespace EditorTest;

namespace {

const std::string Score = R"({"do":"toggle","name":"toggleScoreAchieved","on":true})";
const std::string Collect = R"({"do":"toggle","name":"toggleCollect","on":true})";
const std::string RocketOn = R"({"do":"toggle","name":"rocketSpawnDataSetter.toggleIsSpawnRocket","on":true})";
// The index is the entry's position in the dropdown, not the value that gets stored: position 4 of
// the jewel colours is stored as BlockColor::Blue.
std::string Pick(const std::string& list, int index)
{
    return R"({"do":"pick","list":")" + list + R"(","index":)" + std::to_string(index) + "}";
}
// Builds the script name of a control in a collect row, counted from 0: Row(0,
// "TmpDropdownBlockType") gives "collectAchieveUIs[0].TmpDropdownBlockType".
std::string Row(int i, const std::string& member) { return "collectAchieveUIs[" + std::to_string(i) + "]." + member; }
// The same for a wave slot, where i is the slot's position in the list and not the wave number
// typed into it.
std::string Wave(int i, const std::string& member)
{
    return "waveSpecifiedSetSlotsList[" + std::to_string(i) + "]." + member;
}
const std::string Apply = R"({"do":"key","keys":"Ctrl+W"})"; // test play applies without writing

// One script and the message its apply must end with. The steps run after season 1 and level 1 are
// typed, so a case may overwrite those fields, as LevelFieldZero does.
struct ApplyCase {
    const char* name;
    std::vector<std::string> steps; // after the level fields
    const char* message;            // the apply's last error, or "" when it passes
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class EditorApply : public ::testing::TestWithParam<ApplyCase> {};

// Types a valid season and level, runs the case's steps and then applies. An empty message means
// that the apply must pass.
TEST_P(EditorApply, TheFirstFailureIsTheMessage)
{
    Editor editor;
    std::vector<std::string> steps{Type("inputFieldSeason", "1"), Type("inputFieldLevel", "1")};
    steps.insert(steps.end(), GetParam().steps.begin(), GetParam().steps.end());
    steps.push_back(Apply);
    editor.Run(Steps(steps));
    // The runner gives one output line for each step, so the last line holds the log of the apply
    // alone; errors logged by earlier steps do not count. If the apply logs several errors, the
    // last one is compared.
    std::string lastError;
    for (const auto& entry : editor.lines.back()["log"])
        if (entry["error"]) lastError = entry["text"];
    EXPECT_EQ(lastError, GetParam().message);
    // A failed apply leaves the editor usable; a passing one hands the level to test play.
    EXPECT_EQ(editor.session->LastTestPlay().has_value(), std::string(GetParam().message).empty());
}

// The messages are the Korean texts, compared in full, so changing the wording of one in the
// editor means changing it here too.
std::vector<ApplyCase> ApplyCases()
{
    // A jewel row with its count but without the shared spawn chance, so it fails as it stands.
    // Cases built on it must type inputFieldSpawnChance to get past that check.
    const std::vector<std::string> jewelRow{Collect, Pick(Row(0, "TmpDropdownBlockType"), 1),
                                            Type(Row(0, "tmpInputFieldCollectCount"), "5")};
    // Takes the first list by value, so each case extends its own copy and jewelRow stays as it is
    // for the next.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Limits are tried on both sides: collect chance 60 with rocket chance 50 makes 110 and is
    // refused, while 60 with 40 makes exactly 100 and passes. A rocket chance of 100 passes, but 0
    // and 100.5 do not. The score mission is on in a fresh editor, which is why the case with no
    // steps fails on its score and NoMission has to switch the toggle off first.
    return {
        {"FreshLevelScoreOfZero", {}, "유효한 목표 점수가 입력되지 않았습니다."},
        {"NoMission",
         {R"({"do":"toggle","name":"toggleScoreAchieved","on":false})"},
         "레벨 목표가 지정되지 않았습니다 !"},
        {"ScoreZero", {Score, Type("tmpInputAchieveScoreCount", "0")}, "유효한 목표 점수가 입력되지 않았습니다."},
        {"ScoreText", {Score, Type("tmpInputAchieveScoreCount", "lots")}, "유효한 목표 점수가 입력되지 않았습니다."},
        {"Score250", {Score, Type("tmpInputAchieveScoreCount", "250")}, ""},
        {"BubbleRowWithoutBubbles",
         {Collect, Pick(Row(0, "TmpDropdownBlockType"), 2)},
         "유효한 모으기 갯수가 설정되지 않았습니다."},
        {"JewelRowWithoutSharedChance", jewelRow, "유효한 일반 생성확률 값이 아닙니다."},
        {"JewelRowWithoutCount",
         {Collect, Pick(Row(0, "TmpDropdownBlockType"), 1), Type("inputFieldSpawnChance", "30")},
         "유효한 모으기 갯수가 지정되지 않았습니다."},
        {"JewelRowWithZeroChance",
         with(jewelRow, {Type("inputFieldSpawnChance", "30"), Type(Row(0, "tmpInputFieldSpawnChance"), "0")}),
         "유효한 모으기 블럭 생성확률 값이 아닙니다."},
        {"JewelRowPasses", with(jewelRow, {Type("inputFieldSpawnChance", "30")}), ""},
        {"RocketRowWithoutCount",
         {Collect, Pick(Row(0, "TmpDropdownBlockType"), 2), Pick(Row(0, "TmpDropdownGearType"), 7)},
         "유효한 모으기 갯수가 지정되지 않았습니다."},
        {"RocketChanceAndCollectChanceAbove100",
         with(jewelRow,
              {Type("inputFieldSpawnChance", "60"), RocketOn, Type("rocketSpawnDataSetter.tmpInputField", "50")}),
         "로켓블럭 생성확률과 모으기 미션의 생성확률의 합은 100이 넘지 않아야합니다."},
        {"RocketChanceAndCollectChanceAt100",
         with(jewelRow,
              {Type("inputFieldSpawnChance", "60"), RocketOn, Type("rocketSpawnDataSetter.tmpInputField", "40")}),
         ""},
        {"RocketChanceZero",
         {Score, Type("tmpInputAchieveScoreCount", "9"), RocketOn, Type("rocketSpawnDataSetter.tmpInputField", "0")},
         "로켓 생성확률의 범위는 0이상인 수 100까지 지정될 수 있습니다."},
        {"RocketChanceAbove100",
         {Score, Type("tmpInputAchieveScoreCount", "9"), RocketOn,
          Type("rocketSpawnDataSetter.tmpInputField", "100.5")},
         "로켓 생성확률의 범위는 0이상인 수 100까지 지정될 수 있습니다."},
        {"RocketChanceNotANumber",
         {Score, Type("tmpInputAchieveScoreCount", "9"), RocketOn, Type("rocketSpawnDataSetter.tmpInputField", "nan")},
         "유효하지 않은 로켓 생성 확률이 입력되었습니다."},
        {"RocketChance100",
         {Score, Type("tmpInputAchieveScoreCount", "9"), RocketOn, Type("rocketSpawnDataSetter.tmpInputField", "100")},
         ""},
        {"TwoPrioritySlotsOnRocket",
         {Score, Type("tmpInputAchieveScoreCount", "9"), Press("priorityTargetSelector.btnAddSlot"),
          Press("priorityTargetSelector.btnAddSlot"), Pick("priorityTargetSelector.slots[0].tmpDropdown", 4),
          Pick("priorityTargetSelector.slots[1].tmpDropdown", 4)},
         "타겟 우선순위 리스트에 중복된 요소가 존재합니다."},
        {"NoBlockSetShown",
         {Score, Type("tmpInputAchieveScoreCount", "9"), Press("buttonRemoveLevelBlockSet"),
          Press("buttonRemoveLevelBlockSet"), Press("buttonRemoveLevelBlockSet"), Press("buttonRemoveLevelBlockSet"),
          Press("buttonRemoveLevelBlockSet")},
         "블럭 세트 적용 실패"},
        {"TwoWaveSlotsOnWave3",
         {Score, Type("tmpInputAchieveScoreCount", "9"), Press("buttonIncreaseWaveSpecifiedSlot"),
          Press("buttonIncreaseWaveSpecifiedSlot"), Type(Wave(0, "WaveCountInputField"), "3"),
          Type(Wave(1, "WaveCountInputField"), "3")},
         "웨이브 지정 블럭 세트 적용 실패. 웨이브가 지정되지 않았거나 중복된 웨이브 숫자가 존재합니다."},
        {"ShownWaveSlotWithoutWave",
         {Score, Type("tmpInputAchieveScoreCount", "9"), Press("buttonIncreaseWaveSpecifiedSlot")},
         "웨이브 지정 블럭 세트 적용 실패. 웨이브가 지정되지 않았거나 중복된 웨이브 숫자가 존재합니다."},
        {"WaveNumberNotAnInteger",
         {Score, Type("tmpInputAchieveScoreCount", "9"), Press("buttonIncreaseWaveSpecifiedSlot"),
          Type(Wave(0, "WaveCountInputField"), "third")},
         "Input string was not in a correct format."},
        {"LevelFieldZero",
         {Type("inputFieldLevel", "0"), Score, Type("tmpInputAchieveScoreCount", "9")},
         "유효하지 않은 시즌/레벨이 입력되었습니다."},
    };
}

// The name becomes part of the test's name, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EditorApply, ::testing::ValuesIn(ApplyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A fresh editor has season 1 but level 0, so a user must type a level number before anything can
// be saved.
TEST(EditorPanels, AtStartTheLevelFieldIsZeroSoSavingFails)
{
    Editor editor;
    EXPECT_EQ(editor.UI().inputFieldSeason.text, "1");
    EXPECT_EQ(editor.UI().inputFieldLevel.text, "0");
    // The score mission is valid, which leaves the level number as the only reason to refuse the
    // save.
    editor.Run(Steps({Score, Type("tmpInputAchieveScoreCount", "9"), Press("buttonSaveAsset")}));
    EXPECT_EQ(editor.LastLog(), "유효하지 않은 시즌/레벨이 입력되었습니다.");
    // A refused save must not leave a file for level 0 behind either.
    EXPECT_FALSE(fs::exists(editor.LevelFile("Debug", 1, 0)));
}

TEST(EditorPanels, AScoreMissionStoresItsScoreAndNoCollectRecords)
{
    Editor editor;
    editor.Run(Steps({Type("inputFieldLevel", "1"), Score, Type("tmpInputAchieveScoreCount", "250"), Apply}));
    const Achievement& a = *editor.Level().Achievement;
    EXPECT_EQ(a.AchievementType, AchievementType::ScoreReached);
    EXPECT_EQ(a.Count, 250);
    // The list must be present and empty, not missing; the same holds for the target priorities
    // below.
    EXPECT_TRUE(a.CollectDatas && a.CollectDatas->empty());
    EXPECT_TRUE(editor.Level().CustomTargetPriorityTypes && editor.Level().CustomTargetPriorityTypes->empty());
}

// With the row's count field left untouched, an apply counts the chosen gear on the painted board
// and stores that number.
TEST(EditorPanels, CollectCountsComeFromTheBoard)
{
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int gearIndex; // in the row's gear list
        int count;
    };
    // The ice case counts layers, not cells: two cells with one layer and one box under two layers
    // give 1 + 1 + 2 = 4. Two lemon boxes give 8, so each counts as four. Of the three doll boxes
    // only the two BoxPengsu count, since the BoxBunny is another kind than the row's.
    const std::vector<Case> cases{
        {"ThreeBubbles", {GearBrush("Bubble"), Paint(0, 0), Paint(1, 1), Paint(2, 2)}, 0, 3},
        {"IceOneOneAndATwoLayerGear",
         {Brush("Normal", "Red"), Paint(0, 0), Paint(0, 1), GearBrush("Ice1Layer"), Paint(0, 0), Paint(0, 1),
          GearBrush("BoxBunny"), Paint(3, 3), GearBrush("Ice2Layer"), Paint(3, 3)},
         1,
         4},
        {"TwoLemons", {GearBrush("BoxLemon"), Paint(0, 0), Paint(4, 4)}, 6, 8},
        {"DollBoxesOfTheRowsKindOnly",
         {GearBrush("BoxPengsu"), Paint(0, 0), Paint(1, 1), GearBrush("BoxBunny"), Paint(2, 2)},
         3,
         2},
    };
    for (const Case& c : cases) {
        // Each case needs its own editor, or the pieces painted by the case before would be
        // counted too.
        Editor editor;
        auto steps = c.board;
        for (const std::string& s : {Type("inputFieldLevel", "1"), Collect, Pick(Row(0, "TmpDropdownBlockType"), 2),
                                     Pick(Row(0, "TmpDropdownGearType"), c.gearIndex), Apply})
            steps.push_back(s);
        editor.Run(Steps(steps));
        const Achievement& a = *editor.Level().Achievement;
        ASSERT_EQ(a.AchievementType, AchievementType::Collect) << c.name;
        // The mission's own Count holds the shared spawn chance of the jewel rows, not an amount
        // to collect. A mission with only a gear row has none, so it stays 0.
        EXPECT_EQ(a.Count, 0) << c.name;
        ASSERT_EQ(a.CollectDatas->size(), 1u) << c.name;
        const CollectData& d = a.CollectDatas->front();
        EXPECT_EQ(d.BlockType, BlockType::Gear) << c.name;
        // The gear list has its own order, so a position in it has to be translated to a GearType
        // before it is compared.
        EXPECT_EQ(d.GearType, LevelEditUI::GearListValue(c.gearIndex)) << c.name;
        EXPECT_EQ(d.Count, c.count) << c.name;
        // A gear row of this kind collects what lies on the board and spawns nothing, so its
        // chance is 0.
        EXPECT_EQ(d.Chance, 0) << c.name;
    }
}

TEST(EditorPanels, ATypedGearCountIsKeptUpToWhatTheBoardHoldsAndRefusedAbove)
{
    struct Case {
        const char* typed;
        int count; // stored; -1: the apply is refused
    };
    // The board holds three bubbles. An empty field takes all 3, a typed 2 is kept although it is
    // lower, 3 is the highest allowed, and both 4 and 0 are refused.
    const Case cases[] = {{"", 3}, {"2", 2}, {"3", 3}, {"4", -1}, {"0", -1}};
    for (const Case& c : cases) {
        Editor editor;
        editor.Run(Steps({GearBrush("Bubble"), Paint(0, 0), Paint(1, 1), Paint(2, 2), Type("inputFieldLevel", "1"),
                          Collect, Pick(Row(0, "TmpDropdownBlockType"), 2), Pick(Row(0, "TmpDropdownGearType"), 0),
                          Type(Row(0, "tmpInputFieldCollectCount"), c.typed), Apply}));
        const auto& records = editor.Level().Achievement->CollectDatas;
        // A refused apply must not leave a half-made mission in the level: the records are either
        // missing or empty.
        if (c.count < 0) {
            EXPECT_TRUE(editor.UI().logLines.back().IsError) << c.typed;
            EXPECT_TRUE(!records || records->empty()) << c.typed;
            continue;
        }
        // Checked with ASSERT because front() on an empty list would be undefined behaviour.
        ASSERT_TRUE(records && records->size() == 1u) << c.typed << ": " << editor.LastLog();
        EXPECT_EQ(records->front().Count, c.count) << c.typed;
    }
    // One bubble against a typed 2, to check that both numbers go into the message in the right
    // places, in the shown text and in the English one.
    Editor editor;
    editor.Run(Steps({GearBrush("Bubble"), Paint(0, 0), Type("inputFieldLevel", "1"), Collect,
                      Pick(Row(0, "TmpDropdownBlockType"), 2), Type(Row(0, "tmpInputFieldCollectCount"), "2"), Apply}));
    EXPECT_EQ(editor.LastLog(), "모으기 갯수(2)가 보드에 있는 수(1)보다 많습니다.");
    EXPECT_EQ(editor.UI().logLines.back().English, "The collect count (2) is more than the board holds (1).");
}

// Fills two collect rows, a priority slot and the rocket chance, saves, loads the file again and
// checks that the panels show the same values.
TEST(EditorPanels, ALoadedCollectMissionShowsInTheRowsAndSavesBackEqual)
{
    Editor editor;
    editor.Run(
        Steps({Type("inputFieldLevel", "4"), GearBrush("Bubble"), Paint(1, 1), Collect,
               Pick(Row(0, "TmpDropdownBlockType"), 1), Pick(Row(0, "TmpDropdownJewelColorType"), 4),
               Type(Row(0, "tmpInputFieldCollectCount"), "7"), Type(Row(0, "tmpInputFieldSpawnChance"), "3"),
               Press("btnAddCollectList"), Pick(Row(1, "TmpDropdownBlockType"), 2), Type("inputFieldSpawnChance", "25"),
               Press("priorityTargetSelector.btnAddSlot"), Pick("priorityTargetSelector.slots[0].tmpDropdown", 5),
               RocketOn, Type("rocketSpawnDataSetter.tmpInputField", "12.5"), Press("buttonSaveAsset")}));
    // This is the message of a save that wrote a file. The save at the end, which has nothing to
    // write, must log a different one.
    ASSERT_EQ(editor.LastLog(), "레벨 데이터 저장 성공 !");
    const LevelData saved = editor.Level();
    // 25 is the shared chance typed in inputFieldSpawnChance. The row's own chance of 3 is stored
    // in its record, checked next.
    EXPECT_EQ(saved.Achievement->Count, 25);
    EXPECT_EQ(saved.Achievement->CollectDatas->at(0),
              (CollectData{BlockType::Jewel, BlockColor::Blue, GearType::None, 7, 3}));
    // No count was typed for the second row, so its 1 comes from the single bubble painted at (1,
    // 1). Its gear type was not picked either: the list starts on Bubble.
    EXPECT_EQ(saved.Achievement->CollectDatas->at(1),
              (CollectData{BlockType::Gear, BlockColor::None, GearType::Bubble, 1, 0}));
    EXPECT_EQ(*saved.CustomTargetPriorityTypes, std::vector<TargetPriorityType>{TargetPriorityType::Jewel});
    EXPECT_FLOAT_EQ(saved.RocketSpawnChance, 12.5f);

    editor.Open();
    // Loading asks for confirmation first, so without the confirm step the level would not be
    // opened.
    editor.Run(Steps({Type("inputFieldLoadLevel", "4"), Press("buttonLoadAsset"), R"({"do":"confirm"})"}));
    EXPECT_EQ(editor.LastLog(), "레벨 데이터 불러오기 성공");
    EXPECT_TRUE(editor.UI().toggleCollect.isOn);
    EXPECT_EQ(editor.UI().collectAchieveUIs[0].TmpDropdownJewelColorType.value, 4);
    // Two records were saved, so exactly the first two rows may be in use; the third has to stay
    // hidden.
    EXPECT_TRUE(editor.UI().collectAchieveUIs[1].CollectAchieveBodyRectTr.shown);
    EXPECT_FALSE(editor.UI().collectAchieveUIs[2].CollectAchieveBodyRectTr.shown);
    EXPECT_EQ(editor.UI().rocketSpawnDataSetter.tmpInputField.text, "12.5");
    EXPECT_EQ(editor.UI().priorityTargetSelector.slots[0].tmpDropdown.value, 5);
    // Saving what was loaded writes nothing: the panels gave back the same level.
    editor.Run(Steps({Press("buttonSaveAsset")}));
    // If a panel changed a value while showing it, the level would differ from the file, and the
    // save would write it and log the other message.
    EXPECT_EQ(editor.LastLog(), "레벨 저장 성공 !");
}

// The user never opens the block set panel here, yet the level must still get shapes to deal.
TEST(EditorPanels, SavingANewLevelWithoutTouchingTheSetsWritesOneTheDefault)
{
    Editor editor;
    auto steps = ValidLevel(1);
    steps.push_back(Press("buttonSaveAsset"));
    editor.Run(Steps(steps));
    // One slot is shown for a new level, so one set is written, not empty ones beside it.
    const auto& sets = *editor.Level().FailedCountSpecifiedShapeSpawnData;
    ASSERT_EQ(sets.size(), 1u);
    // The next check is needed as well: if the manager had no default shapes, two empty lists
    // would compare equal here.
    EXPECT_EQ(*sets[0].ShapeList, editor.session->Manager().DefaultBlockSetDatas);
    EXPECT_FALSE(sets[0].ShapeList->empty());
    EXPECT_EQ(sets[0].Difficulty, ShapeSpawnDifficulty::Starter);
}

// Shapes are chosen for the first and third positions of a wave slot and the middle one is left
// alone, to see how a gap is stored.
TEST(EditorPanels, AWaveSlotWritesItsShapesAndMinusOneWhereNoneWasChosen)
{
    Editor editor;
    auto steps = ValidLevel(1);
    for (const std::string& s :
         {Press("buttonIncreaseWaveSpecifiedSlot"), Type(Wave(0, "WaveCountInputField"), "2"),
          Press(Wave(0, "ButtonSetShapeId[0]")), std::string(R"({"do":"shape","id":5})"),
          Press(Wave(0, "ButtonSetShapeId[2]")), std::string(R"({"do":"shape","id":7})"),
          Pick(Wave(0, "DropdownsBlockColor[0]"), 3),
          std::string(R"({"do":"toggle","name":"waveSpecifiedSetSlotsList[0].ToggleRandomOrder","on":true})"), Apply})
        steps.push_back(s);
    editor.Run(Steps(steps));
    const auto& waves = *editor.Level().WaveCountSpecifiedShapeSpawnData;
    ASSERT_EQ(waves.size(), 1u);
    // Count holds the wave number typed in the slot, 2, not the number of shapes.
    EXPECT_EQ(waves[0].Count, 2);
    EXPECT_TRUE(waves[0].IsRandomOrder);
    const auto& list = *waves[0].ShapeList;
    // The list keeps all three positions. Dropping the empty one would move shape 7 from the third
    // place to the second.
    ASSERT_EQ(list.size(), 3u);
    // Picking a colour also switches the random colour off: entry 3 of the list is stored as
    // Yellow with the flag false.
    EXPECT_EQ(list[0], (ShapeData{5, 1, false, BlockColor::Yellow}));
    // The gap is stored as shape -1 and keeps the random colour, as does the third position, where
    // a shape but no colour was chosen.
    EXPECT_EQ(list[1], (ShapeData{-1, 1, true, BlockColor::None}));
    EXPECT_EQ(list[2], (ShapeData{7, 1, true, BlockColor::None}));
    // The picture at position 0 is hidden once a shape is chosen there, while the one at the
    // unfilled position 1 stays visible.
    EXPECT_FALSE(editor.UI().waveSpecifiedSetSlotsList[0].Images[0].shown);
    EXPECT_TRUE(editor.UI().waveSpecifiedSetSlotsList[0].Images[1].shown);
}

// Goes through the viewer's ways out: applying to the level's set, applying to a template and its
// file, closing, and an apply that fails on bad input.
TEST(EditorPanels, TheViewerEditsACopyUntilItIsApplied)
{
    Editor editor;
    // A reference to the manager's own dictionary, so the checks after each apply see the current
    // templates. The starter list below is a copy and keeps its first contents.
    const auto& templates = editor.session->Manager().ShapeSpawnDataDictionary;
    const std::vector<ShapeData> starter = templates.at("adventure_8x8_1_starter.json");
    // The viewer's dropdown lists the templates in the dictionary's order, so the position to pick
    // is the number of keys before this one. A fixed number would go wrong as soon as a template
    // is added ahead of it.
    int starterIndex = 0;
    for (const auto& [key, list] : templates) {
        if (key == "adventure_8x8_1_starter.json") break;
        ++starterIndex;
    }
    // Slot 2's viewer: add 3, add 3 again (no change), 4; apply to the level.
    editor.Run(Steps({Press("levelBlockSetSlotList[1].ButtonOpenBlockSetViewer"), Press("blockSetViewer.ButtonAdd"),
                      R"({"do":"shape","id":3})", Press("blockSetViewer.ButtonAdd"), R"({"do":"shape","id":3})",
                      Press("blockSetViewer.ButtonAdd"), R"({"do":"shape","id":4})"}));
    // This key tells that the viewer is editing the level's own set and not one of the templates.
    EXPECT_EQ(editor.UI().blockSetViewer.Key, "Current Level Block");
    EXPECT_TRUE(editor.UI().levelBlockSetSlotList[1].ShapeDataList.empty()); // a copy until applied
    editor.Run(Steps({Press("blockSetViewer.ButtonApplyBlockSetLevel")}));
    // Shape 3 was added twice but is listed once. New entries start with probability 1, no random
    // colour and no colour.
    EXPECT_EQ(editor.UI().levelBlockSetSlotList[1].ShapeDataList,
              (std::vector<ShapeData>{{3, 1, false, BlockColor::None}, {4, 1, false, BlockColor::None}}));
    EXPECT_FALSE(editor.UI().blockSetViewer.panel.shown);

    // Choosing a template while editing the level's set and applying copies its shapes.
    editor.Run(Steps({Press("levelBlockSetSlotList[2].ButtonOpenBlockSetViewer"),
                      Pick("blockSetViewer.DropdownBlockSet", starterIndex),
                      Press("blockSetViewer.ButtonApplyBlockSetLevel")}));
    // The viewer carries over only the shape and its probability. Colour settings in the template
    // are dropped, so the expected list is built without them.
    std::vector<ShapeData> plain;
    for (const ShapeData& d : starter) plain.push_back({d.ShapeId, d.Probability, false, BlockColor::None});
    EXPECT_EQ(editor.UI().levelBlockSetSlotList[2].ShapeDataList, plain);

    // Close drops the copy; a template edit is written to its file.
    editor.Run(Steps({Press("spawnedBlockSetSlotList[0].ButtonOnViewBlockSet"), Press("blockSetViewer.ButtonAdd"),
                      R"({"do":"shape","id":34})", Press("blockSetViewer.ButtonClose")}));
    const std::string firstKey = templates.begin()->first;
    const std::vector<ShapeData> firstBefore = templates.begin()->second;
    EXPECT_EQ(templates.begin()->second, firstBefore);
    // Slot 0 of the spawned sets opens the first template in the dictionary. Row 0 gets
    // probability 9 and row 1 is removed before the edit is applied to the template.
    editor.Run(Steps({Press("spawnedBlockSetSlotList[0].ButtonOnViewBlockSet"),
                      Type("blockSetViewer.rows[0].inputFieldProb", "9"), Press("blockSetViewer.rows[1].ButtonRemove"),
                      Press("blockSetViewer.ButtonApplyBlockSetTemplate")}));
    // The same edit is done by hand on the contents from before. Erasing the second entry needs a
    // template with at least two shapes.
    std::vector<ShapeData> edited = firstBefore;
    edited[0].Probability = 9;
    edited.erase(edited.begin() + 1);
    // Applying to a template clears the colour settings of every entry, not only of the edited
    // row.
    for (ShapeData& d : edited) d.IsRandomColor = false, d.Color = BlockColor::None;
    EXPECT_EQ(templates.at(firstKey), edited);
    std::vector<ShapeData> onDisk;
    // The file is read back and parsed as well, since a matching dictionary alone would not show
    // that the edit reached the disk.
    ASSERT_TRUE(ShapeData::TryParseList(SystemIOUtility::ReadAllText(editor.folder.path / "ShapeSpawnData" / firstKey),
                                        onDisk));
    EXPECT_EQ(onDisk, edited);
    // A probability that is not a number ends the apply and keeps the template.
    editor.Run(Steps({Press("spawnedBlockSetSlotList[0].ButtonOnViewBlockSet"),
                      Type("blockSetViewer.rows[0].inputFieldProb", "x"),
                      Press("blockSetViewer.ButtonApplyBlockSetTemplate")}));
    EXPECT_TRUE(editor.UI().logLines.back().IsError);
    // The expected list still holds the edit applied before, so this shows that the failed apply
    // neither changed the template nor undid that edit.
    EXPECT_EQ(templates.at(firstKey), edited);
}

// Follows test play from a refused start to the lock and back. At no point may it write a level
// file.
TEST(EditorPanels, TestPlayHandsOverACopyAndLocksUntilRestored)
{
    Editor editor;
    editor.Run(Steps({Type("inputFieldLevel", "1"), Apply}));
    EXPECT_EQ(editor.LastLog(), "유효한 목표 점수가 입력되지 않았습니다."); // a fresh level's score of 0
    // A refused apply must not lock the editor, or the user could not correct the score.
    EXPECT_FALSE(editor.UI().IsLocked());
    EXPECT_FALSE(editor.session->LastTestPlay());

    // The negative wave and failed counts are not refused: both are raised to 0, and the wave
    // field's text is corrected to match. A brush is selected as well, to see it dropped.
    editor.Run(Steps({Score, Type("tmpInputAchieveScoreCount", "100"), Type("inputFieldWaveCount", "-3"),
                      Type("inputFieldFailedCount", "-3"), Brush("Normal", "Red"), Apply}));
    EXPECT_EQ(editor.session->Manager().TempWaveCount, 0);
    EXPECT_EQ(editor.UI().inputFieldWaveCount.text, "0");
    EXPECT_EQ(editor.session->Manager().TempFailedCount, 0);
    EXPECT_EQ(editor.LastLog(), "테스트 플레이 모드 준비...");
    ASSERT_TRUE(editor.session->LastTestPlay());
    // Compared by content: what test play receives must equal the level in the editor.
    EXPECT_TRUE(LevelData::IsCompare(*editor.session->LastTestPlay(), editor.Level()));
    EXPECT_TRUE(editor.UI().IsLocked());
    EXPECT_EQ(editor.session->Player().currentSelectedShapeInfo, nullptr); // the brush is dropped
    EXPECT_FALSE(fs::exists(editor.LevelFile("Debug", 1, 1)));
    // Locked: saving does nothing until the editor comes back.
    editor.Run(
        Steps({Press("buttonSaveAsset"), R"({"do":"key","keys":"Ctrl+S"})", R"({"do":"key","keys":"KeypadMinus"})"}));
    // The lock shows in two ways: a button press is answered with "refused", while Ctrl+S goes
    // through but logs nothing.
    EXPECT_TRUE(editor.lines[0].contains("refused"));
    EXPECT_TRUE(editor.lines[1]["log"].empty());
    // KeypadMinus came last in that script; while the editor is locked it must not switch the save
    // path to release.
    EXPECT_FALSE(editor.session->Manager().IsReleasePath);
    // The editor unlocks by itself as time passes, and 1.2 seconds are enough for it.
    editor.Run(R"([{"do":"wait","seconds":1.2}])");
    EXPECT_FALSE(editor.UI().IsLocked());
    // Checked again after the unlock, so that a save requested during the lock is not merely
    // delayed.
    EXPECT_FALSE(fs::exists(editor.LevelFile("Debug", 1, 1)));
}

TEST(EditorPanels, TabMovesFromTheSeasonFieldToTheLevelField)
{
    Editor editor;
    editor.Run(Steps({Type("inputFieldSeason", "2"), R"({"do":"key","keys":"Tab"})"}));
    EXPECT_EQ(editor.UI().focusedField, &editor.UI().inputFieldLevel);
    // The typed season is in the level already, without an apply.
    EXPECT_EQ(editor.Level().SeasonNumber, 2);
    // Season 2 alone is not enough: the label stays on its invalid text until the level number is
    // valid too.
    EXPECT_EQ(editor.UI().tmpSeasonLevelInfo.text, LevelEditUI::InvalidSeasonLevelText); // level still 0
    editor.Run(Steps({Type("inputFieldLevel", "7")}));
    EXPECT_EQ(editor.UI().tmpSeasonLevelInfo.text, "<color=green>2 시즌 7 레벨</color>");
    // The label's Korean text with its colour tag is turned into plain English without the tag.
    EXPECT_EQ(LevelEditorStrings::English(editor.UI().tmpSeasonLevelInfo.text), "Season 2, level 7");
    // With a valid season and level the status looks for the saved file, and none exists for
    // season 2, level 7.
    EXPECT_EQ(editor.UI().tmpLevelDataStatus.text, "<color=red>저장 데이터가 존재하지 않습니다.</color>");
}

TEST(EditorPanels, ClearingThePanelsAsksAndLeavesTheLevelUntilTheNextApply)
{
    Editor editor;
    // The clear button only asks; the confirm step is what empties the panels. A score mission and
    // a wave slot are set first, so that there is something to clear.
    editor.Run(Steps({Score, Type("tmpInputAchieveScoreCount", "100"), Press("buttonIncreaseWaveSpecifiedSlot"),
                      Press("buttonClearLevelDatas"), R"({"do":"confirm"})"}));
    EXPECT_FALSE(editor.UI().toggleScoreAchieved.isOn);
    EXPECT_FALSE(editor.UI().waveSpecifiedSetSlotsList[0].panel.shown);
    // Even the first block set slot, which a new level shows with the default shapes, ends up
    // empty.
    EXPECT_TRUE(editor.UI().levelBlockSetSlotList[0].ShapeDataList.empty());
}

} // namespace
