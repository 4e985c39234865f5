/*
 * Keeps a tray of three slots filled. Initialize, RespawnShapesInClassic, SpawnRevivedShapes and
 * ForceTray each settle on a Wave and pass it to Spawn, which takes pooled shapes and remembers
 * their nodes in slotShapes. Spawn overwrites those references without despawning anything, so its
 * callers make sure the tray is empty first. Queries go through GetShapeInSlot, which checks again
 * that a remembered node still belongs to its slot. UseRulesRandom must have been called before a
 * wave without colours is spawned.
 */
#include "Rules/ScriptedShapeSpawner.h"

#include <stdexcept>

#include "Entities/RecordLimits.h"
#include <algorithm>
#include <string>

#include "Core/Extensions.h"
#include "Rules/ContentsServices.h"

namespace DrennGames {

using namespace Defines;

namespace {

constexpr std::array<BlockColor, 7> ShapeColors{BlockColor::Red,   BlockColor::Orange,    BlockColor::Yellow,
                                                BlockColor::Green, BlockColor::LightBlue, BlockColor::Blue,
                                                BlockColor::Purple};

Shape::Layout ToLayout(const ShapeTemplate& shape)
{
    Shape::Layout layout;
    layout.Name = shape.Name;
    layout.ShapeID = shape.ShapeID;
    layout.DefaultColor = shape.DefaultColor;
    for (const auto& cell : shape.ShapeBlocks) layout.Cells.push_back({cell.RowId, cell.ColumnId});
    layout.StartOffsetX = shape.StartOffsetX;
    layout.StartOffSetY = shape.StartOffSetY;
    return layout;
}

} // namespace

// Wave 0 gives {-1, 1, -1}, so shape 1 is meant for the middle slot. Any count outside 0 to 2
// gives three invalid ids, which Spawn skips.
ScriptedShapeSpawner::Ids ScriptedShapeSpawner::GetTutorialShapeIds(int waveCount)
{
    switch (waveCount) {
    case 0: return tutorialPhase1ShapeIds;
    case 1: return tutorialPhase2ShapeIds;
    case 2: return tutorialPhase3ShapeIds;
    default: return {InvalidShapeId, InvalidShapeId, InvalidShapeId};
    }
}

Platform::Node* ScriptedShapeSpawner::Slot(int index)
{
    if (index < 0 || index >= SlotCount) return nullptr;
    auto& slot = shapeContainerTrs[static_cast<size_t>(index)];
    // A container assigned from outside is used where it stands; one made here is stored, so it is
    // created once and keeps its identity for GetShapeInSlot.
    if (!slot) {
        slot = GetNode()->CreateChild("ShapeContainer_" + std::to_string(index));
        // Index 1 is the centre: with a spacing of 220 the slots lie at x = -220, 0 and 220.
        slot->SetLocalPosition({(static_cast<float>(index) - 1.0f) * slotSpacing, 0.0f, 0.0f});
    }
    return slot;
}

void ScriptedShapeSpawner::Initialize(const ClassicModeData* playData, const std::vector<Block*>& spawnedBlockList,
                                      bool isTutorial)
{
    isTutorialMode = isTutorial;
    DespawnAllShapes();
    if (playData && playData->IsExistPlayData) {
        waveCount = playData->WaveCount;
        Wave saved;
        Colors colors{BlockColor::Red, BlockColor::Orange, BlockColor::Yellow};
        if (playData->SpawnedShapeDatas) {
            const auto& slots = *playData->SpawnedShapeDatas;
            // A short record fills only the first slots, and the rest keep their invalid ids and
            // stay empty; records past the third are ignored.
            for (size_t i = 0; i < std::min<size_t>(slots.size(), SlotCount); ++i) {
                saved.ShapeIds[i] = slots[i].ShapeId;
                colors[i] = slots[i].ShapeColor;
            }
        }
        saved.ShapeColors = colors;
        // In the tutorial the saved ids give way to the fixed wave of the restored counter, but
        // the saved colours are kept.
        if (isTutorialMode) saved.ShapeIds = GetTutorialShapeIds(waveCount);
        Spawn(saved);
        return;
    }
    // The first wave of a new round is number 0; counting starts with the first respawn.
    waveCount = 0;
    Spawn(TakeWave(spawnedBlockList));
}

void ScriptedShapeSpawner::RespawnShapesInClassic(const std::vector<Block*>& spawnedBlockList,
                                                  bool isForceDespawnAllShapes)
{
    if (isForceDespawnAllShapes) DespawnAllShapes();
    // A new wave comes only when all slots are empty. With one shape left the call changes
    // nothing, not even the counter.
    if (!GetSpawnedShapes().empty()) return;
    // Counted before TakeWave, so that NextWave and the tutorial table see the number of the wave
    // being dealt: 1 on the first respawn of a new round. The sum stops at MaxCounter instead of
    // overflowing.
    waveCount = RecordLimits::SaturatingAdd(waveCount, 1, RecordLimits::MaxCounter);
    Spawn(TakeWave(spawnedBlockList));
}

void ScriptedShapeSpawner::SpawnRevivedShapes(const std::vector<Block*>& spawnedBlockList)
{
    DespawnAllShapes();
    Wave wave;
    // Without a ReviveWave callback all three slots ask for id 0. The colours stay unset, so Spawn
    // draws them, and the wave counter does not move.
    wave.ShapeIds = ReviveWave ? ReviveWave(spawnedBlockList) : Ids{0, 0, 0};
    Spawn(wave);
}

void ScriptedShapeSpawner::ForceTray(const Wave& wave)
{
    DespawnAllShapes();
    Spawn(wave);
}

ScriptedShapeSpawner::Wave ScriptedShapeSpawner::TakeWave(const std::vector<Block*>& cells)
{
    // The tutorial goes before the queue: during its waves 0 to 2 queued trays stay where they are
    // and are dealt afterwards.
    if (isTutorialMode && waveCount <= 2) return Wave{GetTutorialShapeIds(waveCount), std::nullopt};
    if (!queuedWaves.empty()) {
        Wave wave = queuedWaves.front();
        queuedWaves.pop_front();
        return wave;
    }
    Wave wave;
    // With neither a callback nor a catalogue the ids stay invalid and the tray stays empty.
    if (NextWave)
        wave.ShapeIds = NextWave(cells, waveCount);
    else if (globalShapeList)
        wave.ShapeIds = globalShapeList->GetRandomShapeIds(Rng());
    return wave;
}

Platform::Random& ScriptedShapeSpawner::Rng() const
{
    // A missing generator is an error rather than a reason to draw from some other source, which
    // would make the round depend on more than its bound generator.
    if (!rulesRandom) throw std::logic_error("ScriptedShapeSpawner: no rules generator bound for this round");
    return *rulesRandom;
}

ScriptedShapeSpawner::Colors ScriptedShapeSpawner::RandomColors()
{
    auto colors = ShapeColors;
    // A Fisher-Yates shuffle of all seven colours: i runs from 6 down to 1 and swaps with an index
    // from 0 to i, so the three colours taken from the front differ. It uses six draws of the
    // rules generator, and changing that number shifts the draws that follow.
    for (int i = static_cast<int>(colors.size()) - 1; i > 0; --i)
        std::swap(colors[static_cast<size_t>(i)], colors[static_cast<size_t>(Rng().Range(0, i + 1))]);
    return {colors[0], colors[1], colors[2]};
}

void ScriptedShapeSpawner::Spawn(const Wave& wave)
{
    // Drawn once for the whole wave, before the ids are looked at, so skipped slots do not change
    // how many random numbers are used.
    const Colors colors = wave.ShapeColors ? *wave.ShapeColors : RandomColors();
    for (int i = 0; i < SlotCount; ++i) {
        const int id = wave.ShapeIds[static_cast<size_t>(i)];
        const ShapeTemplate* shapeTemplate = nullptr;
        if (id == InvalidShapeId || !globalShapeList || !globalShapeList->TryGetShapeFromId(id, shapeTemplate))
            continue;
        // The first use of a template builds a hidden prefab under this node and registers it;
        // later waves only take copies. The pool is keyed by name, so template names must be
        // distinct.
        if (!ContentsServices::IsExistInPool(shapeTemplate->Name)) {
            Platform::Node* prefabRoot = GetNode()->CreateChild(shapeTemplate->Name + "_prefab");
            prefabRoot->SetActive(false);
            ContentsServices::RegisterPool(shapeTemplate->Name,
                                           Shape::CreatePrefab(prefabRoot, ToLayout(*shapeTemplate)), 2);
        }
        Platform::Node* slot = Slot(i);
        Platform::Node* node = ContentsServices::Spawn(shapeTemplate->Name, slot, {});
        auto* shape = node ? node->GetComponent<Shape>() : nullptr;
        if (!shape) continue;
        // Must come before RestoreToContainer, which takes its position from the container set
        // here.
        shape->SetContainerTransform(slot, this);
        BlockColor color = colors[static_cast<size_t>(i)];
        // A colour outside the seven playable ones, such as None from a saved record, becomes red.
        if (std::find(ShapeColors.begin(), ShapeColors.end(), color) == ShapeColors.end()) color = BlockColor::Red;
        shape->SetShapeBlockColors(color);
        shape->RestoreToContainer();
        slotShapes[static_cast<size_t>(i)] = node->Ref();
    }
}

void ScriptedShapeSpawner::DespawnAllShapes()
{
    for (auto& ref : slotShapes) {
        Platform::Node* node = ref.Get();
        // A node that is gone or already switched off is only forgotten, not despawned a second
        // time.
        if (node && ref.IsAlive() && node->ActiveSelf())
            if (auto* shape = node->GetComponent<Shape>()) shape->Despawn();
        ref = {};
    }
}

Shape* ScriptedShapeSpawner::GetShapeInSlot(int slot) const
{
    if (slot < 0 || slot >= SlotCount) return nullptr;
    const auto& ref = slotShapes[static_cast<size_t>(slot)];
    Platform::Node* node = ref.Get();
    if (!node || !ref.IsAlive() || !node->ActiveSelf()) return nullptr;
    auto* shape = node->GetComponent<Shape>();
    // A copy handed back to the pool and taken again elsewhere is no longer ours.
    return shape && shape->ContainerTr() == shapeContainerTrs[static_cast<size_t>(slot)] ? shape : nullptr;
}

std::vector<Shape*> ScriptedShapeSpawner::GetSpawnedShapes() const
{
    std::vector<Shape*> shapes;
    for (int i = 0; i < SlotCount; ++i)
        if (Shape* shape = GetShapeInSlot(i)) shapes.push_back(shape);
    return shapes;
}

std::vector<SpawnedShapesData> ScriptedShapeSpawner::GetSpawnedShapesData() const
{
    // One record per slot, so the index tells the slot and Initialize can put each shape back in
    // its place. An empty slot keeps the default record.
    std::vector<SpawnedShapesData> records(SlotCount);
    for (int i = 0; i < SlotCount; ++i) {
        if (Shape* shape = GetShapeInSlot(i)) {
            records[static_cast<size_t>(i)].ShapeId = shape->ShapeID;
            records[static_cast<size_t>(i)].ShapeColor = shape->DefaultColor;
        }
    }
    return records;
}

void ScriptedShapeSpawner::OnShapeSelected(Shape* /*selectedShape*/, Platform::Node* selectedShapeContainerTr)
{
    // The picked slot draws above its neighbours.
    if (selectedShapeContainerTr) selectedShapeContainerTr->SetAsLastSibling();
}

void ScriptedShapeSpawner::OnDisable()
{
    DespawnAllShapes();
    // Trays queued for this round must not be dealt after the spawner is enabled again.
    queuedWaves.clear();
}

} // namespace DrennGames
