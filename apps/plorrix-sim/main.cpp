// plorrix-sim: headless runs of the real game code on the virtual clock.
//   play      bots play classic rounds to game over; one JSON line per round and a summary
//   scenario  a scripted classic round from a JSON file; one JSON line per step
#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Simulation/ClassicSimulation.h"

namespace {

namespace fs = std::filesystem;
using namespace DrennGames;

// The assets beside the program (installed), else the source tree's (developer builds).
std::string DefaultAssets(const char* argv0)
{
    const fs::path exe = fs::absolute(argv0);
    for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/plorrix"})
        if (fs::exists(candidate / "resources")) return candidate.string();
    return PLORRIX_DEFAULT_ASSETS;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Plorrix headless runs: bots and scripted rounds on the game's own code"};
    app.require_subcommand(1);
    std::string assets = DefaultAssets(argv[0]);
    app.add_option("--data-dir", assets, "Game data folder (resources/ with the catalogue and tier tables)")
        ->check(CLI::ExistingDirectory);

    int games = 1;
    uint64_t seed = 1;
    std::string botName = "greedy";
    auto* play = app.add_subcommand("play", "Bots play classic rounds to game over (no revive)");
    play->add_option("--games", games, "Number of rounds")->check(CLI::PositiveNumber);
    play->add_option("--seed", seed, "Seed of the first round; round i uses seed + i");
    play->add_option("--bot", botName, "greedy or random")->check(CLI::IsMember({"greedy", "random"}));

    std::string scenarioFile;
    auto* scenario = app.add_subcommand("scenario", "Play a scripted classic round from a JSON file");
    scenario->add_option("FILE", scenarioFile, "scenario JSON")->required();

    CLI11_PARSE(app, argc, argv);
    const Simulation::ClassicSimulation simulation(assets);

    if (*play) {
        const auto kind = ClassicBot::ParseKind(botName);
        std::vector<Simulation::GameReport> reports;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < games; ++i) {
            reports.push_back(simulation.PlayGame(seed + static_cast<uint64_t>(i), *kind));
            std::cout << reports.back().ToJson().dump() << "\n";
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        auto summary = Simulation::Summary::Of(reports, seconds).ToJson();
        summary["bot"] = botName;
        std::cout << summary.dump() << std::endl;
        return 0;
    }

    std::ifstream in(scenarioFile);
    if (!in) {
        std::cerr << "plorrix-sim: cannot read " << scenarioFile << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        std::cerr << "plorrix-sim: " << scenarioFile << " is not valid JSON\n";
        return 2;
    }
    std::string error;
    const int code = simulation.RunScenario(document, std::cout, error);
    if (code != 0) std::cerr << "plorrix-sim: " << scenarioFile << ": " << error << "\n";
    return code;
}
