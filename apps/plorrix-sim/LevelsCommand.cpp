#include "LevelsCommand.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Entities/SeasonDataLoader.h"
#include "Simulation/JourneySimulation.h"

namespace PlorrixSim {

using namespace DrennGames;

namespace {

struct LevelsOptions {
    int attempts = 10;
    uint64_t seed = 1;
    std::string bot = "greedy";
    std::string manifest; // the data folder's levels/manifest.json when empty
    int season = 0;       // 0: every season
};

int RunLevels(const LevelsOptions& options, const std::string& dataDir)
{
    const std::filesystem::path manifest =
        options.manifest.empty() ? std::filesystem::path(dataDir) / "levels" / "manifest.json" : std::filesystem::path(options.manifest);
    SeasonDataLoader loader;
    if (!loader.LoadManifest(manifest)) {
        std::cerr << "plorrix-sim levels: " << loader.LastError() << "\n";
        return 1;
    }
    const int highest = loader.LoadAllSeasonData();
    if (highest < 1) {
        std::cerr << "plorrix-sim levels: " << loader.LastError() << "\n";
        return 1;
    }
    const auto kind = ClassicBot::ParseKind(options.bot);
    const Simulation::JourneySimulation simulation(dataDir);
    std::vector<Simulation::LevelReport> reports;
    for (int season = 1; season <= highest; ++season) {
        if (options.season != 0 && season != options.season) continue;
        const std::vector<LevelData>* levels = loader.GetLoadedLevelDatas(season);
        if (!levels) continue;
        for (const LevelData& level : *levels) {
            // Each level its own seed, so one level's changes leave the others' runs alone.
            const uint64_t seed = options.seed + static_cast<uint64_t>(season * 1000 + level.LevelNumber);
            reports.push_back(simulation.PlayLevel(level, options.attempts, seed, *kind));
            std::cout << reports.back().ToJson().dump() << std::endl;
        }
    }
    int cleared = 0;
    int maxAttempts = 0;
    double attempts = 0;
    double moves = 0;
    for (const auto& report : reports) {
        if (!report.Cleared) continue;
        ++cleared;
        maxAttempts = std::max(maxAttempts, report.Attempts);
        attempts += report.Attempts;
        moves += report.Moves;
    }
    nlohmann::ordered_json summary{{"summary", true},
                                   {"bot", options.bot},
                                   {"levels", reports.size()},
                                   {"cleared", cleared},
                                   {"maxAttempts", maxAttempts},
                                   {"meanAttempts", cleared ? attempts / cleared : 0.0},
                                   {"meanMoves", cleared ? moves / cleared : 0.0}};
    std::cout << summary.dump() << std::endl;
    return cleared == static_cast<int>(reports.size()) ? 0 : 1;
}

} // namespace

SimCommand AddLevelsCommand(CLI::App& app)
{
    auto options = std::make_shared<LevelsOptions>();
    auto* command = app.add_subcommand("levels", "A bot plays every shipped level until cleared or out of attempts");
    command->add_option("--attempts", options->attempts, "Attempts per level")->check(CLI::PositiveNumber);
    command->add_option("--seed", options->seed, "Base seed; each level adds its own offset");
    command->add_option("--bot", options->bot, "greedy, random or casual")->check(CLI::IsMember({"greedy", "random", "casual"}));
    command->add_option("--manifest", options->manifest, "Season manifest (default: <data>/levels/manifest.json)")
        ->check(CLI::ExistingFile);
    command->add_option("--season", options->season, "Only this season");
    return {command, [options](const std::string& dataDir) { return RunLevels(*options, dataDir); }};
}

} // namespace PlorrixSim
