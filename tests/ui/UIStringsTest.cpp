#include <gtest/gtest.h>

#include <memory>

#include "Frameworks/Localization/LocalizationManager.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Platform/Resources.h"
#include "UI/UIStrings.h"

using DrennGames::FrameWork::LocalizationManager;
using DrennGames::UI::UIStrings;

// Without a manager (a lone panel, a tool) the shipped table's English
// column answers; with one, the player's language does.
TEST(UIStringsTest, EnglishTableWithoutAManagerThenThePlayersLanguage)
{
    Platform::Engine engine;
    engine.SetResources(std::make_unique<Platform::FileResourceStore>(std::string(PLORRIX_SOURCE_DIR) + "/assets"));
    EXPECT_EQ(UIStrings::Get("combo_prefix"), "COMBO ");
    EXPECT_EQ(UIStrings::Get("no_such_tag"), "no_such_tag: Unknown");
    EXPECT_EQ(UIStrings::Get(""), "");
    EXPECT_EQ(UIStrings::Format("level_caption", "7"), "Level 7");
    EXPECT_EQ(UIStrings::Format("season_time_left", "3", "14"), "3d 14h left");
    EXPECT_EQ(UIStrings::LanguageIndex(), 2);

    engine.Preferences().SetInt("LanguageCode", 1);
    LocalizationManager::Create(engine);
    EXPECT_EQ(UIStrings::LanguageIndex(), 1);
    EXPECT_EQ(UIStrings::Format("level_caption", "3"), "レベル3");
    EXPECT_EQ(UIStrings::Get("no_such_tag"), "no_such_tag: Unknown");
}
