/*
 * Builds every root of the game in code and wires them to the managers. Build makes the managers
 * first, then the start-up, menu, journey and classic roots, then the input blocker and the save
 * notice, and at the end hands the four scene roots to SceneManager. The order of the canvases
 * matters, because later ones lie over earlier ones. Missing sounds, tables or season data are
 * logged as warnings and building goes on. RunUntilScene then steps the engine until a wanted
 * scene has settled.
 */
#include "Scenes/SceneAssembly.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "Core/Extensions.h"
#include "Entities/SeasonDataLoader.h"
#include "Localization/LocalizationManager.h"
#include "Managers/FadeCanvas.h"
#include "Managers/InputManager.h"
#include "Managers/PreventInputManager.h"
#include "Managers/ResourceManager.h"
#include "Managers/SceneManager.h"
#include "Managers/SoundManager.h"
#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Log.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/InitializeSceneBase.h"
#include "Scenes/MainSceneBase.h"
#include "UI/HouseAdCards.h"
#include "UI/MainSceneUI.h"
#include "UI/SaveFailureNotice.h"
#include "UI/UiBuilder.h"

namespace DrennGames::FrameWork {

using Defines::ResourcesKey;
using Defines::SceneType;
using Platform::Color;
using Platform::Node;
using UI::UiBuilder;

namespace {

// Every clip the game may ask for, as listed by the sound manifest.
void AddClips(Platform::Engine& engine, SoundManager& sound)
{
    const auto manifest = engine.Resources().LoadText("manifest/sounds.txt");
    if (!manifest) {
        Platform::Log::Warning("sound manifest \"manifest/sounds.txt\" is missing: the game plays no sound");
        return;
    }
    std::istringstream lines(*manifest);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // Only the end of a line is trimmed, for files with Windows line ends or stray blanks:
        // "click \r" gives "click". A '#' therefore marks a comment only as the first character of
        // the line.
        if (!line.empty() && line.front() != '#') sound.AddClip(line);
    }
}

// The catalogue and the eight classic tier tables, under their ResourcesKey names.
void AddTextAssets(ResourceManager& resources)
{
    const std::pair<ResourcesKey, const char*> assets[] = {
        {ResourcesKey::GlobalShapeList, "resources/GlobalShapeList"},
        {ResourcesKey::ClassicStarterShapeDataText, "resources/Classic_8x8_0"},
        {ResourcesKey::ClassicNormalShapeDataText, "resources/Classic_8x8_1"},
        {ResourcesKey::ClassicHardShapeDataText, "resources/Classic_8x8_2"},
        {ResourcesKey::ClassicSuperHardShapeDataText, "resources/Classic_8x8_3"},
        {ResourcesKey::ClassicHellShapeDataText, "resources/Classic_8x8_4"},
        {ResourcesKey::ClassicSuperHell1ShapeDataText, "resources/Classic_8x8_5"},
        {ResourcesKey::ClassicSuperHell2ShapeDataText, "resources/Classic_8x8_6"},
        {ResourcesKey::ClassicSuperHell3ShapeDataText, "resources/Classic_8x8_7"},
    };
    // Each table is stored under the text form of its enum key, so a lookup has to build its key
    // with the same ToKey. A missing table does not stop the others from loading.
    for (const auto& [key, name] : assets)
        if (!resources.LoadTextAsset(Extensions::ToKey(key), name))
            Platform::Log::Warning(std::string("text asset \"") + name + "\" is missing");
}

Node* BuildInitializeScene(Platform::Engine& engine)
{
    Node* root = engine.CreateCanvas("InitializeScene");
    UiBuilder::AddStretchedImage(root, "Background", "theme1_1");
    UiBuilder::AddImage(root, "Logo", "logo", {0, 120}, {600, 236});
    Platform::Text* loading = UiBuilder::AddText(root, "LoadingText", UI::TextTag{"loading"}, {0, -420}, {600, 60}, 34,
                                                 false, Color::FromRgb(0xDCE2FF));
    // Starts hidden; the controller gets the node below, so it can show the text when it is
    // needed.
    loading->GetNode()->SetActive(false);
    auto* controller = root->AddComponent<InitializeSceneBase>();
    controller->loadingText = loading->GetNode();
    // The season list is designer data of this scene: levels/manifest.json of the game data.
    if (auto* files = dynamic_cast<Platform::FileResourceStore*>(&engine.Resources()))
        if (!controller->seasonDataLoader->LoadManifest(std::filesystem::path(files->Root()) / "levels/manifest.json",
                                                        files))
            Platform::Log::Warning("season manifest not loaded: journey mode has no seasons");
    return root;
}

// The scene's pool templates get their pictures (designer data).
void DressPrefabs(Node* classicRoot)
{
    Platform::IResourceStore& resources = classicRoot->GetEngine().Resources();
    // Does nothing when the template or its image is absent, so a classic root without this pool
    // can still be dressed.
    if (Node* bubble = classicRoot->Find("Prefabs/bubble_block"))
        if (auto* image = bubble->GetComponent<Platform::Image>()) image->Sprite = resources.GetSprite("bubble_block");
}

} // namespace

