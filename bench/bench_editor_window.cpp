// One frame of the editor window at 1920x1080 on the software renderer: the
// full panel set (palette open, collect rows, priority slots, wave slots) and
// a filled 12x12 board, with the brush over it. Target: p99 under 8 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>
#include <vector>

#include "LevelEditor/EditorScript.h"
#include "LevelEditor/EditorSession.h"
#include "LevelEditor/Window/EditorWindow.h"
#include "Platform/Log.h"

namespace {
namespace fs = std::filesystem;
using namespace DrennGames::LevelEditor;

void BM_EditorWindowFrame(benchmark::State& state)
{
    // The final 0 keeps a value already present in the environment, so a real video driver can
    // still be chosen from outside; otherwise SDL runs without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
    // and not a literal.
    std::string pattern = (fs::temp_directory_path() / "plorrix-editor-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    {
        // The session and the offscreen editor both live in this inner block, so they are
        // destroyed before the folder they work in is removed below.
        EditorSession session(EditorSession::Options{folder, fs::path(PLORRIX_SOURCE_DIR) / "assets"});
        session.Start();
        // The steps form one JSON array assembled in pieces. The left button goes down here and
        // comes up only after the loops, so the 144 moves between them are a single drag across
        // every cell of the 12 x 12 board.
        std::string steps = R"([{"do":"pick","list":"dropdownTileSize","index":4},{"do":"wait","seconds":1.5},
            {"do":"palette","block":"Normal","color":"Red"},{"do":"mouse","button":"left","action":"down"})";
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c)
                steps += R"(,{"do":"move","row":)" + std::to_string(r) + R"(,"column":)" + std::to_string(c) + "}";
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
        // Row 5, column 5 is also where the script's last move ended, so script and window agree
        // on the hovered cell.
        const auto at = editor.View().CellPixel(5, 5);
        editor.MouseMove(at.x, at.y);
        // Ten untimed frames come first, which keeps one-off work of the opening frames out of the
        // samples.
        editor.Frames(10);
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            editor.Frames(1);
            // Reading a pixel back makes the renderer carry out its queued drawing; without it the
            // sample could cover little more than the queueing.
            editor.ReadPixel(0, 0); // finish the frame's drawing
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["p50_ms"] = ms[ms.size() / 2];
            // With the 300 iterations fixed at registration the index is 300 * 99 / 100 = 297,
            // which leaves two slower samples above it.
            state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        }
    }
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing, so cleanup
    // cannot end the run.
    fs::remove_all(folder, ec);
    Platform::Log::SetSink({});
}
BENCHMARK(BM_EditorWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
