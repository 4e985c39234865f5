// A stored journey attempt, whatever its bytes, goes through the game's own
// read onto a real headless level scene of a shipped level (picked by the
// input's length) and the bot plays a few moves: no error may escape a
// callback, the level's board must be built, and the attempt the game saves
// must need no repair.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "Entities/SeasonDataLoader.h"
#include "FuzzResume.h"
#include "Managers/GameManager.h"
#include "Rules/RoundSeed.h"
#include "Scenes/LevelScene.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;

namespace {
struct Host {
    Platform::Engine engine;
    Platform::MemoryPreferenceStore* store = nullptr;
    LevelScene scene;
    std::vector<LevelData> levels;

    Host()
    {
        store = FuzzResume::PrepareEngine(engine);
        SeasonDataLoader loader;
        if (!loader.LoadManifest(PLORRIX_SOURCE_DIR "/assets/levels/manifest.json")) std::abort();
        const int highest = loader.LoadAllSeasonData();
        for (int season = 1; season <= highest; ++season)
            if (const auto* list = loader.GetLoadedLevelDatas(season))
                levels.insert(levels.end(), list->begin(), list->end());
        if (levels.empty()) std::abort();
        Platform::Node* root = engine.CreateCanvas("LevelScene", false);
        scene = LevelScene::Build(root);
    }
};

Host& TheHost()
{
    static Host host;
    return host;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Host& host = TheHost();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const LevelData& level = host.levels[size % host.levels.size()];
    UserData user;
    user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
    user.Season = level.SeasonNumber;
    user.Level = level.LevelNumber;
    user.PlayedSeasons = {level.SeasonNumber};
    host.store->SetString(Defines::DrennDefines::PPKEY_USER_DATA, RecordCodec::Encode(user));
    FuzzResume::Store(*host.store, Defines::DrennDefines::PPKEY_JOURNEY_MODE_DATA, input);
    UserDataManager* manager = UserDataManager::Instance();
    manager->JourneyPlayData = JourneyModeData{};
    manager->ReadAllUserData();
    GameManager* game = GameManager::Instance();
    game->LevelDataDict = {{level.LevelNumber, level}};
    game->TargetLevelData = level;
    RoundSeed::SetRunSeed(size);

    host.scene.Root->SetActive(true);
    FuzzResume::Steps(host.engine, 30);
    FuzzResume::ExpectNoUncaughtError();
    if (static_cast<int>(host.scene.Board->GetSpawnedCellBlocks().size()) != level.RowCount * level.ColumnCount)
        std::abort();
    FuzzResume::PlayFewMoves(host.engine, *host.scene.Player, *host.scene.Tray, size, 60,
                             [&] { return host.scene.Controller->IsGameStateEnded; });
    FuzzResume::ExpectPlayable(manager->JourneyPlayData);
    host.scene.Root->SetActive(false);
    FuzzResume::Steps(host.engine, 2);
    return 0;
}
