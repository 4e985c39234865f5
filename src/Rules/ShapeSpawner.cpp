/*
 * Deals the tray's waves of shapes for classic and journey rounds. Each Initialize sets up the
 * catalogue and dealer through CommonSetUp, then restores a saved tray or deals a wave; later
 * waves come from the Respawn methods, which wait until no shape of the last wave is active.
 * ClassicDeal and LevelDeal choose ids and colours, SpawnShapeFromIds turns them into pooled
 * shapes in the slots, and StartAppear shows them after a delay. spawnedShapeList is the shared
 * record of the current wave. UseRulesRandom must come before Initialize, because Rng throws
 * without a generator.
 */
#include "Rules/ShapeSpawner.h"
#include "Rules/LevelDeal.h"

#include "Entities/BoardSize.h"
#include "Entities/RecordLimits.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Node.h"
#include "Platform/Resources.h"
#include "Rules/ClassicDeal.h"
#include "Rules/ContentsServices.h"
#include "Rules/IShapeSpawnerContext.h"

namespace DrennGames {

using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;
using Defines::ShapeSpawnDifficulty;
using Platform::Node;

namespace {

constexpr Platform::Vector3 spawnedVfxOffset{0.0f, 0.0f, 0.0f};

std::string JoinIds(const std::vector<int>& ids)
{
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
    return text;
}

// A tool run plays many rounds from the same catalogue and tier tables: the
// last parse of each text is kept and copied rather than parsed again.
std::mutex parseCacheMutex;

// The caller gets its own copy, so changing or dropping it leaves the cached parse intact. Text
// that fails to parse returns null and does not replace the last good entry. The lock covers the
// copy too, since another thread could replace the cached list meanwhile.
std::unique_ptr<GlobalShapeList> ParseCatalogue(const std::string& text)
{
    static std::string cachedText;
    static std::unique_ptr<GlobalShapeList> cached;
    std::lock_guard lock(parseCacheMutex);
    if (!cached || cachedText != text) {
        auto list = std::make_unique<GlobalShapeList>();
        if (!list->LoadFromJson(text)) return nullptr;
        cachedText = text;
        cached = std::move(list);
    }
    return std::make_unique<GlobalShapeList>(*cached);
}

// Keeps one parsed table per tier, compared by its whole text, so alternating between two texts
// for the same tier parses each time. False means the text was not taken, and the cache keeps its
// earlier entry.
bool AddTierTable(ClassicShapeTables::TableMap& tables, ShapeSpawnDifficulty difficulty, const std::string& text)
{
    static std::map<ShapeSpawnDifficulty, std::pair<std::string, std::vector<ShapeData>>> cached;
    std::lock_guard lock(parseCacheMutex);
    if (auto it = cached.find(difficulty); it != cached.end() && it->second.first == text) {
        tables[difficulty] = it->second.second;
        return true;
    }
    if (!ClassicShapeTables::TryAdd(tables, difficulty, text)) return false;
    cached[difficulty] = {text, tables[difficulty]};
    return true;
}

} // namespace

// --- rules -------------------------------------------------------------------------------

ShapeSpawnDifficulty ShapeSpawner::GetClassicDifficulty(int currentScore)
{
    return ClassicDeal::TierOfScore(currentScore);
}

// The lower score bound of each tier, for instance 1501 for Hard. A value outside the eight tiers
// throws instead of passing for a bound of 0.
int ShapeSpawner::GetClassicMinimumScore(ShapeSpawnDifficulty tier)
{
    switch (tier) {
    case ShapeSpawnDifficulty::Starter: return 0;
    case ShapeSpawnDifficulty::Normal: return 601;
    case ShapeSpawnDifficulty::Hard: return 1501;
    case ShapeSpawnDifficulty::SuperHard: return 3001;
    case ShapeSpawnDifficulty::Hell: return 6001;
    case ShapeSpawnDifficulty::SuperHell1: return 9001;
    case ShapeSpawnDifficulty::SuperHell2: return 12001;
    case ShapeSpawnDifficulty::SuperHell3: return 15001;
    default: throw ArgumentOutOfRangeException("tier", std::to_string(static_cast<int>(tier)));
    }
}

ShapeSpawnDifficulty ShapeSpawner::GetLevelDifficulty(ShapeSpawnDifficulty levelDifficulty, int failedCount)
{
    return LevelDeal::LevelDifficulty(levelDifficulty, failedCount);
}

// Only counts 0, 1 and 2 have a scripted set and any other throws, so a tutorial round must not
// deal with a wave count of 3 or more.
ShapeSpawner::Ids ShapeSpawner::GetTutorialShapeIds(int movesCount)
{
    switch (movesCount) {
    case 0: return tutorialPhase1ShapeIds;
    case 1: return tutorialPhase2ShapeIds;
    case 2: return tutorialPhase3ShapeIds;
    default: throw std::out_of_range("Invalid Tutorial Moves Count !");
    }
}

bool ShapeSpawner::IsReachedAchievement(const std::optional<Achievement>& achievement, int currentScore,
                                        int collectedCount)
{
    return LevelDeal::IsReachedAchievement(achievement, currentScore, collectedCount);
}

BlockColor ShapeSpawner::RaffleColor(Platform::Random& random, std::span<const CollectData> datas)
{
    return LevelDeal::RaffleColor(random, datas);
}

const CollectData* ShapeSpawner::RaffleData(Platform::Random& random, std::span<const CollectData> datas)
{
    return LevelDeal::RaffleData(random, datas);
}

// Used to vet colours read from a save before they are given to a shape.
bool ShapeSpawner::IsShapeColor(BlockColor color)
{
    return std::find(availableBlockColors.begin(), availableBlockColors.end(), color) != availableBlockColors.end();
}

bool ShapeSpawner::HasAnyShape(const Ids& ids)
{
    return std::any_of(ids.begin(), ids.end(), [](int id) { return id != InvalidShapeId; });
}

ShapeSpawner::Colors ShapeSpawner::GetRandomBlockColors() { return ClassicDeal::DrawColors(Rng()); }

BlockColor ShapeSpawner::GetRandomBlockColor() { return LevelDeal::DrawColor(Rng()); }

// Without a context the score stays at what Initialize stored, so the classic tier is then judged
// by the resumed score and not by later play.
int ShapeSpawner::CurrentScore() const
{
    return IShapeSpawnerContext::Inst ? IShapeSpawnerContext::Inst->CurrentScore() : resumedScore;
}

// --- set-up ----------------------------------------------------------------------------

void ShapeSpawner::UseRulesRandom(Platform::Random& random)
{
    rulesRandom = &random;
    if (dynamicShapeSpawner) dynamicShapeSpawner->UseRandom(random);
}

Platform::Random& ShapeSpawner::Rng() const
{
    if (!rulesRandom) throw std::logic_error("ShapeSpawner: no rules generator bound for this round");
    return *rulesRandom;
}

// Stores what a resumed round needs to go on dealing as before; Initialize feeds the same fields
// back through RestoreSetTypeMemory and the replay of the tiers. Without a dealer the two numbers
// are written as 0.
void ShapeSpawner::WriteSpawnMemory(ClassicModeData& playData) const
{
    playData.ScheduledDynamicSetType =
        dynamicShapeSpawner ? static_cast<int>(dynamicShapeSpawner->ScheduledDynamicSetType()) : 0;
    playData.CurrentPredictionSetSpawnCount =
        dynamicShapeSpawner ? dynamicShapeSpawner->CurrentPredictionSetSpawnCount() : 0;
    playData.SpawnTableTiers = spawnTableTiers;
}

// No tiers are stored for a journey round, because its Initialize takes the shape table from the
// level data again.
void ShapeSpawner::WriteSpawnMemory(JourneyModeData& playData) const
{
    playData.ScheduledDynamicSetType =
        dynamicShapeSpawner ? static_cast<int>(dynamicShapeSpawner->ScheduledDynamicSetType()) : 0;
    playData.CurrentPredictionSetSpawnCount =
        dynamicShapeSpawner ? dynamicShapeSpawner->CurrentPredictionSetSpawnCount() : 0;
}

// Gives the active table to the dealer and logs its tier, so that the log lists the tables in the
// order they were taken. Both classicActiveSpawnData and difficulty must be up to date before the
// call, as the log entry is read from difficulty.
void ShapeSpawner::TakeClassicTable()
{
    if (!dynamicShapeSpawner) return;
    dynamicShapeSpawner->SetShapeDatas(classicActiveSpawnData);
    spawnTableTiers.push_back(static_cast<int>(difficulty));
}

// Starts the dealer's memory over as for a new round, with the tier of the initial score. Clearing
// the log before TakeClassicTable leaves it with exactly that one tier. The wave count and the
// shapes in the tray are not touched.
void ShapeSpawner::ResetClassicSpawnMemory()
{
    if (!dynamicShapeSpawner || !globalShapeList) return;
    dynamicShapeSpawner->Initialize(BoardSize::Classic, BoardSize::Classic, *globalShapeList,
                                    Defines::GameMode::Classic);
    spawnTableTiers.clear();
    UpdateDifficultyClassic(initializeScore);
    UpdateActiveShapeSpawnDataClassic();
    TakeClassicTable();
}

// Shared first step of both Initialize methods. It needs a bound generator, as the dealer is built
// on it. The old catalogue is dropped before loading, so a failed load leaves none at all, and
// SpawnShapeFromIds then returns an empty wave.
void ShapeSpawner::CommonSetUp()
{
    randomBlockColorList.assign(availableBlockColors.begin(), availableBlockColors.end());
    dynamicShapeSpawner = std::make_unique<DynamicShapeSpawner>(Rng());
    globalShapeList.reset();
    if (Platform::Engine::HasCurrent()) {
        const std::string name = resourceFolder + GlobalShapeList::AssetName;
        if (auto text = Platform::Engine::Current().Resources().LoadText(name)) globalShapeList = ParseCatalogue(*text);
        if (!globalShapeList)
            Platform::Log::Error("Shape catalogue '" + name + "' is missing or unreadable; no shapes");
    }
    EnsureSlots();
}

// Existing slots are reused, so only the first set-up creates nodes. Layout is switched on again
// here because picking up a shape turns it off.
void ShapeSpawner::EnsureSlots()
{
    for (size_t i = 0; i < shapeContainerTrs.size(); ++i) {
        if (shapeContainerTrs[i]) continue;
        shapeContainerTrs[i] = node().CreateChild("ShapeContainer_" + std::to_string(i));
        // A slot's area is the touch area of the shape resting in it (Shape::TouchAreaName).
        shapeContainerTrs[i]->SetSizeDelta({slotSpacing, slotSpacing});
    }
    horizontalLayoutEnabled = true;
    LayoutSlots();
}

void ShapeSpawner::LayoutSlots()
{
    if (!horizontalLayoutEnabled) return;
    for (size_t i = 0; i < shapeContainerTrs.size(); ++i) {
        if (!shapeContainerTrs[i]) continue;
        // Centres the row on the middle slot: indices 0, 1 and 2 land at -slotSpacing, 0 and
        // +slotSpacing.
        shapeContainerTrs[i]->SetAnchoredPosition({(static_cast<float>(i) - 1.0f) * slotSpacing, 0.0f});
        // Puts back the sibling order that OnShapeSelected changes when it moves a slot to the
        // end.
        shapeContainerTrs[i]->SetSiblingIndex(static_cast<int>(i));
    }
}

Node* ShapeSpawner::Slot(int index)
{
    if (index < 0 || index >= static_cast<int>(shapeContainerTrs.size())) return nullptr;
    return shapeContainerTrs[static_cast<size_t>(index)];
}

// Walks the tiers by their integer values, which relies on the enum running without gaps from
// Starter to SuperHell3. A missing table is logged and the remaining tiers are still loaded.
void ShapeSpawner::LoadClassicShapeDatas()
{
    classicShapeDataDictionary.clear();
    if (!Platform::Engine::HasCurrent()) return;
    auto& store = Platform::Engine::Current().Resources();
    for (int tier = static_cast<int>(ShapeSpawnDifficulty::Starter);
         tier <= static_cast<int>(ShapeSpawnDifficulty::SuperHell3); ++tier) {
        const auto difficulty = static_cast<ShapeSpawnDifficulty>(tier);
        const std::string name = ClassicShapeTables::AssetName(difficulty);
        if (auto text = store.LoadText(resourceFolder + name)) {
            AddTierTable(classicShapeDataDictionary, difficulty, *text);
        } else {
            Platform::Log::Error("Tier table '" + name + "' is missing; the tier has no table");
        }
    }
}

void ShapeSpawner::UpdateDifficultyClassic(int currentScore) { difficulty = GetClassicDifficulty(currentScore); }

// A tier without a table returns false and leaves the previous active table in place.
bool ShapeSpawner::UpdateActiveShapeSpawnDataClassic()
{
    auto it = classicShapeDataDictionary.find(difficulty);
    if (it == classicShapeDataDictionary.end()) return false;
    classicActiveSpawnData = it->second;
    return true;
}

// Flattens the board to 1 for filled and 0 for empty, in list order; a null block counts as empty.
// The span points into filledScratch, so the next call overwrites it and it must be used before
// then.
std::span<const uint8_t> ShapeSpawner::ReadBoard(const std::vector<Block*>& blocks)
{
    filledScratch.resize(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) filledScratch[i] = blocks[i] && blocks[i]->IsFilled ? 1 : 0;
    return filledScratch;
}

// --- classic -------------------------------------------------------------------------------

void ShapeSpawner::Initialize(const ClassicModeData* playData, const std::vector<Block*>& spawnedBlockList,
                              bool isTutorial)
{
    // A missing record or an empty board leaves the spawner as it was, with nothing reset.
    if (!playData || spawnedBlockList.empty()) return;
    CommonSetUp();
    isTutorialMode = isTutorial;

    const std::vector<SpawnedShapesData>* savedTray = nullptr;
    int score = initializeScore;
    if (playData->IsExistPlayData) {
        waveCount = playData->WaveCount;
        score = playData->Score;
        if (playData->SpawnedShapeDatas) savedTray = &*playData->SpawnedShapeDatas;
    } else {
        waveCount = initializeWaveCount;
    }
    // Kept as the score to report while there is no context to ask.
    resumedScore = score;

    LoadClassicShapeDatas();
    UpdateDifficultyClassic(score);
    UpdateActiveShapeSpawnDataClassic();
    spawnTableTiers.clear();
    if (globalShapeList) {
        dynamicShapeSpawner->Initialize(BoardSize::Classic, BoardSize::Classic, *globalShapeList,
                                        Defines::GameMode::Classic);
        const std::vector<int>* savedTiers = playData->IsExistPlayData ? &playData->SpawnTableTiers : nullptr;
        if (savedTiers && !savedTiers->empty()) {
            // A resumed round holds the tables it had taken, in the order it took them.
            const ShapeSpawnDifficulty current = difficulty;
            for (int tier : *savedTiers) {
                // A saved tier that has no table now is skipped, and is left out of the new log as
                // well, so the log matches what the dealer really holds.
                auto it = classicShapeDataDictionary.find(static_cast<ShapeSpawnDifficulty>(tier));
                if (it == classicShapeDataDictionary.end()) continue;
                dynamicShapeSpawner->SetShapeDatas(it->second);
                spawnTableTiers.push_back(tier);
            }
            difficulty = current;
        } else {
            TakeClassicTable();
        }
        if (playData->IsExistPlayData)
            dynamicShapeSpawner->RestoreSetTypeMemory(playData->ScheduledDynamicSetType,
                                                      playData->CurrentPredictionSetSpawnCount);
    }

    if (isTutorialMode) {
        // The tutorial's shapes come from the script and not from the saved tray; the save
        // contributes only its colours, slot by slot.
        const Ids ids = GetTutorialShapeIds(playData->WaveCount);
        Colors colors = GetRandomBlockColors();
        if (playData->IsExistPlayData && savedTray) {
            // A saved slot without a shape colour keeps the fresh one.
            for (size_t i = 0; i < colors.size() && i < savedTray->size(); ++i)
                if (IsShapeColor((*savedTray)[i].ShapeColor)) colors[i] = (*savedTray)[i].ShapeColor;
        }
        StartAppear(SpawnShapeFromIds(ids, &colors, false), tutorialFirstAppearingSeconds);
        return;
    }

    if (savedTray) {
        const Ids restored = SpawnFromPlayData(*savedTray, false);
        // A resumed tray that lost every shape would leave the player with
        // nothing to place and no way to get a wave: deal a fresh one.
        if (HasAnyShape(restored)) {
            StartAppear(restored, defualtShapeAppearingSeconds);
            return;
        }
    }
    // Reached by a new round, and by a resumed one whose tray is missing or has no shape that
    // could be placed.
    const ClassicDeal::Wave wave =
        ClassicDeal::FirstWave(*dynamicShapeSpawner, Rng(), ReadBoard(spawnedBlockList), difficulty);
    StartAppear(SpawnShapeFromIds(wave.ShapeIds, &wave.ShapeColors, false), defualtShapeAppearingSeconds);
}

// Moves on to the next wave once no shape of the last one is active, so it can be called after
// each placement and does nothing while shapes remain. Forcing despawns the leftovers first, which
// lets the check below pass.
void ShapeSpawner::RespawnShapesInClassic(const std::vector<Block*>& spawnedBlockList, bool isForceDespawnAllShapes)
{
    if (isForceDespawnAllShapes) DespawnAllShapes();
    for (const auto& spawned : spawnedShapeList)
        if (spawned.IsActive()) return;

    // The count goes up before the deal, so in classic it numbers the wave now in the tray; the
    // tutorial script is looked up with the new value. It stops at MaxCounter and does not
    // overflow.
    waveCount = RecordLimits::SaturatingAdd(waveCount, 1, RecordLimits::MaxCounter);
    // A null result keeps the table in use. Otherwise the new table becomes the active one and is
    // logged, so that a resumed round can take it again.
    if (const auto* table = ClassicDeal::StepTier(difficulty, CurrentScore(), classicShapeDataDictionary)) {
        classicActiveSpawnData = *table;
        TakeClassicTable();
    }

    ClassicDeal::Wave wave;
    if (!isTutorialMode && dynamicShapeSpawner) {
        wave = ClassicDeal::NextWave(*dynamicShapeSpawner, Rng(), ReadBoard(spawnedBlockList), difficulty);
    } else {
        // The scripted set replaces the dealer's choice here; its colours are still drawn at
        // random.
        if (isTutorialMode) wave.ShapeIds = GetTutorialShapeIds(waveCount);
        wave.ShapeColors = GetRandomBlockColors();
    }
    StartAppear(SpawnShapeFromIds(wave.ShapeIds, &wave.ShapeColors, false),
                isTutorialMode ? tutorialAppearingSeconds : defualtShapeAppearingSeconds);
}

// Replaces whatever is left in the tray with a wave chosen for the current board. Neither the wave
// count nor the tier moves, so this counts as the same wave.
void ShapeSpawner::SpawnRevivedShapes(const std::vector<Block*>& spawnedBlockList)
{
    DespawnAllShapes();
    ClassicDeal::Wave wave;
    if (dynamicShapeSpawner) {
        wave = ClassicDeal::ReviveWave(*dynamicShapeSpawner, Rng(), ReadBoard(spawnedBlockList));
    } else {
        Extensions::Shuffle(Rng(), std::span<int>(wave.ShapeIds));
        wave.ShapeColors = GetRandomBlockColors();
    }
    StartAppear(SpawnShapeFromIds(wave.ShapeIds, &wave.ShapeColors, false), defualtShapeAppearingSeconds);
}

// --- journey -----------------------------------------------------------------------------------

void ShapeSpawner::Initialize(const LevelData* levelData, const JourneyModeData* playData,
                              const std::vector<Block*>& spawnedBlockList)
{
    // Nothing is reset if the level, the record or the board is missing.
    if (!levelData || !playData || spawnedBlockList.empty()) return;
    CommonSetUp();
    isTutorialMode = false;
    resumedScore = playData->IsExistPlayData ? playData->Score : initializeScore;
    // Cleared before the early return below, so a level without spawn tables cannot go on with the
    // previous level's data; RespawnShapesInLevel then deals nothing.
    activeShapeSpawnData.reset();
    waveSpawnDatas.reset();
    achievement.reset();
    const auto& tables = levelData->FailedCountSpecifiedShapeSpawnData;
    if (!tables || tables->empty()) return;
    activeShapeSpawnData = tables->front();

    if (globalShapeList) {
        dynamicShapeSpawner->Initialize(levelData->RowCount, levelData->ColumnCount, *globalShapeList,
                                        Defines::GameMode::Level);
        if (activeShapeSpawnData->ShapeList) dynamicShapeSpawner->SetShapeDatas(*activeShapeSpawnData->ShapeList);
        if (playData->IsExistPlayData)
            dynamicShapeSpawner->RestoreSetTypeMemory(playData->ScheduledDynamicSetType,
                                                      playData->CurrentPredictionSetSpawnCount);
    }
    // levelDataDifficulty keeps the level's own value. UpdateDifficultyLevelMode works from it at
    // each wave, so an adjustment for failed attempts is not applied on top of the last one.
    difficulty = levelDataDifficulty = activeShapeSpawnData->Difficulty;
    waveSpawnDatas = levelData->WaveCountSpecifiedShapeSpawnData;
    achievement = levelData->Achievement;

    if (playData->IsExistPlayData) {
        waveCount = playData->WaveCount;
        // Starts out as an empty tray, so a record without saved shapes takes the same path as one
        // whose shapes could not be restored.
        Ids restored{InvalidShapeId, InvalidShapeId, InvalidShapeId};
        if (playData->SpawnedShapeDatas) restored = SpawnFromPlayData(*playData->SpawnedShapeDatas, true);
        if (HasAnyShape(restored)) {
            StartAppear(restored, defualtShapeAppearingSeconds);
            return;
        }
        // Nothing left to restore: go on with the next wave of the attempt.
        RespawnShapesInLevel(spawnedBlockList, true);
        return;
    }
    waveCount = firstLevelWave;
    RespawnShapesInLevel(spawnedBlockList, true);
}

// Without a context the attempt counts as having no failures.
void ShapeSpawner::UpdateDifficultyLevelMode()
{
    const int failed = IShapeSpawnerContext::Inst ? IShapeSpawnerContext::Inst->CurrentFailedCount() : 0;
    difficulty = GetLevelDifficulty(levelDataDifficulty, failed);
}

bool ShapeSpawner::IsReachedAchievement() const
{
    const auto* context = IShapeSpawnerContext::Inst;
    return IsReachedAchievement(achievement, CurrentScore(), context ? context->GetAllCurrentCollectCount() : 0);
}

// A set fixed by the level for this wave comes before the dealer, which is asked only when there
// is none. The colours go out through the reference and the ids are returned; both come from the
// same wave, so index i means the same slot in each.
ShapeSpawner::Ids ShapeSpawner::GetShapeIdsInLevel(const std::vector<Block*>& blockList, int movesCount, Colors& colors)
{
    LevelDeal::Wave wave;
    if (const ShapeSpawnData* fixed = LevelDeal::FixedSet(waveSpawnDatas, movesCount)) {
        wave = LevelDeal::FixedWave(*fixed, movesCount, globalShapeList.get(), Rng());
    } else if (dynamicShapeSpawner) {
        wave = LevelDeal::DynamicWave(*dynamicShapeSpawner, Rng(), ReadBoard(blockList), difficulty,
                                      IsReachedAchievement());
    } else {
        wave.ShapeColors = GetRandomBlockColors();
    }
    colors = wave.ShapeColors;
    return wave.ShapeIds;
}

void ShapeSpawner::RespawnShapesInLevel(const std::vector<Block*>& spawnedBlockList, bool isForceRespawn)
{
    if (isForceRespawn) DespawnAllShapes();
    for (const auto& spawned : spawnedShapeList)
        if (spawned.IsActive()) return;
    // Unset when the level had no spawn tables: the tray stays empty and the wave count does not
    // move.
    if (!activeShapeSpawnData) return;

    UpdateDifficultyLevelMode();
    Colors colors{};
    const Ids ids = GetShapeIdsInLevel(spawnedBlockList, waveCount, colors);
    StartAppear(SpawnShapeFromIds(ids, &colors, true), defualtShapeAppearingSeconds);
    // Counted after the deal, unlike in classic, so here waveCount numbers the next wave: the wave
    // dealt at 4 leaves it at 5. Restoring a saved tray therefore leaves the count alone.
    waveCount = RecordLimits::SaturatingAdd(waveCount, 1, RecordLimits::MaxCounter);
}

// Gives the freshly dealt wave its jewels and rockets. It needs the whole of spawnedShapeList,
// since LevelDeal decides for all the shapes in one call, and without a context the shapes stay
// plain.
void ShapeSpawner::DecorateLevelShapes()
{
    const IShapeSpawnerContext* context = IShapeSpawnerContext::Inst;
    if (!context) return;
    std::vector<Shape*> shapes;
    std::vector<int> cellCounts;
    for (const auto& spawned : spawnedShapeList)
        if (Shape* shape = spawned.Get()) {
            // Shapes and cell counts are filled together and gone shapes skipped in both, so index
            // k names the same shape in shapes, cellCounts and specials.
            shapes.push_back(shape);
            cellCounts.push_back(static_cast<int>(shape->ShapeBlocks.size()));
        }
    std::vector<LevelDeal::Special> specials(shapes.size());
    std::vector<CollectData> jewels;
    LevelDeal::Decorate(achievement, context->IsSpawnRocket(), context->RocketSpawnChance(),
                        context->GetCollectCompletedJewelColors(), cellCounts, Rng(), specials, jewels);
    for (size_t k = 0; k < shapes.size(); ++k) {
        const LevelDeal::Special& special = specials[k];
        // A negative index marks a shape that gets no special cell. Of the others, each type but
        // Jewel is set as a rocket.
        if (special.Index < 0) continue;
        if (special.Type == BlockType::Jewel)
            shapes[k]->SetShapeBlockToJewel(special.Color, special.Index);
        else
            shapes[k]->SetShapeBlockToRocket(special.Index);
    }
}

// Rebuilds a saved tray, record i going to slot i; slots beyond the records stay empty. The result
// holds only the ids that were really placed, which lets Initialize notice a tray that came back
// with nothing.
ShapeSpawner::Ids ShapeSpawner::SpawnFromPlayData(const std::vector<SpawnedShapesData>& datas, bool withSpecialCells)
{
    Ids ids{InvalidShapeId, InvalidShapeId, InvalidShapeId};
    Colors colors = {BlockColor::None, BlockColor::None, BlockColor::None};
    for (size_t i = 0; i < ids.size() && i < datas.size(); ++i) {
        ids[i] = datas[i].ShapeId;
        colors[i] = datas[i].ShapeColor;
        // A damaged record without a shape colour still gets a proper one.
        if (ids[i] != InvalidShapeId && !IsShapeColor(colors[i])) colors[i] = GetRandomBlockColor();
    }
    // Passed as not journey even for a journey round, since DecorateLevelShapes would otherwise
    // draw new specials on top of the saved ones restored below.
    const Ids spawned = SpawnShapeFromIds(ids, &colors, false);
    if (!withSpecialCells) return spawned;
    for (const auto& entry : spawnedShapeList) {
        Shape* shape = entry.Get();
        const size_t slot = static_cast<size_t>(entry.slot);
        if (!shape || slot >= datas.size()) continue;
        // Looked up by slot and not by list position, because empty slots have no entry. With ids
        // in slots 0 and 2 only, the second entry must read record 2, not record 1.
        const SpawnedShapesData& data = datas[slot];
        if (data.ShapeId == InvalidShapeId || data.CollectBlockIndex == -1) continue;
        // The index comes from the save and may not fit the shape the catalogue now gives for this
        // id; such a special is dropped and the shape stays plain.
        if (data.CollectBlockIndex < 0 || data.CollectBlockIndex >= static_cast<int>(shape->ShapeBlocks.size()))
            continue;
        if (data.CollectBlockType == BlockType::Jewel) {
            shape->SetShapeBlockToJewel(data.CollectBlockColor, data.CollectBlockIndex);
        } else if (data.CollectBlockType == BlockType::Gear && data.CollectGearType == GearType::Rocket) {
            shape->SetShapeBlockToRocket(data.CollectBlockIndex);
        }
    }
    return spawned;
}

// --- slots ---------------------------------------------------------------------------------------

Shape* ShapeSpawner::TakeShape(const ShapeTemplate& shapeTemplate, int slotIndex)
{
    const std::string& key = shapeTemplate.Name;
    if (!ContentsServices::IsExistInPool(key)) {
        Node* prefab = nullptr;
        if (auto it = shapePrefabs.find(key); it != shapePrefabs.end()) prefab = it->second.Get();
        if (!prefab) {
            Node* root = prefabRoot.Get();
            if (!root) {
                root = Platform::Engine::Current().CreateRoot("ShapePrefabs", false);
                prefabRoot = root->Ref();
            }
            Shape::Layout layout;
            layout.Name = key;
            layout.ShapeID = shapeTemplate.ShapeID;
            layout.DefaultColor = shapeTemplate.DefaultColor;
            // Cells are passed as row then column, in catalogue order, which is the order Layout
            // asks for.
            for (const auto& cell : shapeTemplate.ShapeBlocks) layout.Cells.emplace_back(cell.RowId, cell.ColumnId);
            layout.StartOffsetX = shapeTemplate.StartOffsetX;
            layout.StartOffSetY = shapeTemplate.StartOffSetY;
            prefab = Shape::CreatePrefab(root, layout);
            shapePrefabs[key] = prefab->Ref();
        }
        ContentsServices::RegisterPool(key, prefab, 2);
    }
    Node* copy = ContentsServices::Spawn(key, Slot(slotIndex), shapeSpawnPosition);
    return copy ? copy->GetComponent<Shape>() : nullptr;
}

// Fills the slots from ids and returns the ids that were placed. With ids {5, 99, 8} and 99 not in
// the catalogue, the result is {5, InvalidShapeId, 8}. The list of the last wave is simply
// dropped, so its shapes must be despawned or inactive beforehand, or nothing here would track
// them any more. Without a catalogue it returns before touching that list.
ShapeSpawner::Ids ShapeSpawner::SpawnShapeFromIds(const Ids& ids, const Colors* colors, bool isJourneyMode)
{
    Ids spawned{InvalidShapeId, InvalidShapeId, InvalidShapeId};
    if (!globalShapeList) return spawned;
    const Colors waveColors = colors ? *colors : GetRandomBlockColors();
    lastWaveColors = waveColors;
    spawnedShapeList.clear();

    std::vector<int> unknown;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == InvalidShapeId) continue;
        const ShapeTemplate* shapeTemplate = nullptr;
        // An id the catalogue lacks (an old save, a level made for a newer
        // catalogue) leaves its slot empty; the other slots are still dealt.
        if (!globalShapeList->TryGetShapeFromId(ids[i], shapeTemplate)) {
            unknown.push_back(ids[i]);
            continue;
        }
        if (!Platform::Engine::HasCurrent()) break;
        Shape* shape = TakeShape(*shapeTemplate, static_cast<int>(i));
        // Ends the deal rather than the slot: later slots stay empty too, while the shapes already
        // placed are kept and reported.
        if (!shape) break;
        shape->SetContainerTransform(shapeContainerTrs[i], this);
        shape->SetShapeBlockColors(waveColors[i]);
        // The slot is stored because the position in the list falls behind it as soon as a slot is
        // left empty.
        spawnedShapeList.push_back({shape->GetNode()->Ref(), shape, static_cast<int>(i)});
        spawned[i] = ids[i];
    }
    if (!unknown.empty())
        Platform::Log::Warning("Tray: shape ids not in the catalogue left their slots empty: " + JoinIds(unknown));
    lastWaveIds = spawned;
    // Comes after the loop, as the specials are shared out over the complete wave.
    if (isJourneyMode) DecorateLevelShapes();
    return spawned;
}

