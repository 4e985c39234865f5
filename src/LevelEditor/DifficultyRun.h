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
// One thread of the run's own starts the children, reads what they print and
// reaps them (starting a process holds the starting thread until the child
// runs its program, which must not be the editor's frame). The editor only
// posts requests (Start, Cancel) and reads the figures; Start cancels a run
// under way (its children are killed) before the new one begins.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "Entities/LevelData.h"

namespace DrennGames::LevelEditor {

class DifficultyRun {
public:
    struct Options {
        std::filesystem::path SimProgram;   // plorrix-sim
        std::filesystem::path AssetsFolder; // its --assets-dir
        int Attempts = 300;
        int SliceAttempts = 50;
        int Workers = 4;
        uint64_t Seed = 1;
    };
    enum class State { Idle, Running, Done, Failed };

    explicit DifficultyRun(Options options);
    ~DifficultyRun();
    DifficultyRun(const DifficultyRun&) = delete;
    DifficultyRun& operator=(const DifficultyRun&) = delete;

    void Start(const LevelData& level);
    void Cancel();

    State GetState() const;
    bool IsRunning() const { return GetState() == State::Running; }
    int AttemptsDone() const;
    int Cleared() const;
    int AttemptsPlanned() const { return options.Attempts; }
    std::string Error() const;
    // How many runs were started (a change of the level starts one).
    int Starts() const;
    const Options& GetOptions() const { return options; }

    // plorrix-sim beside this program (or in the build tree's apps/), or $PLORRIX_SIM.
    static std::filesystem::path FindSimProgram();

private:
    struct Request {
        std::optional<LevelData> Level; // none: cancel
        int Generation = 0;
    };
    class Supervisor;
    void Loop();
    // Figures of a run; ignored when a newer run was asked for meanwhile.
    void Report(int generation, int attempts, int cleared);
    void Finish(int generation, State state, std::string why = {});

    const Options options;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> request;
    bool quit = false;
    int generation = 0;
    State state = State::Idle;
    int attemptsDone = 0;
    int cleared = 0;
    int starts = 0;
    std::string error;
    std::thread thread;
};

} // namespace DrennGames::LevelEditor
