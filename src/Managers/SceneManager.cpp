/*
 * Tracks which of the four scene roots is current and moves activity from one to another. The
 * current type and root are set together, either by reading the active roots (DeriveCurrentScene)
 * or by SwitchTo, where both the immediate and the faded path of ChangeScene end. Roots and fade
 * canvas are held as node references, so a node destroyed elsewhere is noticed when it is looked
 * up. SetSceneRoots has to come before the first change, because a type with no living root is
 * ignored.
 */
#include "Managers/SceneManager.h"

#include "Managers/FadeCanvas.h"
#include "Managers/GameManager.h"

namespace DrennGames::FrameWork {

using Defines::SceneType;
using Platform::Node;

namespace {
Platform::NodeRef RefOf(Node* node) { return node ? node->Ref() : Platform::NodeRef{}; }
} // namespace

void SceneManager::Initialize() { DeriveCurrentScene(); }

void SceneManager::SetSceneRoots(Node* initializeRoot, Node* mainRoot, Node* levelRoot, Node* classicRoot)
{
    initializeSceneRoot = RefOf(initializeRoot);
    mainSceneRoot = RefOf(mainRoot);
    levelSceneRoot = RefOf(levelRoot);
    classicSceneRoot = RefOf(classicRoot);
    DeriveCurrentScene();
}

// Exactly one active root gives the current scene; none or several leave None and an empty
// reference. With main and level both active, main is taken first, then dropped because the count
// ends at 2.
void SceneManager::DeriveCurrentScene()
{
    // The order decides which type the single active root gives.
    const std::pair<const Platform::NodeRef*, SceneType> roots[] = {
        {&initializeSceneRoot, SceneType::InitializeScene},
        {&mainSceneRoot, SceneType::MainScene},
        {&levelSceneRoot, SceneType::LevelModeScene},
        {&classicSceneRoot, SceneType::ClassicModeScene},
    };
    int active = 0;
    currentSceneType = SceneType::None;
    currentRoot = {};
    for (const auto& [ref, type] : roots) {
        Node* root = ref->IsAlive() ? ref->Get() : nullptr;
        if (!root || !root->ActiveSelf()) continue;
        if (++active == 1) {
            currentSceneType = type;
            currentRoot = *ref;
        }
    }
    if (active > 1) {
        currentSceneType = SceneType::None;
        currentRoot = {};
    }
}

void SceneManager::SetFadeCanvas(FadeCanvas* canvas)
{
    fadeCanvas = canvas ? canvas->GetNode()->Ref() : Platform::NodeRef{};
}

// A canvas that has been destroyed is replaced by a new one, which is stored so that the next call
// finds it again.
FadeCanvas* SceneManager::GetFadeCanvas()
{
    if (Node* n = fadeCanvas.Get(); n && !n->IsDestroyed())
        if (auto* canvas = n->GetComponent<FadeCanvas>()) return canvas;
    FadeCanvas* made = FadeCanvas::Create(node().GetEngine());
    SetFadeCanvas(made);
    return made;
}

Node* SceneManager::GetSceneRoot(SceneType type) const
{
    const Platform::NodeRef* ref = nullptr;
    switch (type) {
    case SceneType::InitializeScene: ref = &initializeSceneRoot; break;
    case SceneType::MainScene: ref = &mainSceneRoot; break;
    case SceneType::ClassicModeScene: ref = &classicSceneRoot; break;
    case SceneType::LevelModeScene: ref = &levelSceneRoot; break;
    default: return nullptr;
    }
    return ref->IsAlive() ? ref->Get() : nullptr;
}

void SceneManager::ChangeScene(SceneType type, bool isFade)
{
    // Tested before the fade so that a type without a root neither darkens the screen nor locks
    // the back button. SwitchTo looks the root up again, as it may be destroyed during the fade.
    if (!GetSceneRoot(type)) return;
    if (!isFade) {
        SwitchTo(type);
        return;
    }
    FadeCanvas* canvas = GetFadeCanvas();
    if (canvas->IsProcessing()) return; // the fade running now keeps its own change only
    // Nothing may be closed by the back button while the old scene fades out.
    if (GameManager::IsExist()) GameManager::Instance()->LockUIClose();
    // The callback runs only when the fade out ends, and this manager's node may be gone by then,
    // so the reference is tested before any member is touched.
    Platform::NodeRef self = node().Ref();
    canvas->FadeOut(FadeOutSeconds, [this, self, type] {
        if (!self.IsAlive()) return;
        SwitchTo(type);
        GetFadeCanvas()->FadeIn(FadeInSeconds);
    });
}

// "Before" listeners still find the old type and root in place. Type and root are updated ahead of
// SetActive(true), so code woken by the activation already reads the new scene. Switching to the
// current scene turns its root off and on again and raises both events.
void SceneManager::SwitchTo(SceneType type)
{
    Node* next = GetSceneRoot(type);
    if (!next) return;
    onBeforeChangeSceneEvent.Invoke(currentSceneType);
    if (Node* current = currentRoot.Get(); current && !current->IsDestroyed()) current->SetActive(false);
    currentRoot = next->Ref();
    currentSceneType = type;
    next->SetActive(true);
    onAfterChangeSceneEvent.Invoke(type);
}

void SceneManager::DestroyInitializeScene()
{
    Node* root = initializeSceneRoot.Get();
    if (root && !root->IsDestroyed()) {
        // Current type and root are cleared only while the initialise root is still the current
        // one; after a switch to another scene they stay as they are.
        if (currentRoot.Get() == root) {
            currentRoot = {};
            currentSceneType = SceneType::None;
        }
        Node::Destroy(root);
    }
    initializeSceneRoot = {};
}

int SceneManager::AddListenerToOnBeforeChangeSceneEvent(std::function<void(SceneType)> listener)
{
    return onBeforeChangeSceneEvent.AddListener(std::move(listener));
}
void SceneManager::RemoveListenerToOnBeforeChangeSceneEvent(int id) { onBeforeChangeSceneEvent.RemoveListener(id); }
int SceneManager::AddListenerToOnAfterChangeSceneEvent(std::function<void(SceneType)> listener)
{
    return onAfterChangeSceneEvent.AddListener(std::move(listener));
}
void SceneManager::RemoveListenerToOnAfterChangeSceneEvent(int id) { onAfterChangeSceneEvent.RemoveListener(id); }

} // namespace DrennGames::FrameWork
