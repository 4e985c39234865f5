/*
 * Builds a complete playing board without a display and lets a test drive it. Constructing a Board
 * starts an engine, installs the sprite store, publishes the recording scene through
 * IGameSceneContext::Inst, registers the pools and only then generates cells from them. Tests
 * reach cells through At, advance time through Run and read the outcome from the nodes, the
 * scene's lists or the headless audio and haptics. Inst is static, so the Board built last is the
 * one whose scene is in use.
 */
#pragma once
// A headless board for the rule tests: an engine with a resource store that
// knows every sprite key, the cell / bubble / line-effect pools, a board of
// any size, a recording scene controller and helpers to make shapes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Audio.h"
#include "Platform/Engine.h"
#include "Platform/Haptics.h"
#include "Platform/Resources.h"
#include "Rules/Block.h"
#include "Rules/ContentsServices.h"
#include "Rules/GameBoard.h"
#include "Rules/GamePlay.h"
#include "Rules/IGameSceneContext.h"
#include "Rules/Shape.h"

namespace BoardTest {

using namespace DrennGames;
using namespace DrennGames::Defines;

// Every key names a sprite; texts are registered by the test.
class AnyKeyStore : public Platform::IResourceStore {
public:
    std::optional<std::string> LoadText(const std::string& name) override
    {
        auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    // The sprite is made on the first request and held by pointer, so asking again for a key
    // returns the same address even after the map has grown.
    const Platform::Sprite* GetSprite(const std::string& key) override
    {
        auto& slot = sprites[key];
        if (!slot) slot = std::make_unique<Platform::Sprite>(Platform::Sprite{key, {100, 100}});
        return slot.get();
    }
    std::map<std::string, std::string> texts;
    std::map<std::string, std::unique_ptr<Platform::Sprite>> sprites;
};

class RecordingScene : public IGameSceneContext {
public:
    struct Combo {
        int duration, max, count;
        bool theme;
    };
    void AddBubbleRectTr(Platform::Node* n) override { bubbles.push_back(n); }
    void RemoveBubbleRectTr(Platform::Node* n) override
    {
        // Removes every entry equal to the node. The counter rises on each call, even if the node
        // was not in the list.
        std::erase(bubbles, n);
        ++removedBubbles;
    }
    void OnUpdateCombo(int d, int m, int c, bool t) override { combos.push_back({d, m, c, t}); }
    void RestoreThemeUI(bool particle) override { restores.push_back(particle); }
    std::vector<Platform::Node*> bubbles;
    int removedBubbles = 0;
    std::vector<Combo> combos;
    std::vector<bool> restores;
};

inline std::string SpriteKey(const Platform::Image* image)
{
    // A missing image and an image without a sprite both give an empty string, so tests can
    // compare keys without null checks.
    return image && image->Sprite ? image->Sprite->Key : std::string();
}

struct Board {
    Platform::Engine engine;
    // Not owned: the engine holds the store, and this pointer only gives tests access to its
    // texts.
    AnyKeyStore* store = nullptr;
    RecordingScene scene;
    Platform::Node* canvas = nullptr;
    GameBoard* board = nullptr;

    // A size of 0 skips the generation, so a test can change the board's settings before building
    // it.
    explicit Board(int size = 8)
    {
        auto resources = std::make_unique<AnyKeyStore>();
        // The pointer has to be taken before the move empties resources.
        store = resources.get();
        engine.SetResources(std::move(resources));
        IGameSceneContext::Inst = &scene;
        Platform::Node* prefabs = engine.CreateRoot("Prefabs", false);
        // The pools must exist before GenerateBoard, which spawns its cells from them.
        Block::RegisterBoardPools(prefabs);
        Platform::Node* lineVfx = prefabs->CreateChild("LineBreaking_Vfx");
        lineVfx->AddComponent<Platform::Image>();
        ContentsServices::RegisterPool(GamePlay::LineBreakVfxKey, lineVfx);
        canvas = engine.CreateCanvas("Canvas");
        board = canvas->CreateChild("Board")->AddComponent<GameBoard>();
        if (size > 0) board->GenerateBoard(size, size);
    }
    ~Board()
    {
        // The engine is declared first and so destroyed last, after the scene is gone; Inst must
        // not point to the scene by then. The comparison leaves the registration of another Board
        // alone.
        if (IGameSceneContext::Inst == &scene) IGameSceneContext::Inst = nullptr;
    }

    Block* At(int row, int column) const
    {
        // Starts as null and the lookup's result is dropped, so callers should pass a cell that is
        // on the board.
        Block* cell = nullptr;
        board->TryGetBlockByRowColumn(row, column, cell);
        return cell;
    }
    void FillNormal(int row, int column, BlockColor color = BlockColor::Red, int id = 3)
    {
        At(row, column)->FillBlock(ExistBlockData::CreateNormalBlockData(row, column, color, id));
    }
    void Run(float seconds) { engine.RunFor(seconds, 1.0f / 60.0f); }
    Platform::HeadlessAudio& Audio() { return *engine.HeadlessAudioBackend(); }
    Platform::HeadlessHaptics& Haptics() { return *engine.HeadlessHapticsBackend(); }

    // A shape from (row, column) cells, taken from its own pool and coloured.
    Shape* MakeShape(const std::string& name, std::vector<Platform::Vector2Int> cells, int id = 5,
                     BlockColor color = BlockColor::Blue)
    {
        // The prefab is built once per name. A later call with the same name ignores its cells and
        // id and only applies the colour, so different layouts need different names.
        if (!ContentsServices::IsExistInPool(name)) {
            Shape::Layout layout;
            layout.Name = name;
            layout.ShapeID = id;
            layout.Cells = std::move(cells);
            ContentsServices::RegisterPool(name,
                                           Shape::CreatePrefab(engine.CreateRoot(name + "_prefab", false), layout));
        }
        Platform::Node* node = ContentsServices::Spawn(name, canvas, {});
        auto* shape = node->GetComponent<Shape>();
        shape->SetShapeBlockColors(color);
        return shape;
    }
};

} // namespace BoardTest
