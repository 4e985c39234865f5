#pragma once
// DifficultyRun: the open level played in the background by the casual bot,
// a few hundred independent first attempts, for its clear rate while the
// designer edits. The game's headless level runs share singletons (the game
// and user-data managers, the shared generator), so they cannot run on
// threads side by side; each slice of attempts runs in a child process
// instead: `plorrix-sim levels --independent` on a copy of the level in a
// temporary folder. Attempt k always has the same seed, so the figures equal
// one run of that command over all attempts, whatever the slicing.
//
// Nothing here waits: Poll() reads what the children wrote so far and
// starts the next slices; Start() cancels a run under way (its children are
// killed) before it begins the new one.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Entities/LevelData.h"

namespace DrennGames::LevelEditor {

class DifficultyRun {
public:
    struct Options {
        std::filesystem::path SimProgram;   // plorrix-sim
        std::filesystem::path AssetsFolder; // its --assets-dir
        int Attempts = 300;
        int SliceAttempts = 25;
        int Workers = 4;
        uint64_t Seed = 1;
    };
    enum class State { Idle, Running, Done, Failed };

    explicit DifficultyRun(Options options) : options(std::move(options)) {}
    ~DifficultyRun() { Cancel(); }
    DifficultyRun(const DifficultyRun&) = delete;
    DifficultyRun& operator=(const DifficultyRun&) = delete;

    void Start(const LevelData& level);
    void Cancel();
    void Poll();

    State GetState() const { return state; }
    bool IsRunning() const { return state == State::Running; }
    int AttemptsDone() const { return attemptsDone; }
    int Cleared() const { return cleared; }
    int AttemptsPlanned() const { return options.Attempts; }
    const std::string& Error() const { return error; }
    // How many runs were started (a change of the level starts one).
    int Starts() const { return starts; }
    const Options& GetOptions() const { return options; }

    // The 95 % Wilson score interval of cleared out of attempts (0..1 each end).
    static std::pair<double, double> Wilson(int cleared, int attempts);
    // plorrix-sim beside this program (or in the build tree's apps/), or $PLORRIX_SIM.
    static std::filesystem::path FindSimProgram();

private:
    struct Worker {
        pid_t Pid = -1;
        int Out = -1;
        std::string Read;
    };
    bool Launch(int first, int count);
    void Finish(Worker& worker);
    void Fail(std::string why);
    void StopWorkers();
    void RemoveFolder();

    Options options;
    State state = State::Idle;
    std::filesystem::path folder; // the level's copy and its manifest
    std::filesystem::path manifest;
    std::vector<Worker> workers;
    int nextFirst = 0;
    int attemptsDone = 0;
    int cleared = 0;
    int starts = 0;
    std::string error;
};

} // namespace DrennGames::LevelEditor
