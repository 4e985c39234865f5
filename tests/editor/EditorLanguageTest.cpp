// The editor's messages in the language chosen for it: the log line, the
// status texts (their colour kept) and a finding of the level check, in
// English or in Korean; each log entry keeps its English either way.
#include "EditorTestSupport.h"

using namespace EditorTest;

namespace {

struct LanguageScope {
    explicit LanguageScope(LevelEditorStrings::Language language) { LevelEditorStrings::SetLanguage(language); }
    ~LanguageScope() { LevelEditorStrings::SetLanguage(LevelEditorStrings::Language::Korean); }
};

TEST(EditorLanguage, MessagesFollowTheChosenLanguage)
{
    struct Case {
        LevelEditorStrings::Language language;
        const char* invalidLevel; // the log line of a save with level 0
        const char* status;       // the file status for it
        const char* deadWeight;   // the start of the check's warning for a box on a score level
    };
    const Case cases[] = {
        {LevelEditorStrings::Language::Korean, "유효하지 않은 시즌/레벨이 입력되었습니다.",
         "<color=red>유효하지 않은 시즌/레벨이 입력되었습니다.</color>", "Season1_Level4: 경고: 배치된 기어는"},
        {LevelEditorStrings::Language::English, "Invalid season/level entered.",
         "<color=red>Invalid season/level entered.</color>", "Season1_Level4: warning: gears placed"},
    };
    for (const auto& c : cases) {
        LanguageScope scope(c.language);
        Editor editor;
        editor.Run(Steps({Press("buttonSaveAsset")}));
        EXPECT_EQ(editor.LastLog(), c.invalidLevel);
        EXPECT_EQ(editor.UI().logLines.back().English, "Invalid season/level entered.");
        EXPECT_EQ(editor.UI().tmpLevelDataStatus.text, c.status);

        auto steps = ValidLevel(4);
        steps.push_back(GearBrush("BoxBunny"));
        steps.push_back(Paint(2, 2));
        steps.push_back(Press("buttonSaveAsset"));
        editor.Run(Steps(steps));
        bool warned = false;
        for (const auto& line : editor.UI().logLines)
            if (line.Text.starts_with(c.deadWeight)) {
                warned = true;
                EXPECT_FALSE(line.IsError);
                EXPECT_TRUE(line.English.starts_with("Season1_Level4: warning: gears placed")) << line.English;
            }
        EXPECT_TRUE(warned);
        EXPECT_TRUE(fs::exists(editor.LevelFile("Debug", 1, 4))); // a warning saves
    }
}

} // namespace
