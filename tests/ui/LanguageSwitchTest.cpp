// A language chosen in the settings reaches every text of the main menu and
// the season panel, the ones code puts together (season name, time left,
// "Play Level 4") as much as the tagged ones: after the switch each text
// reads as it does on a fresh start in that language.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Localization/LocalizationManager.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "UI/JourneyPanel.h"
#include "UI/MainSceneUI.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;

namespace {

// Step length for the RunFor calls, so the switched run and the fresh run advance through equal
// frames.
constexpr float Frame = 1.0f / 60.0f;
using Texts = std::map<std::string, std::string>; // node path -> text shown

// Climbs from the node to the root and puts each name in front of what it has, which gives paths
// such as "SeasonPanel/ArtName". The root's own name is left out, so paths from two separate runs
// can be compared as map keys.
std::string PathOf(const Platform::Node* node, const Platform::Node* root)
{
    std::string path;
    for (const Platform::Node* n = node; n && n != root; n = n->Parent())
        path = n->Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Walks the tree depth first. An inactive node ends the walk for its whole subtree, and empty
// texts are left out, so the map holds what is on show. Two siblings with the same name share a
// path, and the later one overwrites the earlier.
void Collect(const Platform::Node* node, const Platform::Node* root, Texts& out)
{
    if (!node->ActiveInHierarchy()) return;
    if (const auto* text = node->GetComponent<Platform::Text>())
        if (!text->Value.empty()) out[PathOf(node, root)] = text->Value;
    for (const Platform::Node* child : node->Children()) Collect(child, root, out);
}

// One run of the game: a player four levels into season 1, two days in.
struct GameRun {
    // Declared ahead of the engine so that it is destroyed after it: the data folder must outlive
    // what may still use it.
    TestUtil::TempFolder folder;
    std::unique_ptr<Platform::Engine> engine;
    SceneAssembly scene;
    MainSceneBase* main = nullptr;

    // The stored language, user data and classic data must be in the preferences before
    // SceneAssembly::Build, because the scene starts up from them. Both runs get identical data
    // apart from the language.
    GameRun(int storedLanguage, const Platform::DateTime& seasonStart)
    {
        Platform::SetDataFolderOverride(folder.path.string());
        engine = std::make_unique<Platform::Engine>();
        engine->SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
        engine->Preferences().SetInt(DrennDefines::PPKEY_LANGUAGE_CODE, storedLanguage);
        UserData user;
        user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
        user.Season = 1;
        user.Level = 4;
        user.PlayedSeasons = {1};
        user.SeasonStartDate = seasonStart;
        user.GameStartDate = seasonStart;
        engine->Preferences().SetString(DrennDefines::PPKEY_USER_DATA, RecordCodec::Encode(user));
        ClassicModeData classic;
        classic.BestScore = 1200;
        engine->Preferences().SetString(DrennDefines::PPKEY_CLASSIC_MODE_DATA, RecordCodec::Encode(classic));
        scene = SceneAssembly::Build(*engine);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(SceneAssembly::RunUntilScene(*engine, Defines::SceneType::MainScene, 10.0f));
        engine->RunFor(0.2f, Frame);
        main = scene.mainRoot->GetComponent<MainSceneBase>();
    }
    // Scene handles go first, then the engine they point into, and the process-wide folder
    // override last. After this the next GameRun can set its own.
    ~GameRun()
    {
        scene = {};
        engine.reset();
        Platform::SetDataFolderOverride("");
    }
    // Reads the canvas but builds paths from mainRoot, as Panel() does, so keys of both maps have
    // the same form.
    Texts Menu() const
    {
        Texts texts;
        Collect(scene.mainRoot->Find("MainCanvas"), scene.mainRoot, texts);
        return texts;
    }
    Texts Panel() const
    {
        Texts texts;
        Collect(main->view->journeyPanel->GetNode(), scene.mainRoot, texts);
        return texts;
    }
    void OpenPanel()
    {
        main->OnJourneyButton();
        engine->RunFor(0.5f, Frame);
    }
    void ClosePanel()
    {
        main->DisableSeasonPanel(true);
        engine->RunFor(0.5f, Frame);
    }
};

// Compares both ways: the first loop finds texts that are missing or differ, the second finds
// texts that appear only after the switch. A missing path ends this function at once, but the
// caller goes on to its next comparison.
void ExpectSame(const Texts& switched, const Texts& fresh, const std::string& where)
{
    for (const auto& [path, value] : fresh) {
        const auto it = switched.find(path);
        ASSERT_NE(it, switched.end()) << where << ": " << path << " missing after the switch";
        EXPECT_EQ(it->second, value) << where << ": " << path;
    }
    for (const auto& [path, value] : switched)
        EXPECT_TRUE(fresh.contains(path))
            << where << ": " << path << " shows \"" << value << "\" only after the switch";
}

} // namespace

TEST(LanguageSwitch, MenuAndSeasonPanelReadAsAFreshStartInTheNewLanguage)
{
    // Both runs see the same season clock, so the time left matches.
    const Platform::DateTime start = Platform::DateTime::Now().AddDays(-2.3);
    for (const int to : {0, 1}) { // from English to Korean, then Japanese
        SCOPED_TRACE(to);
        Texts switchedPanel, switchedMenu, englishPanel;
        {
            // The inner block destroys this run before the fresh one starts. Both use the same
            // folder override and the same LocalizationManager::Instance(), so they must not
            // overlap.
            GameRun english(2, start);
            english.OpenPanel();
            englishPanel = english.Panel();
            // The switch happens while the panel is open, so texts already on screen have to
            // change. The menu is read after the panel has closed again.
            LocalizationManager::Instance()->ChangeLanguageSystem(to);
            english.engine->RunFor(0.2f, Frame);
            switchedPanel = english.Panel();
            english.ClosePanel();
            switchedMenu = english.Menu();
        }
        Texts freshPanel, freshMenu;
        {
            GameRun fresh(to, start);
            freshMenu = fresh.Menu();
            fresh.OpenPanel();
            freshPanel = fresh.Panel();
        }
        // Two empty maps would compare as equal, so the fresh run must have yielded texts before
        // the comparison means anything.
        ASSERT_FALSE(freshPanel.empty());
        ASSERT_FALSE(freshMenu.empty());
        // The fixture is worth something only if the panel's words did change.
        EXPECT_NE(englishPanel.at("SeasonPanel/ArtName"), freshPanel.at("SeasonPanel/ArtName"));
        ExpectSame(switchedPanel, freshPanel, "season panel");
        ExpectSame(switchedMenu, freshMenu, "main menu");
    }
}
