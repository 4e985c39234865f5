#pragma once
// A tray on a headless board with the shipped catalogue and tier tables in
// the resource store, and a scene controller stand-in whose score, failures,
// rocket settings and mission progress the test sets.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../board/BoardTestUtil.h"
#include "Core/Extensions.h"
#include "Rules/IShapeSpawnerContext.h"
#include "Rules/ShapeSpawner.h"
#include "SpawnerTestSupport.h"

namespace SpawnerTest {

using namespace DrennGames;
using namespace DrennGames::Defines;

struct FakeSpawnScene : IShapeSpawnerContext {
    int score = 0;
    int failed = 0;
    bool rockets = false;
    float rocketChance = 0.0f;
    int collected = 0;
    std::vector<BlockColor> completedJewels;
    int CurrentScore() const override { return score; }
    int CurrentFailedCount() const override { return failed; }
    bool IsSpawnRocket() const override { return rockets; }
    float RocketSpawnChance() const override { return rocketChance; }
    int GetAllCurrentCollectCount() const override { return collected; }
    std::vector<BlockColor> GetCollectCompletedJewelColors() const override { return completedJewels; }
};

inline std::string ReadAsset(const std::string& file)
{
    std::ifstream in(AssetsDir() + "/" + file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct TrayFixture {
    BoardTest::Board b;
    FakeSpawnScene scene;
    ShapeSpawner* spawner = nullptr;
    Platform::Random rules{1234}; // the round's rules generator

    explicit TrayFixture(int size = 8, bool withScene = true) : b(size)
    {
        b.store->texts["resources/GlobalShapeList"] = ReadAsset("GlobalShapeList.json");
        for (int i = 0; i < 8; ++i) {
            const std::string name = "Classic_8x8_" + std::to_string(i);
            b.store->texts["resources/" + name] = ReadAsset(name + ".json");
        }
        if (withScene) IShapeSpawnerContext::Inst = &scene;
        spawner = b.canvas->CreateChild("ShapeSpawner")->AddComponent<ShapeSpawner>();
        spawner->UseRulesRandom(rules);
    }
    ~TrayFixture()
    {
        if (IShapeSpawnerContext::Inst == &scene) IShapeSpawnerContext::Inst = nullptr;
    }

    const std::vector<Block*>& Cells() const { return b.board->SpawnedCellBlocks(); }

    // Ids of the shapes in the slots, -1 for an empty slot.
    std::vector<int> SlotIds() const
    {
        std::vector<int> ids;
        for (const auto& record : spawner->GetSpawnedShapesData()) ids.push_back(record.ShapeId);
        return ids;
    }
    // The shape sitting in slot i, or null.
    Shape* InSlot(int slot) const
    {
        for (Shape* shape : spawner->GetSpawnedShapes())
            if (shape->ContainerTr() == spawner->Slot(slot)) return shape;
        return nullptr;
    }
    void PlaceAll() const
    {
        for (Shape* shape : spawner->GetSpawnedShapes()) shape->Despawn();
    }
};

inline ClassicModeData NewClassicGame()
{
    ClassicModeData data;
    data.IsExistPlayData = false;
    return data;
}

} // namespace SpawnerTest
