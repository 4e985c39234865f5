// Board rules under the pointer: one drag frame (anchor lookup under the
// shape's first cell, preview rebuild at a new anchor, full-line search and
// marking) on 8x8 and 12x12 boards, and the no-space test with three shapes
// on a nearly full board where none fits (the whole board is scanned).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "Rules/Block.h"
#include "Rules/ContentsServices.h"
#include "Rules/GameBoard.h"
#include "Rules/GamePlay.h"
#include "Rules/Shape.h"

using namespace DrennGames;
using namespace DrennGames::Defines;

namespace {

// Sprites by key from memory, as the resource manager's dictionary serves them.
class SpriteTable : public Platform::IResourceStore {
public:
    std::optional<std::string> LoadText(const std::string&) override { return std::nullopt; }
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        auto& slot = sprites_[key];
        if (!slot) slot = std::make_unique<Platform::Sprite>(Platform::Sprite{key, {100, 100}});
        return slot.get();
    }

private:
    std::map<std::string, std::unique_ptr<Platform::Sprite>> sprites_;
};

struct Scene {
    Platform::Engine engine;
    GameBoard* board = nullptr;
    GamePlay* play = nullptr;
    Platform::Node* canvas = nullptr;

    explicit Scene(int size)
    {
        engine.SetResources(std::make_unique<SpriteTable>());
        Platform::Node* prefabs = engine.CreateRoot("Prefabs", false);
        ContentsServices::RegisterPool("CellBlock", Block::CreatePrefab(prefabs));
        canvas = engine.CreateCanvas("Canvas");
        board = canvas->CreateChild("Board")->AddComponent<GameBoard>();
        board->GenerateBoard(size, size);
        play = canvas->CreateChild("GamePlay")->AddComponent<GamePlay>();
        play->board = board;
        play->SetSpawnedCellBlocks(board->GetSpawnedCellBlocks());
    }
    Block* At(int row, int column) const
    {
        Block* cell = nullptr;
        board->TryGetBlockByRowColumn(row, column, cell);
        return cell;
    }
    void Fill(int row, int column) const
    {
        At(row, column)->FillBlock(ExistBlockData::CreateNormalBlockData(row, column, BlockColor::Red, 1));
    }
    Shape* MakeShape(const std::string& name, std::vector<Platform::Vector2Int> cells)
    {
        Shape::Layout layout;
        layout.Name = name;
        layout.Cells = std::move(cells);
        ContentsServices::RegisterPool(name, Shape::CreatePrefab(engine.CreateRoot(name + "_prefab", false), layout));
        auto* shape = ContentsServices::Spawn(name, canvas, {})->GetComponent<Shape>();
        shape->SetShapeBlockColors(BlockColor::Blue);
        shape->GetNode()->SetLocalScale(board->BlockSizeIncreaseRatio());
        return shape;
    }
    // Puts the shape so that its first cell sits over the cell.
    void Hover(Shape* shape, Block* cell) const
    {
        Platform::Node* tr = shape->GetNode();
        const auto offset = shape->FirstBlock().BlockTr->Position() - tr->Position();
        tr->SetPosition(cell->GetNode()->Position() - offset);
    }
};

void BM_DragFrame(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Scene scene(n);
    // Anchor A completes row 1 and column 2, anchor B completes row 3; the
    // lines are marked and unmarked every frame.
    for (int c = 0; c < n; ++c) {
        if (c < 2 || c > 4) scene.Fill(1, c);
        if (c < 4 || c > 6) scene.Fill(3, c);
        if (c % 2 == 0) scene.Fill(n - 1, c);
    }
    for (int r = 2; r < n; ++r)
        if (!scene.At(r, 2)->IsFilled) scene.Fill(r, 2);
    Shape* shape = scene.MakeShape("L4", {{0, 0}, {1, 0}, {1, 1}, {1, 2}});
    scene.play->SetCurrentShape(shape);
    Block* anchors[2] = {scene.At(0, 2), scene.At(2, 4)};
    int frame = 0;
    for (auto _ : state) {
        scene.Hover(shape, anchors[frame++ & 1]);
        Block* anchor = scene.play->FindAnchorBlock(*shape);
        scene.play->UpdatePreviewAtAnchor(anchor);
        benchmark::DoNotOptimize(scene.play->BreakableRowLines().size());
    }
    if (scene.play->PlaceableBlocksList().size() != 4 || scene.play->BreakableRowLines().empty())
        state.SkipWithError("no preview was built");
}
BENCHMARK(BM_DragFrame)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_IsExistShapePlaceableSpace(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Scene scene(n);
    // Full but for single holes on every third cell of every other row: no
    // shape of two or more cells fits anywhere, so the search runs to the end.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (!(r % 2 == 0 && c % 3 == 1)) scene.Fill(r, c);
    const std::vector<Shape*> tray = {scene.MakeShape("Square4", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}),
                                      scene.MakeShape("Bar3", {{0, 0}, {0, 1}, {0, 2}}),
                                      scene.MakeShape("Corner3", {{0, 0}, {1, 0}, {1, 1}})};
    for (auto _ : state) benchmark::DoNotOptimize(scene.play->IsExistShapePlaceableSpace(tray));
    if (scene.play->IsExistShapePlaceableSpace(tray)) state.SkipWithError("a shape fits");
}
BENCHMARK(BM_IsExistShapePlaceableSpace)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

} // namespace