// While the component is inactive or disabled no routine is started, so the shapes are placed but
// their Appear is not called from here.
void ShapeSpawner::StartAppear(const Ids& ids, float delaySeconds)
{
    if (!IsActiveAndEnabled()) return;
    appearRoutine = StartCoroutine(AppearShapesAsync(ids, delaySeconds));
}

// The ids are taken by value because the routine runs on after StartAppear has returned, when a
// reference could point to a temporary that is gone.
Platform::Routine ShapeSpawner::AppearShapesAsync(Ids ids, float delaySeconds)
{
    co_await Platform::WaitForSeconds(delaySeconds);
    size_t next = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == InvalidShapeId) continue;
        if (next >= spawnedShapeList.size()) break;
        // Entries are paired with the valid ids in order, not by index. For {5, InvalidShapeId,
        // 8}, slot 0 takes entry 0 and slot 2 takes entry 1. next moves on even if the shape is
        // gone, so the later pairs still match.
        Shape* shape = spawnedShapeList[next++].Get();
        if (!shape) continue;
        shape->Appear();
        if (ContentsServices::IsExistInPool(SpawnVfxKey) && shapeContainerTrs[i])
            ContentsServices::PlayEffect(SpawnVfxKey, nullptr, shapeContainerTrs[i]->Position() + spawnedVfxOffset);
    }
}