Node* SceneAssembly::BuildManagers(Platform::Engine& engine)
{
    // The language first: every text built after it reads the player's language.
    LocalizationManager::Create(engine);
    Node* root = engine.CreateCanvas("SceneManagers");
    root->AddComponent<SceneManager>();
    // The clips and text tables are loaded as soon as their managers exist, so they are in place
    // before any scene root is built.
    AddClips(engine, *root->AddComponent<SoundManager>());
    AddTextAssets(*root->AddComponent<ResourceManager>());
    root->AddComponent<InputManager>();
    root->AddComponent<PreventInputManager>();
    return root;
}

SceneAssembly SceneAssembly::Build(Platform::Engine& engine, const Options& options)
{
    SceneAssembly scene;
    UI::HouseAdCards::Install();
    // Must come before the scene roots: it creates the localization that their texts read while
    // they are being built.
    scene.managersRoot = BuildManagers(engine);
    scene.sceneManager = scene.managersRoot->GetComponent<SceneManager>();
    scene.initializeRoot = BuildInitializeScene(engine);

    // The false leaves the root inactive, as for the two game roots below: they are fully built
    // here but stay off until their scene is entered.
    scene.mainRoot = engine.CreateCanvas("MainScene", false);
    auto* main = scene.mainRoot->AddComponent<MainSceneBase>();
    main->view = UI::MainSceneUI::Build(scene.mainRoot);
    // An empty builder converts to false, so the menu knows whether there is a journey game behind
    // the level root.
    main->isJourneySceneAvailable = static_cast<bool>(options.journey);

    // Made even without a journey builder, so the links between scenes and SetSceneRoots below
    // have a root for each of the four scenes.
    scene.levelRoot = engine.CreateCanvas("LevelScene", false);
    if (options.journey) options.journey(scene.levelRoot);

    scene.classicRoot = engine.CreateCanvas("ClassicScene", false);
    // A given builder takes the place of the standard game entirely, so the pictures set by
    // DressPrefabs are then its own concern.
    if (options.classic)
        options.classic(scene.classicRoot);
    else
        BuildClassicGame(scene.classicRoot);

    // Where each scene leads: the menu to either game, a game back to the
    // menu, the start-up to the menu or (a new player) the classic game. The
    // renderer makes the next scenes' art while one shows.
    engine.SetNextRoots(scene.initializeRoot, {scene.mainRoot, scene.classicRoot});
    engine.SetNextRoots(scene.mainRoot, {scene.classicRoot, scene.levelRoot});
    engine.SetNextRoots(scene.classicRoot, {scene.mainRoot});
    engine.SetNextRoots(scene.levelRoot, {scene.mainRoot});

    // Last root, so the blocker covers every scene: it catches each touch
    // while an outside dialogue is up.
    Node* blockerCanvas = engine.CreateCanvas("PreventInputCanvas");
    Platform::Image* blocker =
        UiBuilder::AddStretchedImage(blockerCanvas, "PreventInput", {}, Color{0, 0, 0, 0.35f}, true);
    // Hidden at first, as an active blocker would catch every touch from the first frame.
    blocker->GetNode()->SetActive(false);
    // The manager was made in BuildManagers, long before this canvas, which is why its panel is
    // filled in only now.
    scene.managersRoot->GetComponent<PreventInputManager>()->blockerPanel = blocker->GetNode();

    // Above everything and touch-through: a failed save is told without stopping play.
    UI::SaveFailureNotice::Build(engine.CreateCanvas("NoticeCanvas"));

    // Comes after all the roots exist and before the caller steps the engine, since the first
    // frame already starts the start-up sequence.
    scene.sceneManager->SetSceneRoots(scene.initializeRoot, scene.mainRoot, scene.levelRoot, scene.classicRoot);
    return scene;
}

ClassicScene SceneAssembly::BuildClassicGame(Node* classicRoot)
{
    ClassicSceneOptions options;
    options.GameHud = true;
    ClassicScene scene = ClassicScene::Build(classicRoot, options);
    // Runs after ClassicScene::Build because it searches for its nodes under the finished root.
    DressPrefabs(classicRoot);
    return scene;
}

bool SceneAssembly::RunUntilScene(Platform::Engine& engine, SceneType type, float maxSeconds, float dt)
{
    auto arrived = [type] {
        // Instance is asked for only once the manager is known to exist, so this can be called
        // with no scene manager present and simply reports false.
        if (!SceneManager::IsExist()) return false;
        SceneManager* scenes = SceneManager::Instance();
        // The scene type alone is not enough: while a fade is still running the scene does not
        // count as reached.
        return scenes->CurrentSceneType() == type && !scenes->GetFadeCanvas()->IsProcessing();
    };
    // Counts game time, not clock time, and dt must be above zero or the loop may never end. The
    // test comes before each step, so a scene already reached costs no frame. With maxSeconds 1
    // and dt 0.25, t takes the values 0 to 1 and up to five frames are run.
    for (float t = 0; t <= maxSeconds; t += dt) {
        if (arrived()) return true;
        engine.Step(dt);
    }
    // The last step happens after the last test in the loop, so its result is looked at here.
    return arrived();
}

} // namespace DrennGames::FrameWork
