// A stored classic round, whatever its bytes, goes through the game's own read
// (decrypt, strict JSON, repair) onto a real headless classic scene with the
// game's HUD, and the bot plays a few moves: no error may escape a callback,
// the board must be built, and the round the game saves must need no repair.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "FuzzResume.h"
#include "Rules/RoundSeed.h"
#include "Scenes/ClassicScene.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;

namespace {
struct Host {
    Platform::Engine engine;
    Platform::MemoryPreferenceStore* store = nullptr;
    ClassicScene scene;

    Host()
    {
        store = FuzzResume::PrepareEngine(engine);
        Platform::Node* root = engine.CreateCanvas("ClassicScene", false);
        ClassicSceneOptions options;
        options.GameHud = true;
        scene = ClassicScene::Build(root, options);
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
    UserData user;
    user.IsPlayedTutorial = true;
    host.store->SetString(Defines::DrennDefines::PPKEY_USER_DATA, RecordCodec::Encode(user));
    FuzzResume::Store(*host.store, Defines::DrennDefines::PPKEY_CLASSIC_MODE_DATA, input);
    UserDataManager* manager = UserDataManager::Instance();
    manager->ClassicPlayData = ClassicModeData{};
    manager->ReadAllUserData();
    RoundSeed::SetRunSeed(size);

    host.scene.Root->SetActive(true);
    FuzzResume::Steps(host.engine, 30);
    FuzzResume::ExpectNoUncaughtError();
    if (host.scene.Board->GetSpawnedCellBlocks().size() != 64) std::abort();
    FuzzResume::PlayFewMoves(host.engine, *host.scene.Player, *host.scene.Spawner, size, 40,
                             [&] { return host.scene.Controller->IsGameStateEnded; });
    FuzzResume::ExpectPlayable(manager->ClassicPlayData);
    host.scene.Root->SetActive(false);
    FuzzResume::Steps(host.engine, 2);
    return 0;
}