// The entries stay in spawnedShapeList, only inactive, and that is what the checks in the Respawn
// methods look for. IsActive is asked first because the stored pointer may belong to a copy
// already returned.
void ShapeSpawner::DespawnAllShapes()
{
    for (const auto& spawned : spawnedShapeList)
        if (spawned.IsActive()) spawned.shape->Despawn();
}

// Returns one record per slot, so a record's index is its slot, as SpawnFromPlayData expects.
// Slots without an active shape keep a default record.
std::vector<SpawnedShapesData> ShapeSpawner::GetSpawnedShapesData() const
{
    std::vector<SpawnedShapesData> records(shapeContainerTrs.size());
    for (const auto& spawned : spawnedShapeList) {
        if (!spawned.IsActive() || spawned.slot < 0 || spawned.slot >= static_cast<int>(records.size())) continue;
        Shape* shape = spawned.shape;
        SpawnedShapesData& record = records[static_cast<size_t>(spawned.slot)];
        record.ShapeId = shape->ShapeID;
        record.ShapeColor = shape->DefaultColor;
        const ShapeBlock* special = nullptr;
        const int index = shape->TryGetLevelModeBlock(special);
        // A negative index means the shape has no special cell, and the collect fields then keep
        // their defaults.
        if (index >= 0 && special) {
            record.CollectBlockIndex = index;
            record.CollectBlockType = special->BlockType;
            record.CollectBlockColor = special->BlockColor;
            record.CollectGearType = special->GearType;
        }
    }
    return records;
}

