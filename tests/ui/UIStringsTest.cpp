/*
 * Checks the UI text lookup against the strings table shipped under assets. The first test goes
 * through a running engine: it reads tags before a LocalizationManager exists, then creates one
 * and reads again. The second skips the engine, parses the table itself and compares its language
 * columns season by season.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Localization/LocalizationManager.h"
#include "Localization/StringTable.h"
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
    // An unknown tag comes back with ": Unknown" appended, while an empty tag gives an empty
    // string.
    EXPECT_EQ(UIStrings::Get("no_such_tag"), "no_such_tag: Unknown");
    EXPECT_EQ(UIStrings::Get(""), "");
    EXPECT_EQ(UIStrings::Format("level_caption", "7"), "Level 7");
    // Arguments fill the text in order, so "3" and "14" give "3d 14h left".
    EXPECT_EQ(UIStrings::Format("season_time_left", "3", "14"), "3d 14h left");
    EXPECT_EQ(UIStrings::LanguageIndex(), 2);

    // The language is stored before the manager is created, and the index is then expected to move
    // from 2 to 1.
    engine.Preferences().SetInt("LanguageCode", 1);
    LocalizationManager::Create(engine);
    EXPECT_EQ(UIStrings::LanguageIndex(), 1);
    EXPECT_EQ(UIStrings::Format("level_caption", "3"), "レベル3");
    EXPECT_EQ(UIStrings::Get("no_such_tag"), "no_such_tag: Unknown");
}

// The journey panel and gallery name every season and describe its picture;
// a season missing a language would show "tag: Unknown" to those players.
TEST(UIStringsTest, EverySeasonHasItsTitleAndArtInEachLanguage)
{
    Platform::FileResourceStore store(std::string(PLORRIX_SOURCE_DIR) + "/assets");
    const auto text = store.LoadText("strings");
    ASSERT_TRUE(text);
    DrennGames::FrameWork::CSV_LocalizeStringData data;
    std::string error;
    ASSERT_TRUE(DrennGames::FrameWork::StringTable::Parse(*text, data, error)) << error;
    const auto english = DrennGames::FrameWork::StringTable::Column(data, "en");
    // English runs first, and a missing tag ends the whole test at the ASSERT below, so
    // english.at(tag) can't throw once the other languages are compared.
    for (const char* lang : {"en", "ko", "ja"}) {
        const auto column = DrennGames::FrameWork::StringTable::Column(data, lang);
        for (int season = 1; season <= 6; ++season) {
            for (const char* part : {"_title", "_art"}) {
                const std::string tag = "season" + std::to_string(season) + part;
                SCOPED_TRACE(tag + " " + lang);
                const auto it = column.find(tag);
                ASSERT_NE(it, column.end());
                EXPECT_FALSE(it->second.empty());
                if (std::string(lang) != "en") {
                    EXPECT_NE(it->second, english.at(tag)) << "left in English";
                }
            }
        }
    }
}
