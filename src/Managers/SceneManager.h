#pragma once
// SceneManager: the initialise, main, journey and classic scenes are four
// roots of one loaded scene, and exactly one of them is active. ChangeScene
// switches roots: "before" is raised with the type being left, the current
// root goes inactive, the new one becomes current and active, "after" is
// raised with the type entered. With a fade the switch happens at the end
// of a 0.5 s fade out and is followed by a 0.5 s fade in; a faded change
// asked for while a fade runs does not happen. The back button is locked
// from the start of a faded change (the game manager's "before" listener
// locks it again and clears the panel stack; the entered scene unlocks it).
// Types without a root (None, the level editor, a destroyed initialise root)
// change nothing. The roots are designer data (SetSceneRoots); at wake the
// current scene is read from which roots are active.
#include <functional>

#include "Core/Enums.h"
#include "Core/Singleton/StaticSceneSingleton.h"
#include "Platform/Event.h"

namespace DrennGames::FrameWork {

class FadeCanvas;

class SceneManager : public StaticSceneSingleton<SceneManager> {
public:
    static constexpr float FadeOutSeconds = 0.5f;
    static constexpr float FadeInSeconds = 0.5f;

    void Initialize() override;

    // Designer data; the current scene is derived again from the roots given.
    void SetSceneRoots(Platform::Node* initializeRoot, Platform::Node* mainRoot, Platform::Node* levelRoot,
                       Platform::Node* classicRoot);
    void SetFadeCanvas(FadeCanvas* canvas);
    // The fade canvas; a plain black one is made on first use when none was given.
    FadeCanvas* GetFadeCanvas();

    Defines::SceneType CurrentSceneType() const { return currentSceneType; }
    Platform::Node* CurrentRoot() const { return currentRoot.Get(); }
    Platform::Node* GetSceneRoot(Defines::SceneType type) const;

    void ChangeScene(Defines::SceneType type, bool isFade);
    void DestroyInitializeScene();

    int AddListenerToOnBeforeChangeSceneEvent(std::function<void(Defines::SceneType)> listener);
    void RemoveListenerToOnBeforeChangeSceneEvent(int id);
    int AddListenerToOnAfterChangeSceneEvent(std::function<void(Defines::SceneType)> listener);
    void RemoveListenerToOnAfterChangeSceneEvent(int id);

private:
    void DeriveCurrentScene();
    void SwitchTo(Defines::SceneType type);

    Platform::NodeRef initializeSceneRoot;
    Platform::NodeRef mainSceneRoot;
    Platform::NodeRef levelSceneRoot;
    Platform::NodeRef classicSceneRoot;
    Defines::SceneType currentSceneType = Defines::SceneType::None;
    Platform::Event<Defines::SceneType> onBeforeChangeSceneEvent;
    Platform::Event<Defines::SceneType> onAfterChangeSceneEvent;
    Platform::NodeRef currentRoot;
    Platform::NodeRef fadeCanvas;
};

} // namespace DrennGames::FrameWork
