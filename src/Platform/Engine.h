#pragma once
// Engine: the frame loop, the owner of the scene roots and of the shared
// subsystems (clock, routines, tweens, input, camera, application notices,
// audio, haptics, resources, preferences). The headless runs (tests, the simulator) call
// Step(dt) with a virtual clock; the SDL backend calls the same Step with
// the measured frame time. One Engine is current at a time (the last one
// constructed); the static helpers (Tween::*, Time::*) use it.
//
// One frame, Step(dt):
//   1. clock: frameCount+1, unscaledDeltaTime = dt, deltaTime = dt*timeScale
//   2. Start of every active-and-enabled component not yet started
//   3. Update of every active-and-enabled component (tree order)
//   4. tweens advance (scaled or unscaled), then the routine pass
//   5. LateUpdate (tree order)
//   6. deferred destruction (OnDisable/OnDestroy, tweens killed, memory freed)
// Components added during a frame get Start in the next one; tweens and
// routines started during a frame first advance in the next one.
// Every call into game code goes through Guard: an exception is logged with
// its message and the node name and ends only that callback.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Node.h"
#include "Platform/Random.h"
#include "Platform/Routine.h"

namespace Platform {

class TweenManager;
class Input;
class Camera;
class Application;
class IAudioBackend;
class HeadlessAudio;
class IHaptics;
class HeadlessHaptics;
class IResourceStore;
class PreferenceStore;

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;         // scaled seconds since start
    double unscaledTime = 0.0; // real seconds since start
    long long frameCount = 0;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // Bumped by every Engine; process-wide singleton flags compare with it
    // so that a new run (a new test) starts clean.
    static int Generation();

    // --- scene --------------------------------------------------------------
    Node* CreateRoot(std::string name, bool active = true);
    // A root in canvas units: reference 720x1280 (height matched), scaled by
    // 1/128 so that one world unit is 128 canvas units.
    Node* CreateCanvas(std::string name, bool active = true);
    std::vector<Node*> Roots() const;
    // The roots (scenes) that may be shown after `root`; a renderer makes
    // their pictures ahead while root shows, and lets the others' go.
    // Designer data: nothing follows a root that was not given any.
    void SetNextRoots(const Node* root, std::vector<const Node*> next);
    const std::vector<const Node*>& NextRoots(const Node* root) const;
    // Refits every canvas to the camera's aspect (screen size changes).
    void RefitCanvases();
    // Destroys every root not marked DontDestroyOnLoad.
    void UnloadScene();
    // First live component of type T in tree order.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    static constexpr float ReferenceWidth = 720.0f;
    static constexpr float ReferenceHeight = 1280.0f;
    static constexpr float CanvasUnitsPerWorldUnit = 128.0f;

    // --- frame loop ---------------------------------------------------------
    void Step(float dt);
    // Steps of dt until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    bool InFrame() const { return inFrame_; }
    // Tears down what Destroy queued; Step does it at its end.
    void FlushDestroyed();

    TimeState& Time() { return time_; }
    const TimeState& Time() const { return time_; }

    // --- subsystems ---------------------------------------------------------
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return *tweens_; }
    Input& GetInput() { return *input_; }
    Camera& MainCamera() { return *camera_; }
    Application& App() { return *app_; }
    IAudioBackend& Audio() { return *audio_; }
    IHaptics& Haptics() { return *haptics_; }
    IResourceStore& Resources() { return *resources_; }
    // The key-value store the save data lives in: in memory unless the
    // program installs the real one (the SQLite file in the data folder).
    PreferenceStore& Preferences() { return *preferences_; }
    void SetPreferences(std::unique_ptr<PreferenceStore> preferences);
    // The headless backends (what tests assert on); null when replaced.
    HeadlessAudio* HeadlessAudioBackend() const { return headlessAudio_; }
    HeadlessHaptics* HeadlessHapticsBackend() const { return headlessHaptics_; }
    void SetAudio(std::unique_ptr<IAudioBackend> audio);
    void SetHaptics(std::unique_ptr<IHaptics> haptics);
    void SetResources(std::unique_ptr<IResourceStore> resources);
    // Draws of visual effects (shakes, particles). Kept apart from the game's
    // shared generator so that effects never change a replayed game.
    Random& EffectsRandom() { return effectsRandom_; }

    // --- error boundary -----------------------------------------------------
    // Runs f; an exception is logged ("<what> (in <where> of '<node>')").
    template <typename F>
    bool Guard(const Node* node, std::string_view where, F&& f) noexcept
    {
        try {
            f();
            return true;
        } catch (...) {
            ReportException(node, where, std::current_exception());
            return false;
        }
    }
    void ReportException(const Node* node, std::string_view where, const std::exception_ptr& e) noexcept;

    // Sends an application notice to every awoken component of live nodes.
    void Broadcast(std::string_view where, const std::function<void(Component&)>& call);

private:
    friend class Node;
    friend class Component;
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    void TearDown(Node& node);
    void TearDownComponent(Component& c);
    void CollectEnabled();
    // Any change to which components are enabled, or to their order.
    void EnabledChanged() { ++enabledVersion_; }

    TimeState time_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<std::pair<const Node*, std::vector<const Node*>>> nextRoots_;
    std::vector<NodeRef> canvases_;
    std::vector<Node*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Component*> frameComponents_;
    unsigned long long enabledVersion_ = 1, collectedVersion_ = 0, startedVersion_ = 0;
    RoutineScheduler routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<IAudioBackend> audio_;
    std::unique_ptr<IHaptics> haptics_;
    std::unique_ptr<IResourceStore> resources_;
    std::unique_ptr<PreferenceStore> preferences_;
    HeadlessAudio* headlessAudio_ = nullptr;
    HeadlessHaptics* headlessHaptics_ = nullptr;
    Random effectsRandom_{0x5EED};
    Engine* previous_ = nullptr;
    bool inFrame_ = false;
    bool shuttingDown_ = false;
};

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const
{
    for (const auto& root : roots_)
        if (!root->IsDestroyed())
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (const auto& root : roots_)
        if (!root->IsDestroyed())
            for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Convenience reads of the current engine's clock, named as game code expects.
namespace Time {
inline float deltaTime() { return Engine::Current().Time().deltaTime; }
inline float unscaledDeltaTime() { return Engine::Current().Time().unscaledDeltaTime; }
inline float timeScale() { return Engine::Current().Time().timeScale; }
inline void SetTimeScale(float scale) { Engine::Current().Time().timeScale = scale; }
inline float time() { return static_cast<float>(Engine::Current().Time().time); }
inline float unscaledTime() { return static_cast<float>(Engine::Current().Time().unscaledTime); }
inline long long frameCount() { return Engine::Current().Time().frameCount; }
} // namespace Time

} // namespace Platform
