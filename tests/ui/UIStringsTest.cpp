#include <gtest/gtest.h>

#include "UI/UIStrings.h"

using DrennGames::UI::UIStrings;

TEST(UIStringsTest, EnglishUntilAProviderAnswersAndUnknownTagsShow)
{
    EXPECT_EQ(UIStrings::Get("combo_prefix"), "COMBO ");
    EXPECT_EQ(UIStrings::Get("no_such_tag"), "no_such_tag: Unknown");
    EXPECT_EQ(UIStrings::Get(""), "");
    EXPECT_EQ(UIStrings::Format("level_caption", "7"), "Level 7");
    EXPECT_EQ(UIStrings::LanguageIndex(), 2);

    UIStrings::SetProvider([](const std::string& tag) -> std::optional<std::string> {
        if (tag == "level_caption") return std::string("レベル {0} / {0}");
        return std::nullopt;
    });
    EXPECT_EQ(UIStrings::Format("level_caption", "3"), "レベル 3 / 3");
    EXPECT_EQ(UIStrings::Get("combo_prefix"), "COMBO "); // not in that table: the English text
    UIStrings::SetProvider({});
    EXPECT_EQ(UIStrings::Get("level_caption"), "Level {0}");
}
