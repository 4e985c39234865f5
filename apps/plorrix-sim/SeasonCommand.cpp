/*
 * Runs a list of menu steps against the save data of one folder and prints a JSON line after each.
 * RunSeason sets up the engine, preferences, analytics and season data in that order, then gives
 * each step to Apply, which asks JourneySeasonFlow or calls ClearLevel. The steps share state
 * through the UserDataManager and GameManager singletons, so each one sees what the earlier ones
 * changed. The records are written once, after the last step.
 */
#include "SeasonCommand.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Core/DrennDefines.h"
#include "Entities/SeasonDataLoader.h"
#include "Managers/AnalyticsManager.h"
#include "Managers/GameManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Scenes/JourneySeasonFlow.h"
#include "Services/AttributionService.h"
#include "Services/JsonLinesAnalyticsSink.h"
#include "Simulation/HeadlessAssetStore.h"
#include "Utils/JsonParser.h"

namespace PlorrixSim {

using namespace DrennGames;
using namespace DrennGames::FrameWork;

namespace {

struct SeasonOptions {
    // The save data, not to be confused with the assetsDir given to RunSeason, which holds
    // levels/manifest.json.
    std::string dataDir;
    std::vector<std::string> steps;
};

// What a cleared level does to the records (LevelSceneBase::OnGameClear).
std::string ClearLevel()
{
    UserDataManager* data = UserDataManager::Instance();
    GameManager* game = GameManager::Instance();
    if (!game->TargetLevelData) return "no level to clear";
    // On the last level the number is not raised here; the season is marked as cleared instead.
    if (game->IsMaxLevel(data->UserData.Level)) {
        data->SetClearedAllLevel();
        AttributionService::SendSeasonClearedOnce();
        return "season completed";
    }
    // Raised before the target is set from the user record, so that both move to the new level;
    // the answer names the new number as well.
    ++data->UserData.Level;
    game->SetTargetLevelDataFromUser();
    return "level " + std::to_string(data->UserData.Level) + " is next";
}

// Returns the text for the "result" field. A refused step is an answer like any other: it does not
// stop the run or change the exit code.
std::string Apply(const std::string& step)
{
    // Handled before the availability check, since a locked journey would otherwise refuse the
    // very step that unlocks it.
    if (step == "unlock") {
        UserDataManager::Instance()->UserData.IsPlayedTutorial = true;
        UserDataManager::Instance()->UserData.IsUnLockedJourneyMode = true;
        return "journey unlocked";
    }
    // Also ahead of the check, so the record can be shown while the journey is locked or has no
    // seasons; the result is then empty.
    if (step == "show") return "";
    const auto availability = JourneySeasonFlow::Check();
    if (availability == JourneySeasonFlow::Availability::Locked) return "journey is locked";
    if (availability == JourneySeasonFlow::Availability::NoSeasons) return JourneySeasonFlow::NoSeasonsMessage;
    if (step == "entry") return JourneySeasonFlow::OnMainMenuEntry() ? "season changed" : "season kept";
    if (step == "journey-button")
        return JourneySeasonFlow::OnJourneyButton() ? "panel opens" : "season changed, panel stays closed";
    if (step == "play-button")
        return JourneySeasonFlow::OnLevelPlayButton() ? "level starts" : "season changed, no level starts";
    if (step == "journey-panel")
        return JourneySeasonFlow::OnJourneyPanelOpened() ? "season changed, celebration" : "season kept";
    if (step == "clear-level") {
        // ClearLevel works from the target level and the highest level, so the table is refreshed
        // before it looks at them.
        JourneySeasonFlow::RefreshLevelTable();
        return ClearLevel();
    }
    // The command line accepts only the listed names, so a new step has to be added both there and
    // here.
    return "unknown step";
}

int RunSeason(const SeasonOptions& options, const std::string& assetsDir)
{
    // Must come before the preference store is opened, because that happens in the data folder.
    Platform::SetDataFolderOverride(options.dataDir);
    Platform::Engine engine;
    engine.SetResources(std::make_unique<Simulation::HeadlessAssetStore>(assetsDir));
    try {
        engine.SetPreferences(Platform::SqlitePreferenceStore::OpenInDataFolder());
    } catch (const Platform::PreferenceStoreError& e) {
        // Returns before any step has run, so nothing is printed on stdout and no record is
        // written.
        std::cerr << "plorrix-sim season: cannot open the save data: " << e.what() << "\n";
        return 1;
    }
    UserDataManager::Instance()->Create();
    GameManager* game = GameManager::Instance();
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    analytics->SetSink(std::make_unique<JsonLinesAnalyticsSink>(JsonLinesAnalyticsSink::DefaultPath()));
    analytics->Init();
    AttributionService::Start();

    auto loader = std::make_shared<SeasonDataLoader>();
    // A manifest that fails to load is reported but does not end the run; the steps are still
    // applied and the exit code can still be 0.
    if (!loader->LoadManifest(std::filesystem::path(assetsDir) / "levels" / "manifest.json"))
        std::cerr << "plorrix-sim season: " << loader->LastError() << "\n";
    game->SetSeasonDataLoader(loader);
    game->SetSeasonNumbers(loader->LoadAllSeasonData());

    for (const std::string& step : options.steps) {
        const std::string result = Apply(step);
        nlohmann::ordered_json line;
        line["step"] = step;
        line["result"] = result;
        // The record's JSON text is parsed again so that it nests as an object instead of a quoted
        // string; the ordered type keeps its keys in the order they were written.
        line["user"] = nlohmann::ordered_json::parse(JsonParser::ToJson(UserDataManager::Instance()->UserData));
        line["levelInProgress"] = UserDataManager::Instance()->JourneyPlayData.IsExistPlayData;
        // endl flushes, so the lines of finished steps are out even if a later step crashes.
        std::cout << line.dump() << std::endl;
    }
    UserDataManager* data = UserDataManager::Instance();
    data->WriteJourneyModeData();
    data->WriteUserData();
    return 0;
}

} // namespace

SimCommand AddSeasonCommand(CLI::App& app)
{
    // Held by the handler too, because the options fill it in only when the command line is
    // parsed.
    auto options = std::make_shared<SeasonOptions>();
    auto* command = app.add_subcommand("season", "Apply the main menu's season moments to a save-data folder");
    command->add_option("--data-dir", options->dataDir, "Folder of the save data (created when missing)")->required();
    command
        ->add_option("steps", options->steps,
                     "Steps in order: unlock, entry, journey-button, play-button, journey-panel, clear-level, show")
        ->required()
        ->check(CLI::IsMember(
            {"unlock", "entry", "journey-button", "play-button", "journey-panel", "clear-level", "show"}));
    return {command, [options](const std::string& assetsDir) { return RunSeason(*options, assetsDir); }};
}

} // namespace PlorrixSim
