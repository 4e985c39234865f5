#pragma once
// A subcommand of plorrix-sim: its CLI11 node and what runs when it was given.
#include <functional>
#include <string>

#include <CLI/CLI.hpp>

namespace PlorrixSim {

struct SimCommand {
    CLI::App* command = nullptr;
    // Runs with the data folder; returns the exit code.
    std::function<int(const std::string& dataDir)> run;
};

} // namespace PlorrixSim
