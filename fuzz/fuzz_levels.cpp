// Shipped level data read at start-up: any text must read as a level or as
// nothing, and a level must write and read back to the same level in both
// forms; any manifest text must parse or be refused, never naming a file
// outside its folder; the season loader must answer a season number or -1.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Core/Exceptions.h"
#include "Entities/LevelData.h"
#include "Entities/SeasonDataLoader.h"
#include "Entities/SeasonManifest.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Log.h"
#include "Rules/Block.h"
#include "Rules/ContentsServices.h"
#include "Rules/GameBoard.h"
#include "Rules/IGameSceneContext.h"
#include "Rules/LevelPlay.h"
#include "UI/AchievementPanel.h"
#include "Utils/EncDec.h"

using namespace DrennGames;

namespace {
// One headless journey scene for every input: a board, the journey rules and the mission keeper.
struct BoardHost : IGameSceneContext {
    Platform::Engine engine;
    GameBoard* board = nullptr;
    LevelPlay* play = nullptr;
    UI::AchievementPanel* panel = nullptr;

    BoardHost()
    {
        Platform::Node* prefabs = engine.CreateRoot("Prefabs", false);
        Block::RegisterBoardPools(prefabs);
        Platform::Node* canvas = engine.CreateCanvas("Canvas");
        board = canvas->CreateChild("Board")->AddComponent<GameBoard>();
        play = canvas->CreateChild("LevelPlay")->AddComponent<LevelPlay>();
        panel = canvas->CreateChild("Achievement")->AddComponent<UI::AchievementPanel>();
        play->board = board;
        play->panelAchievement = panel;
        IGameSceneContext::Inst = this;
    }
    void AddBubbleRectTr(Platform::Node* n) override { play->AddBubbleRectTr(n); }
    void RemoveBubbleRectTr(Platform::Node* n) override { play->RemoveBubbleRectTr(n); }
    void OnUpdateCombo(int, int, int, bool) override {}
    void RestoreThemeUI(bool) override {}
};

BoardHost& Host()
{
    static BoardHost host;
    return host;
}

// The level goes onto a board; the saved board must come back as it was saved.
void ImportBoard(const LevelData& level)
{
    BoardHost& host = Host();
    JourneyModeData record;
    try {
        if (level.Achievement) host.panel->Initialize(&*level.Achievement);
        host.play->RequestLevelPlay(record, level);
    } catch (const ArgumentOutOfRangeException&) {
        return; // the game's answer to impossible data
    } catch (const NotImplementedException&) {
        return;
    }
    if (static_cast<int>(host.board->SpawnedCellBlocks().size()) != level.RowCount * level.ColumnCount) std::abort();
    host.play->WriteLevelPlayData(record);
    record.IsExistPlayData = true;
    host.play->RequestLevelPlay(record, level);
    JourneyModeData again;
    host.play->WriteLevelPlayData(again);
    if (again.ExistBlocks != record.ExistBlocks || again.ExistGears != record.ExistGears ||
        again.ExistBubbles != record.ExistBubbles)
        std::abort();
}

void ReadLevel(std::string_view text)
{
    const auto level = LevelData::FromJson(text);
    if (!level) return;
    ImportBoard(*level);
    for (const std::string& written : {level->ToJson(), level->ToJsonIndented()}) {
        const auto again = LevelData::FromJson(written);
        if (!again || !(*again == *level)) std::abort();
    }
    const LevelData copy = level->DeepCopy();
    if (level->Achievement && level->CustomTargetPriorityTypes && !LevelData::IsCompare(*level, copy)) std::abort();
}

void ReadManifest(std::string_view text)
{
    std::string error;
    const auto manifest = SeasonManifest::Parse(text, error);
    if (!manifest) {
        if (error.empty()) std::abort();
        return;
    }
    for (const auto* list : {&manifest->TextAssetsEntities, &manifest->SpriteAssetsEntities})
        for (const auto& entry : *list)
            for (const auto& name : entry.Names)
                if (std::string why; !SeasonManifest::IsContainedName(name, why)) std::abort();
}

void Load(std::string text)
{
    SeasonDataLoader loader;
    loader.levelDataJsonTextEntities = {{1, {{"fuzz", std::move(text)}}}};
    const int result = loader.LoadAllSeasonData();
    if (result != 1 && result != -1) std::abort();
    if ((result == -1) == loader.LastError().empty()) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {}), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadLevel(text);
    ReadManifest(text);
    Load(std::string(text));
    if (const auto plain = EncDec::Decrypt2(text)) ReadLevel(*plain);
    // The same text as a shipped asset: what the loader sees after pack
    // (only UTF-8 text can be one; encrypt and decrypt agree on that).
    if (EncDec::FirstInvalidUtf8(text) == std::string_view::npos) {
        const std::string asset = EncDec::Encrypt(text);
        if (EncDec::Decrypt(asset) != std::optional<std::string>(std::string(text))) std::abort();
        Load(asset);
    } else {
        try {
            EncDec::Encrypt(text);
            std::abort(); // accepted what Decrypt would refuse
        } catch (const std::invalid_argument&) {}
    }
    return 0;
}
