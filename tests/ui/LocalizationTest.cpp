/*
 * Checks how a start-up language is chosen, stored and overridden, and how labels and word
 * pictures follow a later change. Each test builds a Fixture, sets preferences or the system
 * language on its engine, and then calls Start(), since the manager reads those settings when it
 * is created. Language codes are 0 for Korean, 1 for Japanese and 2 for English. Components get a
 * few short frames through Run() before their text is checked, while a change through
 * ChangeLanguageSystem is expected to show on active labels without another frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Localization/LocalizationManager.h"
#include "Localization/LocalizedImage.h"
#include "Localization/LocalizedLabel.h"
#include "Localization/StringTable.h"
#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Log.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"

using namespace DrennGames::FrameWork;

namespace {

// One row for each kind of label tested: plain text, one value and two values. The numbered
// placeholders let each language put the values where its grammar needs them.
const char* Table = R"({"stringList":[
  {"ID":"hello","En":"Hello","Ko":"안녕","Ja":"こんにちは"},
  {"ID":"level","En":"Level {0}","Ko":"레벨 {0}","Ja":"レベル {0}"},
  {"ID":"left","En":"{0}d {1}h left","Ko":"{0}일 {1}시간 남음","Ja":"残り{0}日{1}時間"}]})";

// Sets up engine and resources but no manager, which leaves room for a test to write settings, or
// to build labels, before Start().
struct Fixture {
    Platform::Engine engine;
    // Borrowed pointer: the engine owns the store after SetResources. It is kept so that tests can
    // register more resources later.
    Platform::FileResourceStore* store = nullptr;
    explicit Fixture(const std::string& table = Table)
    {
        // No table given: a game data folder without one.
        auto resources = std::make_unique<Platform::FileResourceStore>(
            table.empty() ? std::string("/nonexistent-plorrix-assets") : std::string(PLORRIX_SOURCE_DIR) + "/assets");
        // Taken before the move below, which leaves the unique_ptr empty.
        store = resources.get();
        if (!table.empty()) store->RegisterText("strings", table);
        engine.SetResources(std::move(resources));
    }
    LocalizationManager* Start() { return LocalizationManager::Create(engine); }
    void Run(float seconds, float dt = 0.01f)
    {
        // The small margin absorbs rounding from adding dt repeatedly, which could otherwise cause
        // an extra step. Run(0.02f) makes two steps of 0.01, and Run(0) makes none.
        for (float t = 0; t < seconds - 1e-6f; t += dt) engine.Step(dt);
    }
    // The tag doubles as the node's name. Without a parent the label gets a canvas of its own;
    // with one it is hidden and shown together with that parent.
    Platform::Text* Label(const std::string& tag, Platform::Node* parent = nullptr)
    {
        Platform::Node* n = parent ? parent->CreateChild(tag) : engine.CreateCanvas(tag);
        auto* text = n->AddComponent<Platform::Text>();
        n->AddComponent<LocalizedLabel>()->SetTag(tag);
        return text;
    }
};

} // namespace

// The language part of the name has to match as a whole: "ko" and "ko_KR" give Korean, but
// "kok_IN" merely begins with the same letters and gets English, as does any other language listed
// here.
TEST(LocalizationTest, FirstStartFollowsTheDesktopLanguageAndStoresIt)
{
    struct Case {
        const char* system;
        int stored;
        const char* shown;
    };
    for (const Case& c : {Case{"ja_JP.UTF-8", 1, "こんにちは"}, Case{"Japanese", 1, "こんにちは"},
                          Case{"ko_KR", 0, "안녕"}, Case{"ko", 0, "안녕"}, Case{"zh_CN", 2, "Hello"},
                          Case{"en_US", 2, "Hello"}, Case{"kok_IN", 2, "Hello"}, Case{"", 2, "Hello"}}) {
        Fixture f;
        f.engine.App().SystemLanguage = c.system;
        LocalizationManager* m = f.Start();
        // The default of -1 is not a language code, so a start that stored nothing would fail here
        // instead of passing as a real choice.
        EXPECT_EQ(f.engine.Preferences().GetInt("LanguageCode", -1), c.stored) << c.system;
        EXPECT_EQ(m->GetLocalizedTextForTag("hello"), c.shown) << c.system;
    }
}

// The desktop is set to Japanese throughout, so a result other than Japanese for the codes 0, 2, 7
// and -5 shows that the stored number decided. Codes outside 0 to 2 run as English while the
// preference keeps its odd value.
TEST(LocalizationTest, StoredChoiceWinsAndOutOfRangeCodesAreEnglish)
{
    struct Case {
        int stored;
        int index;
        const char* code;
        const char* font;
    };
    for (const Case& c : {Case{0, 0, "ko", "Font_KO_EN"}, Case{1, 1, "ja", "Font_JA"}, Case{2, 2, "en", "Font_KO_EN"},
                          Case{7, 2, "en", "Font_KO_EN"}, Case{-5, 2, "en", "Font_KO_EN"}}) {
        Fixture f;
        f.engine.App().SystemLanguage = "ja_JP";
        f.engine.Preferences().SetInt("LanguageCode", c.stored);
        LocalizationManager* m = f.Start();
        EXPECT_EQ(m->currentLanguageIndex, c.index) << c.stored;
        EXPECT_EQ(m->CurrentLanguageCode(), c.code);
        EXPECT_EQ(m->currentFont, c.font);
        EXPECT_EQ(f.engine.Preferences().GetInt("LanguageCode", -1), c.stored) << "start-up does not rewrite a choice";
    }
    Fixture f;
    LocalizationManager* m = f.Start();
    // A change at run time differs from start-up: it stores the corrected code, so 7 goes in and 2
    // is written.
    m->ChangeLanguageSystem(7);
    EXPECT_EQ(f.engine.Preferences().GetInt("LanguageCode", -1), 2);
    EXPECT_EQ(m->GetLocalizedTextForTag("hello"), "Hello");
}

TEST(LocalizationTest, OneRunOverrideLeavesTheStoredChoice)
{
    Fixture f;
    f.engine.Preferences().SetInt("LanguageCode", 0);
    // The override is static and is read when the manager is created. It must be set before
    // Start() and reset afterwards, or it would carry over into later tests in the same process.
    LocalizationManager::OverrideLanguage() = 1;
    LocalizationManager* m = f.Start();
    LocalizationManager::OverrideLanguage().reset();
    EXPECT_EQ(m->CurrentLanguageCode(), "ja");
    EXPECT_EQ(f.engine.Preferences().GetInt("LanguageCode", -1), 0);
}

// An unknown tag comes back as "<tag>: Unknown" and an empty tag as an empty string. The labels
// with values must keep those values and fill them in again whenever the language changes.
TEST(LocalizationTest, LookupsAndValueFormats)
{
    Fixture f;
    f.engine.Preferences().SetInt("LanguageCode", 2);
    LocalizationManager* m = f.Start();
    EXPECT_EQ(m->GetLocalizedTextForTag("title_x"), "title_x: Unknown");
    EXPECT_EQ(m->GetLocalizedTextForTag(""), "");

    Platform::Node* n = f.engine.CreateCanvas("Caption");
    auto* text = n->AddComponent<Platform::Text>();
    auto* one = n->AddComponent<LocalizedLabelValue1>();
    one->SetTag("level");
    // Lets the label start before it is given its value.
    f.Run(0.02f);
    one->SetLocalizedText("12");
    EXPECT_EQ(text->Value, "Level 12");
    m->ChangeLanguageSystem(0);
    EXPECT_EQ(text->Value, "레벨 12") << "the value stays across a change";

    Platform::Node* n2 = f.engine.CreateCanvas("Left");
    auto* text2 = n2->AddComponent<Platform::Text>();
    auto* two = n2->AddComponent<LocalizedLabelValue2>();
    two->SetTag("left");
    f.Run(0.02f);
    two->SetLocalizedText("3", "14");
    EXPECT_EQ(text2->Value, "3일 14시간 남음");
    EXPECT_EQ(text2->FontKey, "Font_KO_EN");
    // The font has to change along with the words, since Japanese uses a different font from the
    // one shared by Korean and English.
    m->ChangeLanguageSystem(1);
    EXPECT_EQ(text2->Value, "残り3日14時間");
    EXPECT_EQ(text2->FontKey, "Font_JA");
}

// A label that is shown again refreshes after a short wait, and the wait differs when game time
// stands still. At time scale 1 the new text is there after two frames of 0.01 s. At scale 0 the
// old text is still up after 0.03 s and the new one has arrived by 0.06 s.
TEST(LocalizationTest, HiddenPanelCatchesUpWhenShownAgainAfterTheRightDelay)
{
    struct Case {
        float timeScale;
        float early; // still the old text after this much real time
        float late;  // the new text after this much
    };
    for (const Case& c : {Case{1.0f, 0.0f, 0.02f}, Case{0.0f, 0.03f, 0.06f}}) {
        Fixture f;
        f.engine.Preferences().SetInt("LanguageCode", 2);
        LocalizationManager* m = f.Start();
        Platform::Node* panel = f.engine.CreateCanvas("Panel");
        Platform::Text* text = f.Label("hello", panel);
        f.Run(0.02f);
        ASSERT_EQ(text->Value, "Hello");
        panel->SetActive(false);
        m->ChangeLanguageSystem(0);
        EXPECT_EQ(text->Value, "Hello") << "a hidden label does not listen";
        // Set before the panel is shown, so that the label wakes under the time scale being
        // tested.
        f.engine.Time().timeScale = c.timeScale;
        panel->SetActive(true);
        f.Run(c.early);
        EXPECT_EQ(text->Value, "Hello") << "time scale " << c.timeScale;
        f.Run(c.late - c.early);
        EXPECT_EQ(text->Value, "안녕") << "time scale " << c.timeScale;
    }
}

TEST(LocalizationTest, LabelMadeBeforeTheManagerStaysUntilEnabledAgain)
{
    Fixture f;
    Platform::Text* text = f.Label("hello");
    // A marker found in no table row, so any localisation of the label would be noticed.
    text->Value = "as built";
    f.Run(0.02f); // started without a manager: never localises on its own
    f.Start();
    f.Run(0.02f);
    EXPECT_EQ(text->Value, "as built");
}

// None of these tables may stop the start-up. Without usable rows a lookup falls back to the tag
// form, and when an ID occurs twice the first row wins, so "hello" gives "First".
TEST(LocalizationTest, BadTablesStartInEnglishTagsWithOneLogLine)
{
    struct Case {
        std::string table;
        const char* logged;
        const char* hello;
    };
    const Case cases[] = {
        {"", "missing", "hello: Unknown"},
        {"not json {", "is not JSON", "hello: Unknown"},
        {R"({"rows":[]})", "stringList", "hello: Unknown"},
        {R"({"stringList":[{"ID":"hello","En":"First","Ko":"하나"},{"ID":"hello","En":"Second"}]})", "\"hello\"",
         "First"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        // Installed before the Fixture so that messages from its set-up are caught too. The sink
        // writes to a local vector, so it is removed below before that vector goes away.
        Platform::Log::SetSink([&lines](Platform::Log::Level, std::string_view m) { lines.emplace_back(m); });
        Fixture f(c.table);
        f.engine.App().SystemLanguage = "en";
        LocalizationManager* m = f.Start();
        Platform::Log::SetSink({});
        EXPECT_EQ(m->CurrentLanguageCode(), "en");
        EXPECT_EQ(m->GetLocalizedTextForTag("hello"), c.hello) << c.table;
        int mentions = 0;
        // Adds one for each line that contains the words, so a problem reported twice would give 2
        // and fail.
        for (const auto& l : lines) mentions += l.find(c.logged) != std::string::npos;
        EXPECT_EQ(mentions, 1) << c.table;
    }
}

// The picture's key is built from the language folder and the tag. This test registers no picture
// for "title_game_over", so it has to come from the assets folder. A tag without a picture leaves
// the sprite the node was built with.
TEST(LocalizationTest, WordPictureSwapsOnlyWhenTheLanguageHasOne)
{
    Fixture f;
    f.engine.Preferences().SetInt("LanguageCode", 2);
    LocalizationManager* m = f.Start();
    const Platform::Sprite* built = f.store->RegisterSprite("built");
    Platform::Node* n = f.engine.CreateCanvas("Title");
    auto* image = n->AddComponent<Platform::Image>();
    image->Sprite = built;
    auto* localized = n->AddComponent<LocalizedImage>();
    localized->txtTag = "title_game_over";
    auto* missing = f.engine.CreateCanvas("Other")->AddComponent<Platform::Image>();
    missing->Sprite = built;
    missing->GetNode()->AddComponent<LocalizedImage>()->txtTag = "no_such_picture";
    f.Run(0.02f);
    ASSERT_NE(image->Sprite, nullptr);
    EXPECT_EQ(image->Sprite->Key, "LocalizedImages/EN/title_game_over");
    m->ChangeLanguageSystem(1);
    EXPECT_EQ(image->Sprite->Key, "LocalizedImages/JA/title_game_over");
    EXPECT_EQ(missing->Sprite, built);
}
