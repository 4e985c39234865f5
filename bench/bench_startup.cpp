// BM_StartToFirstFrame: the game program started as a player starts it, in a
// window on the display of $DISPLAY (an X server; Xvfb serves), timed from
// the start of the process to its first presented frame: the moment the
// frame log (--frame-log) gains its first frame's line. Each run starts a
// new process (its libraries loaded, a save data folder of its own: a first
// start) and ends it once that frame is shown. Reports the median and the
// worst of the runs, and the program's own figure for its first frame (the
// log's seconds since its start, which leaves out loading the libraries).
// Without a display it reports that and times nothing.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The first frame's line of a frame log ("seconds work_ms scene"), once it is there.
std::optional<double> FirstFrameSeconds(const fs::path& log)
{
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // A line is written whole and then flushed; one without its end is not complete yet.
        if (line.find(' ') == std::string::npos) return std::nullopt;
        return std::strtod(line.c_str(), nullptr);
    }
    return std::nullopt;
}

void BM_StartToFirstFrame(benchmark::State& state)
{
#ifdef PLORRIX_GAME_PROGRAM
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run it under an X server (e.g. Xvfb :9 & DISPLAY=:9)");
        return;
    }
    const fs::path folder = fs::temp_directory_path() / ("plorrix-bench-start-" + std::to_string(::getpid()));
    std::vector<double> outside, inside;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path log = folder / "frames.log";
        const std::string data = (folder / "data").string();
        const std::string logText = log.string();
        std::vector<std::string> args{PLORRIX_GAME_PROGRAM,
                                      "--assets-dir",
                                      PLORRIX_SOURCE_ASSETS,
                                      "--data-dir",
                                      data,
                                      "--frame-log",
                                      logText,
                                      "--seed",
                                      "1"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game program");
            break;
        }
        std::optional<double> first;
        while (!(first = FirstFrameSeconds(log))) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;
            if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) break;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(seconds);
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (!first) {
            state.SkipWithError("the game showed no frame (see its output)");
            break;
        }
        outside.push_back(seconds * 1000.0);
        inside.push_back(*first * 1000.0);
    }
    fs::remove_all(folder);
    if (outside.empty()) return;
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["median_ms"] = median(outside);
    state.counters["worst_ms"] = *std::max_element(outside.begin(), outside.end());
    state.counters["in_process_median_ms"] = median(inside);
#else
    state.SkipWithError("built without the game program");
#endif
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
