/*
 * Runs frames over a tree of root nodes and frees what game code has destroyed. Step advances the
 * clock, then works from a flat list of enabled components, which CollectEnabled rebuilds when
 * enabledVersion_ has moved, and calls Start, Update and LateUpdate around the tween and routine
 * passes. Destruction is two-phased: QueueDestroy marks and queues, and FlushDestroyed, run at the
 * end of Step and by the destructor, makes the callbacks and releases the memory. Component
 * callbacks run through Guard, so one that throws is logged and the frame goes on.
 */
#include "Platform/Engine.h"

#include <algorithm>

#include "Platform/Application.h"
#include "Platform/Audio.h"
#include "Platform/Camera.h"
#include "Platform/Haptics.h"
#include "Platform/Input.h"
#include "Platform/Log.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Platform/Resources.h"
#include "Platform/Tween.h"

namespace Platform {

namespace {
Engine* g_current = nullptr;
// Rises with each construction and is not lowered by the destructor, so a value saved under one
// engine does not match the next.
int g_generation = 0;
} // namespace

Engine::Engine()
    : tweens_(std::make_unique<TweenManager>(*this)), input_(std::make_unique<Input>(*this)),
      camera_(std::make_unique<Camera>()), app_(std::make_unique<Application>(*this))
{
    auto audio = std::make_unique<HeadlessAudio>();
    // The typed pointer is taken before ownership moves to the interface pointer. It does not own
    // the backend.
    headlessAudio_ = audio.get();
    audio_ = std::move(audio);
    auto haptics = std::make_unique<HeadlessHaptics>();
    headlessHaptics_ = haptics.get();
    haptics_ = std::move(haptics);
    resources_ = std::make_unique<FileResourceStore>("assets");
    preferences_ = std::make_unique<MemoryPreferenceStore>();
    // Engines can nest: the one that was current is remembered and becomes current again when this
    // one goes.
    previous_ = g_current;
    g_current = this;
    ++g_generation;
}

Engine::~Engine()
{
    // Everything still alive gets OnDisable/OnDestroy, as when the engine quits.
    shuttingDown_ = true;
    for (auto& root : roots_)
        if (!root->destroyQueued_) QueueDestroy(root.get());
    // Must come while tweens, routines and input still exist, because teardown calls into all
    // three.
    FlushDestroyed();
    tweens_->Clear();
    routines_.Clear();
    roots_.clear();
    if (g_current == this) g_current = previous_;
}

Engine& Engine::Current()
{
    if (!g_current) throw std::logic_error("No Platform::Engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }
int Engine::Generation() { return g_generation; }

void Engine::SetAudio(std::unique_ptr<IAudioBackend> audio)
{
    audio_ = std::move(audio);
    // The cast gives null for a backend of another type, so the old pointer does not outlive the
    // backend just replaced.
    headlessAudio_ = dynamic_cast<HeadlessAudio*>(audio_.get());
}

void Engine::SetHaptics(std::unique_ptr<IHaptics> haptics)
{
    haptics_ = std::move(haptics);
    headlessHaptics_ = dynamic_cast<HeadlessHaptics*>(haptics_.get());
}

void Engine::SetResources(std::unique_ptr<IResourceStore> resources) { resources_ = std::move(resources); }

void Engine::SetPreferences(std::unique_ptr<PreferenceStore> preferences)
{
    // A null store is ignored and the present one stays, so Preferences() keeps an object to
    // return.
    if (preferences) preferences_ = std::move(preferences);
}

// --- scene ------------------------------------------------------------------

Node* Engine::CreateRoot(std::string name, bool active)
{
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node* raw = node.get();
    raw->activeSelf_ = active;
    roots_.push_back(std::move(node));
    EnabledChanged();
    raw->PropagateActive(true);
    return raw;
}

Node* Engine::CreateCanvas(std::string name, bool active)
{
    Node* canvas = CreateRoot(std::move(name), active);
    canvas->SetLocalScale(1.0f / CanvasUnitsPerWorldUnit);
    // Kept as a NodeRef, so a canvas destroyed later can be recognised and dropped by the next
    // refit.
    canvases_.push_back(canvas->Ref());
    RefitCanvases();
    return canvas;
}

void Engine::RefitCanvases()
{
    // Height is matched: always 1280 canvas units = 10 world units; the width
    // follows the screen's aspect (720 on the reference portrait screen).
    std::erase_if(canvases_, [](const NodeRef& r) { return !r.IsAlive(); });
    const float aspect = camera_->Aspect();
    // At an aspect of 0.75 the canvas becomes 1280 * 0.75 = 960 wide and stays 1280 high.
    for (const auto& r : canvases_) r.Get()->SetSizeDelta({ReferenceHeight * aspect, ReferenceHeight});
}

void Engine::SetNextRoots(const Node* root, std::vector<const Node*> next)
{
    for (auto& [from, to] : nextRoots_)
        if (from == root) {
            to = std::move(next);
            return;
        }
    nextRoots_.emplace_back(root, std::move(next));
}

const std::vector<const Node*>& Engine::NextRoots(const Node* root) const
{
    // Gives a root without an entry something lasting to return by reference.
    static const std::vector<const Node*> none;
    for (const auto& [from, to] : nextRoots_)
        if (from == root) return to;
    return none;
}

std::vector<Node*> Engine::Roots() const
{
    std::vector<Node*> out;
    // A queued root stays in roots_ until the flush but is hidden here, so hit tests ignore it at
    // once.
    for (const auto& r : roots_)
        if (!r->destroyQueued_) out.push_back(r.get());
    return out;
}

void Engine::UnloadScene()
{
    for (const auto& r : roots_)
        if (!r->persistent_) Node::Destroy(r.get());
}

// --- frame loop -------------------------------------------------------------

void Engine::CollectEnabled()
{
    // Walked again only after something changed what is enabled or its order.
    if (collectedVersion_ == enabledVersion_) return;
    collectedVersion_ = enabledVersion_;
    // These are raw pointers. FlushDestroyed calls EnabledChanged after each release, so the list
    // is rebuilt before the next frame uses it.
    frameComponents_.clear();
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->CollectEnabled(frameComponents_);
}

void Engine::Step(float dt)
{
    // A nested frame could rebuild frameComponents_ under the loop walking it and free the
    // component whose callback is still running.
    if (inFrame_) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, time moves by 0.01 and unscaledTime by 0.02. At timeScale 0
    // frames still count and Update still runs.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;

    input_->BeginFrame();

    // Start for everyone first, so every Update sees a started world. Only a
    // rebuilt list can hold a component that has not started.
    CollectEnabled();
    if (startedVersion_ != collectedVersion_) {
        startedVersion_ = collectedVersion_;
        for (Component* c : frameComponents_) {
            // Checked for each component at its turn, because an earlier Start in this loop may
            // have disabled or destroyed it.
            if (c->started_ || !c->enabledState_ || c->destroyQueued_ || c->node_->destroyQueued_) continue;
            // Set before the call, so a Start that throws is not repeated in the next frame.
            c->started_ = true;
            Guard(c->node_, "Start", [c] { c->Start(); });
        }
    }
    for (Component* c : frameComponents_) {
        if (c->noUpdate_ || !c->enabledState_ || !c->started_ || c->destroyQueued_ || c->node_->destroyQueued_)
            continue;
        Guard(c->node_, "Update", [c] { c->Update(); });
    }
    tweens_->Tick(time_.deltaTime, time_.unscaledDeltaTime, time_.frameCount);
    routines_.Tick(time_.frameCount);
    // Updates, tweens and routines may have changed what is enabled. A component new to this list
    // has not started, so LateUpdate skips it; startedVersion_ now lags behind, which makes the
    // next Step look for it.
    CollectEnabled();
    for (Component* c : frameComponents_) {
        if (c->noLateUpdate_ || !c->enabledState_ || !c->started_ || c->destroyQueued_ || c->node_->destroyQueued_)
            continue;
        Guard(c->node_, "LateUpdate", [c] { c->LateUpdate(); });
    }
    FlushDestroyed();
    // Comes after the flush, so the hover test no longer meets the nodes just freed.
    input_->EndFrame();
    inFrame_ = false;
}

void Engine::RunFor(float seconds, float dt)
{
    // Time would never reach the end with such a step.
    if (dt <= 0) return;
    // The margin absorbs rounding: 60 steps of 1/60 may sum to just under 1 second, which would
    // otherwise cost a 61st step.
    const double end = time_.unscaledTime + seconds - 1e-6;
    while (time_.unscaledTime < end) Step(dt);
}

// --- destruction ------------------------------------------------------------

void Engine::QueueDestroy(Node* node)
{
    // The whole subtree is marked now, so a later Destroy of a descendant is a
    // no-op instead of a second teardown of memory its ancestor frees.
    auto mark = [](auto& self, Node& n) -> void {
        n.destroyQueued_ = true;
        for (const auto& c : n.children_) self(self, *c);
    };
    mark(mark, *node);
    destroyQueue_.push_back(node);
}

void Engine::QueueDestroy(Component* component)
{
    // The frame loops skip the component from now on; its callbacks and memory wait for the flush.
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(component);
}

void Engine::TearDownComponent(Component& c)
{
    if (c.tornDown_) return;
    Node* node = c.node_;
    if (c.enabledState_) node->DeactivateComponent(c);
    c.tornDown_ = true;
    // A component that never awoke gets no OnDestroy.
    if (c.awoken_) Guard(node, "OnDestroy", [&c] { c.OnDestroy(); });
    // Routines and tweens are stopped after OnDestroy, so those it started itself end too. The
    // counters spare the search when there are none.
    if (c.routineCount_ > 0) routines_.StopAll(&c);
    if (node->tweenCount_ > 0) tweens_->KillTarget(&c);
}

void Engine::TearDown(Node& node)
{
    // Disable the subtree first (parent first), then destroy it (parent first).
    node.PropagateActive(false);
    auto destroyAll = [&](auto& self, Node& n) -> void {
        // Loops by index because a callback may add components or children, and a growing vector
        // would invalidate iterators.
        for (size_t i = 0; i < n.components_.size(); ++i) TearDownComponent(*n.components_[i]);
        if (n.tweenCount_ > 0) tweens_->KillNode(&n);
        // Input keeps plain node pointers, which must be cleared before the node is freed.
        input_->Forget(&n);
        for (size_t i = 0; i < n.children_.size(); ++i) self(self, *n.children_[i]);
    };
    destroyAll(destroyAll, node);
    // An OnDestroy further down may have started a tween on an ancestor.
    auto killLate = [&](auto& self, Node& n) -> void {
        if (n.tweenCount_ > 0) tweens_->KillNode(&n);
        for (size_t i = 0; i < n.children_.size(); ++i) self(self, *n.children_[i]);
    };
    killLate(killLate, node);
}

void Engine::FlushDestroyed()
{
    // Callbacks may destroy more; run until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        // Swapping empties the queue first, so what callbacks destroy is queued afresh and handled
        // in the next round.
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (c->node_->destroyQueued_) continue; // goes with its node
            TearDownComponent(*c);
            auto& list = c->node_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
            EnabledChanged();
        }
        std::vector<Node*> nodes;
        nodes.swap(destroyQueue_);
        // The whole batch is torn down before any node in it is freed, so callbacks can still
        // reach the other nodes of the batch.
        for (Node* n : nodes) TearDown(*n);
        for (Node* n : nodes) {
            // Free only the topmost queued nodes; children go with them.
            bool ancestorQueued = false;
            // Queuing a node marks its subtree, so a descendant in the same batch was queued
            // before its ancestor and is looked at here while both exist.
            for (Node* p = n->parent_; p; p = p->parent_)
                if (std::find(nodes.begin(), nodes.end(), p) != nodes.end()) ancestorQueued = true;
            if (ancestorQueued) continue;
            auto& list = n->parent_ ? n->parent_->children_ : roots_;
            auto it = std::find_if(list.begin(), list.end(), [n](const auto& p) { return p.get() == n; });
            if (it == list.end()) continue;
            // Keeps the node alive past the erase, since n->parent_ is still read below.
            std::unique_ptr<Node> owned = std::move(*it);
            list.erase(it);
            if (!n->parent_) std::erase_if(nextRoots_, [n](const auto& entry) { return entry.first == n; });
            EnabledChanged();
        }
    }
}

// --- errors -----------------------------------------------------------------

void Engine::ReportException(const Node* node, std::string_view where, const std::exception_ptr& e) noexcept
{
    std::string message;
    try {
        // Rethrowing recovers the type of the stored exception, so its text can be read.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        message = ex.what();
    } catch (...) {
        message = "unknown exception";
    }
    // Building or logging the text may throw too, and an exception leaving a noexcept function
    // would end the program. A finished message reads: bad index (in Update of 'Board').
    try {
        message += " (in ";
        message += where;
        message += " of '";
        message += node ? node->Name() : std::string("<none>");
        message += "')";
        Log::Error(message);
    } catch (...) {}
}

void Engine::Broadcast(std::string_view where, const std::function<void(Component&)>& call)
{
    // Collected first and called afterwards, so a callback may change the tree without upsetting
    // the walk. Disabled components are included as long as they have awoken.
    std::vector<Component*> all;
    auto walk = [&](auto& self, Node& n) -> void {
        if (n.destroyQueued_) return;
        for (const auto& c : n.components_)
            if (c->awoken_ && !c->tornDown_) all.push_back(c.get());
        for (const auto& child : n.children_) self(self, *child);
    };
    for (const auto& r : roots_) walk(walk, *r);
    for (Component* c : all)
        if (!c->tornDown_) Guard(c->node_, where, [&] { call(*c); });
}

} // namespace Platform
