/*
 * Plays the levels of a season manifest with a bot and prints one JSON line per level, then a
 * summary. AddLevelsCommand binds the flags to a shared options record, and its callback passes
 * that record to RunLevels together with the data folder. RunLevels decrypts, parses and validates
 * each level before JourneySimulation plays it, either with retries until it is cleared or as
 * independent attempts that give a clear rate. A level that fails at one of these stages is
 * counted and skipped, so the exit code is settled only after the last one. Recording is set up
 * through static fields of GameSceneBase, which must happen before the first attempt.
 */
#include "LevelsCommand.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Entities/LevelValidation.h"
#include "Entities/SeasonDataLoader.h"
#include "Scenes/GameSceneBase.h"
#include "Simulation/JourneySimulation.h"
#include "Simulation/LevelBalance.h"
#include "Utils/EncDec.h"
#include "common/PlorrixCli.h"

namespace PlorrixSim {

using namespace DrennGames;

namespace {

// Filled by the option parser and only read by RunLevels; the defaults stand for flags that were
// not given.
struct LevelsOptions {
    int attempts = 10;
    uint64_t seed = 1;
    std::string bot = "greedy";
    std::string manifest; // the data folder's levels/manifest.json when empty
    int season = 0;       // 0: every season
    // Each attempt a first attempt of its own (fresh session, seed AttemptSeed(seed, level, k)):
    // the clear rate over them is the level's difficulty, as the balance report measures it.
    bool independent = false;
    // Read only in independent mode; PlayLevel is not given it.
    int firstAttempt = 0; // k of the first of them (a slice of a longer run)
    std::string record;   // a folder for the attempts' replays; empty: none
    bool scene = false;   // through the game's own scene instead of the rules engine
};

// Returns 1 when the manifest does not load or the record folder cannot be made, and Usage for a
// season that is not listed. After the play, 0 needs no unplayable level; with retries it also
// needs at least one level played and every played level cleared.
int RunLevels(const LevelsOptions& options, const std::string& dataDir)
{
    const std::filesystem::path manifest = options.manifest.empty()
                                               ? std::filesystem::path(dataDir) / "levels" / "manifest.json"
                                               : std::filesystem::path(options.manifest);
    SeasonDataLoader loader;
    if (!loader.LoadManifest(manifest)) {
        std::cerr << "plorrix-sim levels: " << loader.LastError() << "\n";
        return 1;
    }
    if (options.season != 0) {
        // Count holds the season's number, not a quantity. The highest one serves the message
        // only: with seasons 1 to 3 listed, --season 5 stops here and names 3 as the last.
        int highest = 0;
        bool found = false;
        for (const auto& entity : loader.levelDataJsonTextEntities) {
            highest = std::max(highest, entity.Count);
            found = found || entity.Count == options.season;
        }
        if (!found) {
            std::cerr << "plorrix-sim levels: there is no season " << options.season << " (seasons 1 to " << highest
                      << " in " << manifest.string() << ")\n";
            return PlorrixCli::Usage;
        }
    }
    if (!options.record.empty()) {
        // create_directories also returns false for a folder that is already there, so its result
        // is ignored; the error code and is_directory decide instead.
        std::error_code ec;
        std::filesystem::create_directories(options.record, ec);
        if (ec || !std::filesystem::is_directory(options.record)) {
            std::cerr << "plorrix-sim levels: cannot make the folder " << options.record << " (" << ec.message()
                      << ")\n";
            return 1;
        }
        // Every attempt is kept: the folder is the run's, not a player's.
        FrameWork::GameSceneBase::ReplayFolder = options.record;
        FrameWork::GameSceneBase::ReplayKeepLast = 0;
    }
    // Dereferenced below without a test, because the option check lets through only the four
    // listed names.
    const auto kind = ClassicBot::ParseKind(options.bot);
    // With --record the attempts play in the scene all the same: its recorder writes the replays.
    const Simulation::JourneySimulation simulation(dataDir, options.scene
                                                                ? Simulation::JourneySimulation::Path::Scene
                                                                : Simulation::JourneySimulation::Path::Engine);
    // Retry mode fills reports and independent mode fills measured, so one of the two stays empty
    // in every run.
    std::vector<Simulation::LevelReport> reports;
    std::vector<Simulation::BotFigures> measured;
    // Each level on its own: one the game cannot play is reported, and the
    // others are played all the same (the game's loader would refuse the lot).
    int unplayable = 0;
    // Puts the failure on stdout in the level's place among the results and counts it for the exit
    // code. It does not leave the loop: each caller has to continue by itself.
    const auto report = [&unplayable](int season, const std::string& asset, const std::string& why) {
        ++unplayable;
        std::cout << nlohmann::ordered_json{{"season", season}, {"asset", asset}, {"unplayable", why}}.dump()
                  << std::endl;
    };
    // A copy, so that sorting leaves the loader's list as it was. The stable sort keeps the
    // manifest's order among equal numbers: entries numbered 2, 1, 2 become 1, 2, 2 with the two
    // 2s still in their listed order.
    auto seasons = loader.levelDataJsonTextEntities; // as listed in the manifest
    std::stable_sort(seasons.begin(), seasons.end(), [](const auto& a, const auto& b) { return a.Count < b.Count; });
    for (const auto& entity : seasons) {
        const int season = entity.Count;
        if (options.season != 0 && season != options.season) continue;
        // The game cannot play a season without levels, and check refuses it.
        if (entity.TextAssets.empty()) {
            // Counts as one unplayable item, so the run ends with exit code 1 even if all other
            // levels are cleared. There is no asset to name here, hence a line of its own instead
            // of the lambda's.
            ++unplayable;
            std::cout << nlohmann::ordered_json{{"season", season}, {"unplayable", "the season has no levels"}}.dump()
                      << std::endl;
        }
        for (const auto& asset : entity.TextAssets) {
            // Two steps can fail here. Without json the decryption failed and error was never
            // written, so the report needs a fixed text; with json but no level, the reason is the
            // one Read left in error.
            const auto json = EncDec::Decrypt2(asset.Text);
            std::string error;
            const auto level = json ? LevelData::Read(*json, error) : std::nullopt;
            if (!level) {
                report(season, asset.Name, json ? error : "does not decrypt");
                continue;
            }
            // Only the first problem is printed, so a level with several shows the next one after
            // the first is mended.
            if (const auto problems = LevelValidation::Check(*level); !problems.empty()) {
                report(season, asset.Name, problems.front());
                continue;
            }
            if (options.independent) {
                Simulation::BotFigures figures;
                // An exception ends this level only. The figures are stored after the call
                // returns, so a level that throws adds nothing to the merged clear rate.
                try {
                    // The base seed goes in unchanged, unlike in the retry mode below, since here
                    // the seed of each attempt is derived from seed, level and attempt number.
                    // That lets a slice starting at a later attempt match the same stretch of a
                    // longer run.
                    figures = Simulation::MeasureLevel(simulation, *level, *kind, options.attempts, options.seed,
                                                       options.firstAttempt);
                } catch (const std::exception& e) {
                    report(season, asset.Name, std::string("the run failed: ") + e.what());
                    continue;
                }
                measured.push_back(figures);
                std::cout << nlohmann::ordered_json{{"season", season},
                                                    {"level", level->LevelNumber},
                                                    {"attempts", figures.Attempts},
                                                    {"firstAttempt", options.firstAttempt},
                                                    {"clearedAttempts", figures.Cleared},
                                                    {"clearRate", figures.ClearRate()},
                                                    {"meanMoves", figures.MeanMoves()}}
                                 .dump()
                          << std::endl;
                continue;
            }
            // Each level its own seed, so one level's changes leave the others' runs alone.
            const uint64_t seed = options.seed + static_cast<uint64_t>(season * 1000 + level->LevelNumber);
            // With base seed 1, level 5 of season 2 gets 1 + 2 * 1000 + 5 = 2006. Two seasons
            // cannot share a seed as long as level numbers stay below 1000.
            try {
                // PlayLevel finishes before push_back stores anything, so after a throw the list
                // has no entry for this level, and otherwise back() is the level just played.
                reports.push_back(simulation.PlayLevel(*level, options.attempts, seed, *kind));
            } catch (const std::exception& e) {
                report(season, asset.Name, std::string("the run failed: ") + e.what());
                continue;
            }
            std::cout << reports.back().ToJson().dump() << std::endl;
        }
    }
    if (options.independent) {
        Simulation::BotFigures all;
        for (const auto& f : measured) Simulation::Merge(all, f);
        std::cout << nlohmann::ordered_json{{"summary", true},
                                            {"bot", options.bot},
                                            {"levels", measured.size()},
                                            {"unplayable", unplayable},
                                            {"attempts", all.Attempts},
                                            {"clearedAttempts", all.Cleared},
                                            {"clearRate", all.ClearRate()}}
                         .dump()
                  << std::endl;
        // An attempt that was not cleared is a measurement here and not a failure, so the clear
        // rate has no say in the exit code.
        return unplayable == 0 ? 0 : 1;
    }
    int cleared = 0;
    int maxAttempts = 0;
    double attempts = 0;
    double moves = 0;
    for (const auto& report : reports) {
        // Levels that were never cleared stay out of the maximum and the means. Levels cleared in
        // 1 and 3 attempts plus one given up after 10 yield cleared 2, maxAttempts 3 and
        // meanAttempts 2.0.
        if (!report.Cleared) continue;
        ++cleared;
        maxAttempts = std::max(maxAttempts, report.Attempts);
        attempts += report.Attempts;
        moves += report.Moves;
    }
    // The means fall back to 0.0 when nothing was cleared; dividing by zero would give NaN, which
    // the JSON library writes as null.
    nlohmann::ordered_json summary{{"summary", true},
                                   {"bot", options.bot},
                                   {"levels", reports.size()},
                                   {"unplayable", unplayable},
                                   {"cleared", cleared},
                                   {"maxAttempts", maxAttempts},
                                   {"meanAttempts", cleared ? attempts / cleared : 0.0},
                                   {"meanMoves", cleared ? moves / cleared : 0.0}};
    std::cout << summary.dump() << std::endl;
    // Nothing played is no pass either.
    return unplayable == 0 && !reports.empty() && cleared == static_cast<int>(reports.size()) ? 0 : 1;
}

} // namespace

SimCommand AddLevelsCommand(CLI::App& app)
{
    // CLI11 keeps references to these fields and writes them while parsing, after this function
    // has returned. The callback's copy of the pointer keeps the record alive until the command
    // runs.
    auto options = std::make_shared<LevelsOptions>();
    auto* command = app.add_subcommand("levels", "A bot plays every shipped level until cleared or out of attempts");
    command->add_option("--attempts", options->attempts, "Attempts per level")->check(PlorrixCli::AtLeast(1));
    command->add_option("--seed", options->seed, "Base seed; each level adds its own offset");
    command->add_option("--bot", options->bot, "greedy, random, casual or careful")
        ->check(CLI::IsMember({"greedy", "random", "casual", "careful"}));
    command->add_option("--manifest", options->manifest, "Season manifest (default: <data>/levels/manifest.json)")
        ->check(PlorrixCli::InputFileCheck());
    // The lower bound of 1 keeps 0 free for its inner meaning, every season.
    command->add_option("--season", options->season, "Only this season (one of the manifest's)")
        ->check(PlorrixCli::AtLeast(1));
    command->add_flag("--independent", options->independent,
                      "Every attempt a first attempt of its own; prints each level's clear rate");
    command
        ->add_option("--first-attempt", options->firstAttempt,
                     "With --independent: number of the first attempt (for a slice of a longer run)")
        ->check(PlorrixCli::AtLeast(0));
    command->add_option("--record", options->record,
                        "write each attempt's replay into this folder (made if missing); plays through the scene, "
                        "whose recorder writes them");
    command->add_flag("--scene", options->scene,
                      "play through the game's own scene on the headless engine instead of the rules engine "
                      "(the same rounds, slower)");
    return {command, [options](const std::string& dataDir) { return RunLevels(*options, dataDir); }};
}

} // namespace PlorrixSim