std::vector<Shape*> ShapeSpawner::GetSpawnedShapes() const
{
    std::vector<Shape*> shapes;
    for (const auto& spawned : spawnedShapeList)
        if (spawned.IsActive()) shapes.push_back(spawned.shape);
    return shapes;
}

// With layout off, LayoutSlots returns at once and cannot undo the raised slot's new place among
// its siblings. EnsureSlots turns it on again at the next set-up.
void ShapeSpawner::OnShapeSelected(Shape* /*selectedShape*/, Node* selectedShapeContainerTr)
{
    horizontalLayoutEnabled = false;
    if (selectedShapeContainerTr) selectedShapeContainerTr->SetAsLastSibling();
}

void ShapeSpawner::AllSpawnedShapesColorToGray()
{
    for (const auto& spawned : spawnedShapeList)
        if (spawned.IsActive()) spawned.shape->SetShapeBlocksColorToGray();
}

// Only shapes still active are sent back; an inactive entry has left the tray and must not be
// pulled into its slot again.
void ShapeSpawner::AllSpawnedShapesRestoreToContainer()
{
    for (const auto& spawned : spawnedShapeList)
        if (spawned.IsActive()) spawned.shape->RestoreToContainer();
}

void ShapeSpawner::OnDisable()
{
    // The wave's shapes go back to their pools rather than being destroyed:
    // the pools keep the idle copies and would hand out torn-down ones.
    DespawnAllShapes();
    // Cleared only after the despawn, which walks this list. The slots, the wave count and the
    // tier log are kept; the next Initialize loads again what is released here.
    spawnedShapeList.clear();
    randomBlockColorList.clear();
    dynamicShapeSpawner.reset();
    globalShapeList.reset();
    classicActiveSpawnData.clear();
    classicShapeDataDictionary.clear();
}

} // namespace DrennGames
