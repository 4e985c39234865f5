#pragma once
// SceneAssembly: the one loaded scene of the game, built in code (what a
// scene editor would hold as scene data):
//   "SceneManagers"   a root outside the four scene roots with SceneManager,
//                     SoundManager (every clip of manifest/sounds), ResourceManager
//                     (the catalogue and tier tables), PreventInputManager
//                     (with its blocker) and InputManager;
//   "InitializeScene" active: backdrop, logo, loading text, InitializeSceneBase;
//   "MainScene"       inactive: MainSceneBase with its view MainSceneUI;
//   "LevelScene"      inactive: filled by the journey builder when given;
//   "ClassicScene"    inactive: the classic game (BuildClassicGame) unless
//                     another classic builder is given.
// The first frame after Build runs the start-up sequence of the initialise
// scene; it ends in the classic scene (new player) or the main scene.
#include <functional>

#include "Core/Enums.h"

namespace Platform {
class Engine;
class Node;
} // namespace Platform

namespace DrennGames::FrameWork {

class SceneManager;
class ClassicScene;

struct SceneAssembly {
    using RootBuilder = std::function<void(Platform::Node* root)>;
    struct Options {
        RootBuilder classic; // replaces the classic game under its root
        RootBuilder journey; // adds the journey game under its root
    };

    Platform::Node* managersRoot = nullptr;
    Platform::Node* initializeRoot = nullptr;
    Platform::Node* mainRoot = nullptr;
    Platform::Node* levelRoot = nullptr;
    Platform::Node* classicRoot = nullptr;
    SceneManager* sceneManager = nullptr;

    static SceneAssembly Build(Platform::Engine& engine, const Options& options);
    static SceneAssembly Build(Platform::Engine& engine) { return Build(engine, Options{}); }

    // The language, then the root of the scene's managers (scene, sound with
    // every clip, resources with the catalogue and tier tables, input, input
    // blocker), as Build makes them; for hosts that build scenes of their own.
    static Platform::Node* BuildManagers(Platform::Engine& engine);

    // The classic game under `classicRoot` (inactive): ClassicScene with the
    // game's HUD and panels, and the pictures of its pool templates.
    static ClassicScene BuildClassicGame(Platform::Node* classicRoot);

    // Steps the engine (frames of dt) until `type` is the current scene and
    // no fade runs, at most maxSeconds. False when it never got there.
    static bool RunUntilScene(Platform::Engine& engine, Defines::SceneType type, float maxSeconds,
                              float dt = 1.0f / 60.0f);
};

} // namespace DrennGames::FrameWork
