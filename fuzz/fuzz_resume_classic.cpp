// A stored classic round, whatever its bytes, goes through the game's own read
// (decrypt, strict JSON, repair) onto a real headless classic scene with the
// game's HUD, and the bot plays a few moves: no error may escape a callback,
// the board must be built, and the round the game saves must need no repair.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Contents/ClassicBot.h"
#include "Frameworks/DrennDefines.h"
#include "Frameworks/Extensions.h"
#include "Frameworks/SceneBase/ClassicScene.h"
#include "FuzzResume.h"
#include "Platform/Engine.h"
#include "Simulation/HeadlessAssetStore.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;

namespace {
constexpr float Frame = 1.0f / 60.0f;

struct Host {
    Platform::Engine engine;
    Platform::MemoryPreferenceStore* store = nullptr;
    ClassicScene scene;

    Host()
    {
        FuzzResume::WatchLog();
        engine.SetResources(std::make_unique<Simulation::HeadlessAssetStore>(PLORRIX_SOURCE_DIR "/assets"));
        auto owned = std::make_unique<Platform::MemoryPreferenceStore>();
        store = owned.get();
        engine.SetPreferences(std::move(owned));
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
    Extensions::SetRandomSeed(size);

    host.scene.Root->SetActive(true);
    for (int f = 0; f < 30; ++f) host.engine.Step(Frame);
    FuzzResume::ExpectNoUncaughtError();
    if (host.scene.Board->GetSpawnedCellBlocks().size() != 64) std::abort();
    ClassicBot bot(ClassicBot::Kind::Greedy, size);
    for (int move = 0; move < 3 && !host.scene.Controller->IsGameStateEnded; ++move) {
        const auto chosen = bot.ChooseMove(*host.scene.Player, *host.scene.Spawner);
        if (!chosen || !ClassicBot::Perform(*host.scene.Player, *host.scene.Spawner, *chosen)) break;
        for (int f = 0; f < 40; ++f) host.engine.Step(Frame);
        FuzzResume::ExpectNoUncaughtError();
    }
    FuzzResume::ExpectPlayable(manager->ClassicPlayData);
    host.scene.Root->SetActive(false);
    for (int f = 0; f < 2; ++f) host.engine.Step(Frame);
    return 0;
}
