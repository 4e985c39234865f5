// The game in its real window (SDL backend on a virtual display), with the
// real save data of a folder, played by mouse events for the kill tests.
//   plorrix_round_driver ASSETS DATA_DIR classic|journey play
//     enters the mode the way the start-up leads there, then for each line
//     read on stdin places one shape by pressing, dragging and releasing the
//     mouse over the window; after each release it prints "released K", after
//     the placement has been resolved "placed K <the round's record as JSON>".
//     Rounds are recorded into DATA_DIR/replays, as in the game.
//   plorrix_round_driver ASSETS DATA_DIR classic|journey resume
//     starts again on the folder, enters the mode and prints
//     "resumed <the round's record as JSON>" of the board, tray, score and
//     combo the game resumed with.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "Core/Extensions.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Camera.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Rules/ClassicBot.h"
#include "Rules/GamePlay.h"
#include "Rules/RoundSeed.h"
#include "Rules/Shape.h"
#include "Rules/ShapeBlock.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/GameSceneBase.h"
#include "Scenes/LevelScene.h"
#include "Scenes/LevelSceneBase.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/GameWindow.h"
#include "Sdl/SdlResourceStore.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::SceneType;

namespace {

constexpr float Dt = 1.0f / 60.0f;

struct Game {
    Platform::Engine& engine;
    Platform::Sdl::GameWindow& window;
    bool journey = false;
    ClassicScene classic;
    LevelScene level;

    GamePlay* Player() const { return journey ? static_cast<GamePlay*>(level.Player) : classic.Player; }
    const IClassicSpawner* Tray() const
    {
        return journey ? static_cast<const IClassicSpawner*>(level.Tray) : classic.Spawner;
    }
    IGameSceneContext* Scene() const
    {
        return journey ? static_cast<IGameSceneContext*>(level.Controller) : classic.Controller;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) window.Frame(Dt);
    }
    // The round as the game holds it now, in its stored form.
    std::string Record() const
    {
        Scene()->UpdatePlayData();
        UserDataManager* data = UserDataManager::Instance();
        return journey ? JsonParser::ToJson(data->JourneyPlayData) : JsonParser::ToJson(data->ClassicPlayData);
    }
    void Mouse(Uint32 type, Platform::Vector3 world)
    {
        const Platform::Vector2 screen = engine.MainCamera().WorldToScreenPoint(world);
        int x = 0, y = 0;
        window.ScreenToWindow(screen.x, screen.y, x, y);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
};

bool WaitFor(Game& game, float seconds, const std::function<bool()>& done)
{
    for (float t = 0; t < seconds; t += Dt) {
        if (done()) return true;
        game.Frames(1);
    }
    return done();
}

bool Enter(Game& game)
{
    Platform::Engine& engine = game.engine;
    if (!WaitFor(game, 30.0f, [&] {
            return SceneManager::IsExist() && SceneManager::Instance()->CurrentSceneType() == SceneType::MainScene;
        }))
        return false;
    game.Frames(12);
    if (!game.journey) {
        SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
    } else {
        MainSceneBase::Instance()->OnLevelPlayButton();
    }
    const SceneType target = game.journey ? SceneType::LevelModeScene : SceneType::ClassicModeScene;
    if (!WaitFor(game, 10.0f, [&] { return SceneManager::Instance()->CurrentSceneType() == target; })) return false;
    (void)engine;
    // The slots grow in (and the journey's mission intro ends), and the
    // scene's fade is over.
    const bool ready = WaitFor(game, 10.0f, [&] {
        GamePlay* player = game.Player();
        return player && !player->IsLockedInput() && !player->IsResolving();
    });
    game.Frames(120);
    return ready;
}

// One placement by the mouse: press on the shape's first cell, drag until the
// held shape sits over the bot's cell, release.
bool Place(Game& game, ClassicBot& bot)
{
    GamePlay* player = game.Player();
    const auto move = bot.ChooseMove(*player, *game.Tray());
    if (!move) return false;
    Shape* shape = game.Tray()->GetShapeInSlot(move->Slot);
    Block* target = nullptr;
    if (!shape || !player->board->TryGetBlockByRowColumn(move->Row, move->Column, target)) return false;
    game.Mouse(SDL_MOUSEBUTTONDOWN, shape->ShapeBlockImages().front()->GetNode()->Position());
    game.Frames(1);
    if (player->CurrentShape() != shape) {
        std::fprintf(stderr, "driver: the press did not pick up the shape of slot %d\n", move->Slot);
        return false;
    }
    // The held shape grows to board size and follows the pointer with a lag: aim again once it has.
    for (int aim = 0; aim < 3; ++aim) {
        game.Mouse(SDL_MOUSEMOTION, player->PointerWorldForCell(*target));
        game.Frames(20);
    }
    game.Mouse(SDL_MOUSEBUTTONUP, player->PointerWorldForCell(*target));
    game.Frames(1);
    if (player->CurrentShape() != nullptr) std::fprintf(stderr, "driver: the release did not place the shape\n");
    return player->CurrentShape() == nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: plorrix_round_driver ASSETS DATA_DIR classic|journey play|resume\n");
        return 2;
    }
    const std::string assets = argv[1];
    const bool journey = std::string(argv[3]) == "journey";
    const bool resume = std::string(argv[4]) == "resume";
    setenv("PLORRIX_RENDER_PATH", "software", 1);
    Platform::SetDataFolderOverride(argv[2]);
    // The resumed start has another run seed: what it resumes must come from the save alone.
    RoundSeed::SetRunSeed(resume ? 99u : 5u);
    Extensions::EffectsRandom().SetSeed(resume ? 99u : 5u);

    // Rounds are recorded as the game records them.
    GameSceneBase::ReplayFolder = Platform::DataFolder() / "replays";
    Platform::Engine engine;
    engine.SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(assets));
    engine.App().PersistentDataPath = Platform::DataFolder().string();
    engine.SetPreferences(Platform::SqlitePreferenceStore::OpenInDataFolder());
    Platform::Sdl::GameWindow window(engine, assets);
    std::string error;
    if (!window.Open("Plorrix", &error, 720, 1280, true)) {
        std::fprintf(stderr, "driver: %s\n", error.c_str());
        return 1;
    }
    Game game{engine, window, journey, {}, {}};
    SceneAssembly::Options options;
    options.classic = [&game](Platform::Node* root) { game.classic = SceneAssembly::BuildClassicGame(root); };
    options.journey = [&game](Platform::Node* root) { game.level = LevelScene::Build(root, {true}); };
    // The scene's objects live in the engine; the handle is not needed.
    (void)SceneAssembly::Build(engine, options);
    if (!Enter(game)) {
        std::fprintf(stderr, "driver: the %s scene did not start\n", argv[3]);
        return 1;
    }
    if (resume) {
        std::cout << "resumed " << game.Record() << std::endl;
        return 0;
    }
    ClassicBot bot(ClassicBot::Kind::Greedy, 11);
    std::string line;
    for (int k = 1; std::getline(std::cin, line); ++k) {
        GamePlay* player = game.Player();
        if (!Place(game, bot)) {
            std::fprintf(stderr, "driver: placement %d did not happen\n", k);
            return 1;
        }
        std::cout << "released " << k << std::endl;
        if (!WaitFor(game, 10.0f, [&] { return !player->IsResolving(); })) return 1;
        game.Frames(1);
        std::cout << "placed " << k << " " << game.Record() << std::endl;
        // Until the next placement is asked for, the game runs on (pop-ups, the no-space check).
        game.Frames(30);
    }
    return 0;
}
