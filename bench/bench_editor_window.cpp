// One frame of the editor window at 1920x1080 on the software renderer: the
// full panel set (palette open, collect rows, priority slots, wave slots) and
// a filled 12x12 board, with the brush over it. Target: p99 under 8 ms.
// BM_EditorIdleLoop: the window's loop (IdleLoop) left alone for 5 s after a
// click, with the level browser open: frames drawn (only the few that settle
// the click and pop in its log line; none while nothing moves) and the
// processor time it took.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "EditorWindow/EditorView.h"
#include "EditorWindow/EditorWindow.h"
#include "LevelEditor/EditorScript.h"
#include "LevelEditor/EditorSession.h"
#include "Platform/Log.h"

namespace {
namespace fs = std::filesystem;
using namespace DrennGames::LevelEditor;

// The script builds the level on the session before any window exists; the window then draws that
// state. Each frame is timed by hand into a list, because the benchmark library reports an average
// while the target is a percentile.
void BM_EditorWindowFrame(benchmark::State& state)
{
    // The last argument 0 keeps a driver already set in the environment; otherwise SDL's dummy
    // driver lets the bench run without a display. It has to be set before SDL's video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    // mkdtemp replaces the X's in place, so it needs a writable string rather than the path
    // itself.
    std::string pattern = (fs::temp_directory_path() / "plorrix-editor-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    {
        // The inner block ends the lives of the editor and the session, in that order, before the
        // folder they work in is deleted.
        EditorSession session(EditorSession::Options{folder, fs::path(PLORRIX_SOURCE_DIR) / "assets"});
        session.Start();
        // The steps form one JSON array put together from pieces: it is opened here, every later
        // piece starts with its own comma, and the last one closes the bracket.
        std::string steps = R"([{"do":"pick","list":"dropdownTileSize","index":4},{"do":"wait","seconds":1.5},
            {"do":"palette","block":"Normal","color":"Red"},{"do":"mouse","button":"left","action":"down"})";
        // The left button stays down from the step before, so these 144 moves are one stroke over
        // the whole board.
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c)
                steps += R"(,{"do":"move","row":)" + std::to_string(r) + R"(,"column":)" + std::to_string(c) + "}";
        // The stroke has to end before the panel buttons are pressed. The last move brings the
        // pointer back over the board.
        steps += R"(,{"do":"mouse","button":"left","action":"up"},{"do":"toggle","name":"toggleCollect","on":true},
            {"do":"press","button":"btnAddCollectList"},{"do":"press","button":"btnAddCollectList"},
            {"do":"press","button":"priorityTargetSelector.btnAddSlot"},{"do":"press","button":"priorityTargetSelector.btnAddSlot"},
            {"do":"press","button":"buttonIncreaseWaveSpecifiedSlot"},{"do":"press","button":"buttonIncreaseWaveSpecifiedSlot"},
            {"do":"press","button":"buttonBlockSelection"},{"do":"move","row":5,"column":5}])";
        std::ostringstream out;
        try {
            EditorScript::Run(steps, session, out);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        Window::OffscreenEditor editor(session, (fs::path(PLORRIX_SOURCE_DIR) / "assets").string());
        if (!editor.Ok()) {
            state.SkipWithError(editor.Error().c_str());
            return;
        }
        const auto at = editor.View().CellPixel(5, 5);
        editor.MouseMove(at.x, at.y);
        // These frames run untimed, so the first drawing of the full panel set stays out of the
        // samples.
        editor.Frames(10);
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            editor.Frames(1);
            editor.ReadPixel(0, 0); // finish the frame's drawing
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["p50_ms"] = ms[ms.size() / 2];
            // An index into the sorted times: 300 samples give 300 * 99 / 100 = 297, which leaves
            // two slower frames above it.
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        }
    }
    std::error_code ec;
    // With an error code the removal does not throw, so a file left behind cannot end the bench
    // program.
    fs::remove_all(folder, ec);
    Platform::Log::SetSink({});
}
// The fixed count gives the percentiles the same number of samples on each run.
BENCHMARK(BM_EditorWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same frame while the difficulty panel's background run plays the level
// (a 12x12 board with three rows of blocks and a score mission): the run
// restarts whenever it ends, so every measured frame has it under way.
// Target: p99 under 16 ms.
void BM_EditorWindowFrameWhileMeasuringDifficulty(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    std::string pattern = (fs::temp_directory_path() / "plorrix-editor-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    {
        const fs::path assets = fs::path(PLORRIX_SOURCE_DIR) / "assets";
        EditorSession session(EditorSession::Options{folder, assets});
        session.Start();
        std::string steps = R"([{"do":"pick","list":"dropdownTileSize","index":4},{"do":"wait","seconds":1.5},
            {"do":"palette","block":"Normal","color":"Red"},{"do":"mouse","button":"left","action":"down"})";
        // Leaving out cells where row + column divides by 5 keeps a gap in each row: row 9 skips
        // columns 1, 6 and 11, row 11 skips 4 and 9. The stroke visits 28 of the 36 cells and no
        // row starts full.
        for (int r = 9; r < 12; ++r)
            for (int c = 0; c < 12; ++c)
                if ((r + c) % 5 != 0)
                    steps += R"(,{"do":"move","row":)" + std::to_string(r) + R"(,"column":)" + std::to_string(c) + "}";
        steps += R"(,{"do":"mouse","button":"left","action":"up"},{"do":"type","field":"inputFieldSeason","text":"1"},
            {"do":"type","field":"inputFieldLevel","text":"7"},{"do":"toggle","name":"toggleScoreAchieved","on":true},
            {"do":"type","field":"tmpInputAchieveScoreCount","text":"400"},{"do":"press","button":"buttonSaveAsset"},
            {"do":"move","row":5,"column":5}])";
        std::ostringstream out;
        try {
            EditorScript::Run(steps, session, out);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        Window::OffscreenEditor editor(session, assets.string());
        if (!editor.Ok()) {
            state.SkipWithError(editor.Error().c_str());
            return;
        }
        DifficultyRun& run = editor.View().Difficulty();
        // Without the simulator program there is no background run, and the figures would be those
        // of a plain frame.
        if (run.GetOptions().SimProgram.empty()) {
            state.SkipWithError("no plorrix-sim found");
            return;
        }
        editor.View().EnableDifficulty(true);
        const auto at = editor.View().CellPixel(5, 5);
        editor.MouseMove(at.x, at.y);
        // Nothing here starts the run directly: it comes up while frames go by, so up to 200 are
        // given to it and the wait ends as soon as it is running.
        for (int i = 0; i < 200 && !run.IsRunning(); ++i) editor.Frames(1);
        if (!run.IsRunning()) {
            state.SkipWithError(("the run did not start: " + run.Error() + editor.View().DifficultyNote()).c_str());
            return;
        }
        std::vector<double> ms;
        int attempts = 0;
        for (auto _ : state) {
            // Looked at before the clock is read, so asking for a new run is not timed, while the
            // frame that follows is. The ended run's attempts are added first.
            if (!run.IsRunning()) {
                attempts += run.AttemptsDone();
                editor.View().EnableDifficulty(true); // forget the measured level: a new run at the next look
            }
            const auto t0 = std::chrono::steady_clock::now();
            editor.Frames(1);
            editor.ReadPixel(0, 0);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        // The loop adds a run only once it finds it ended, so the last one is added here, finished
        // or not.
        attempts += run.AttemptsDone();
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["p50_ms"] = ms[ms.size() / 2];
            // 600 samples give index 594, with five slower frames above it; the slowest is
            // reported apart as max_ms.
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
            state.counters["max_ms"] = ms.back();
        }
        state.counters["attempts_played"] = attempts;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    Platform::Log::SetSink({});
}
BENCHMARK(BM_EditorWindowFrameWhileMeasuringDifficulty)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_EditorIdleLoop(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    std::string pattern = (fs::temp_directory_path() / "plorrix-editor-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    {
        const fs::path assets = fs::path(PLORRIX_SOURCE_DIR) / "assets";
        EditorSession session(EditorSession::Options{folder, assets});
        session.Start();
        Window::OffscreenEditor editor(session, assets.string());
        if (!editor.Ok()) {
            state.SkipWithError(editor.Error().c_str());
            return;
        }
        editor.View().OpenLevelBrowser(true);
        // Done before the loop object is made and the clocks are read, so drawing the opened
        // browser counts in neither figure.
        editor.FramesUntilDrawn();
        for (auto _ : state) {
            // A click on the board, then nothing for 5 s.
            const auto at = editor.View().CellPixel(2, 2);
            editor.Click(at.x, at.y);
            Window::IdleLoop loop;
            bool clicked = true;
            // Stands in for the window's event wait. It sleeps the full time asked for, since no
            // real input comes, and reports an event on the first call only: exchange returns the
            // old value and leaves false behind.
            const auto events = [&](int waitMs) {
                if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
                return std::exchange(clicked, false);
            };
            timespec cpu0{}, cpu1{};
            // This clock counts processor time of all the process's threads and does not advance
            // while they sleep, so waiting in the loop costs nothing here.
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (std::chrono::steady_clock::now() < end) loop.Step(editor.View(), events);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
            // The nanosecond difference may be negative and still add up: from 1.9 s to 3.1 s is 2
            // - 0.8 = 1.2 s.
            const double cpu = static_cast<double>(cpu1.tv_sec - cpu0.tv_sec) +
                               static_cast<double>(cpu1.tv_nsec - cpu0.tv_nsec) * 1e-9;
            state.counters["frames_in_5s"] = static_cast<double>(loop.FramesDrawn());
            // Share of one core over the 5 s: 0.05 s of processor time gives 1 percent.
            state.counters["core_percent"] = cpu / 5.0 * 100.0;
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    Platform::Log::SetSink({});
}
// One iteration already lasts 5 s, and it is mostly sleep, so the reported time is wall time
// rather than processor time.
BENCHMARK(BM_EditorIdleLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
