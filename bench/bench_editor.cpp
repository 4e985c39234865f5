// The level editor under the mouse and on disk: one paint with its hover and
// highlight update on a full 12x12 board (the record searches see every
// record), a paint and an erase on an empty one, and saving and loading a full
// 12x12 level (atomic write of the indented JSON; read, check and rebuild the
// board). Goals: a paint or erase well under 50 us; save and load under 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "LevelEditor/EditorSession.h"
#include "Platform/Log.h"

using namespace DrennGames;
using namespace DrennGames::Defines;
using namespace DrennGames::LevelEditor;
namespace fs = std::filesystem;

namespace {

struct Workspace {
    fs::path folder;
    std::unique_ptr<EditorSession> session;

    Workspace()
    {
        std::string pattern = (fs::temp_directory_path() / "plorrix-editor-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
        session =
            std::make_unique<EditorSession>(EditorSession::Options{folder, fs::path(PLORRIX_SOURCE_DIR) / "assets"});
        session->Start();
        session->Manager().ChangeTileSizeAsync(LevelEditorDefines::TileSize::Tile12X12, {});
    }
    ~Workspace()
    {
        session.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
        Platform::Log::SetSink({});
    }
    LevelData& Level() { return session->Manager().EditingLevelData(); }
    LevelEditBoard& Board() { return session->Board(); }
    Block* Cell(int index)
    {
        Block* cell = nullptr;
        Board().TryGetBlock(cell, index / 12, index % 12);
        return cell;
    }
    void Brush(BlockType type, BlockColor color, GearType gear = GearType::None)
    {
        LevelEditBlockSelector selector;
        selector.BlockTypeEnum = type;
        selector.BlockColorEnum = color;
        selector.GearTypeEnum = gear;
        session->Player().OnClickBlockSelector(selector);
    }
    void PaintAt(int index, bool forced)
    {
        Board().UpdateShapePlaceable(Cell(index), session->Player().currentSelectedShapeInfo);
        Board().PlaceShape(Level(), forced);
        Board().ClearLastClickedCellBlockCollider();
    }
    // Every cell a block, every third with ice, every fifth under a bubble, two lemon boxes.
    void FillBoard()
    {
        Brush(BlockType::Gear, BlockColor::None, GearType::BoxLemon);
        PaintAt(0, false);
        PaintAt(12 * 6 + 6, false);
        Brush(BlockType::Normal, BlockColor::Red);
        for (int i = 0; i < 144; ++i) PaintAt(i, false);
        Brush(BlockType::Gear, BlockColor::None, GearType::Ice1Layer);
        for (int i = 0; i < 144; i += 3) PaintAt(i, false);
        Brush(BlockType::Gear, BlockColor::None, GearType::Bubble);
        for (int i = 0; i < 144; i += 5) PaintAt(i, false);
    }
};

void BM_EditorPaintOnFullBoard(benchmark::State& state)
{
    Workspace w;
    w.FillBoard();
    w.Brush(BlockType::Normal, BlockColor::Blue);
    int i = 30;
    for (auto _ : state) {
        // A new cell each time: the hover test, the highlight and the paint.
        i = (i + 7) % 144;
        if (w.Cell(i)->Is2x2GearCell()) continue;
        w.PaintAt(i, true);
        // One paint a frame, as under the mouse: the frame lets the cells'
        // short animations run out (not timed).
        state.PauseTiming();
        w.session->Engine().Step(EditorSession::FrameSeconds);
        state.ResumeTiming();
    }
    state.counters["records"] =
        static_cast<double>(w.Level().ExistBlockDataList->size() + w.Level().ExistBubbleDataList->size());
}
BENCHMARK(BM_EditorPaintOnFullBoard)->Unit(benchmark::kMicrosecond);

void BM_EditorPaintThenErase(benchmark::State& state)
{
    Workspace w;
    w.Brush(BlockType::Normal, BlockColor::Green);
    int i = 0;
    size_t painted = 0;
    for (auto _ : state) {
        i = (i + 5) % 144;
        w.PaintAt(i, false);
        painted += w.Level().ExistBlockDataList->size();
        w.Board().EraseInEditor(w.Cell(i), w.Level(), true);
        w.Board().ClearLastClickedCellBlockCollider();
        state.PauseTiming();
        w.session->Engine().Step(EditorSession::FrameSeconds);
        state.ResumeTiming();
    }
    if (w.Level().ExistBlockDataList && !w.Level().ExistBlockDataList->empty())
        state.SkipWithError("erase left records");
    state.counters["painted"] = static_cast<double>(painted);
    state.SetLabel("one paint and one erase per iteration");
}
BENCHMARK(BM_EditorPaintThenErase)->Unit(benchmark::kMicrosecond);

void BM_EditorSaveFullLevel(benchmark::State& state)
{
    Workspace w;
    w.FillBoard();
    const fs::path file = w.session->Manager().GetLevelJsonPath(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(w.session->Manager().CreateLevelDataJson(w.Level(), file));
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_EditorSaveFullLevel)->Unit(benchmark::kMillisecond);

void BM_EditorLoadFullLevel(benchmark::State& state)
{
    Workspace w;
    w.FillBoard();
    w.Level().SeasonNumber = 1;
    w.Level().LevelNumber = 1;
    w.session->Manager().CreateLevelDataJson(w.Level(), w.session->Manager().GetLevelJsonPath(1, 1));
    for (auto _ : state) {
        LevelData loaded;
        if (!w.session->Manager().ReadLevelData(1, 1, loaded)) state.SkipWithError("the level does not read back");
        w.session->Manager().SetLevelDataWithRefresh(loaded);
    }
}
BENCHMARK(BM_EditorLoadFullLevel)->Unit(benchmark::kMillisecond);

} // namespace
