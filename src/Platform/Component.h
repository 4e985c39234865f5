#pragma once
// Component: the behaviour attached to a Node, with the engine lifecycle the
// game code is written against.
//
//  Awake      once, when the node is first active in the hierarchy (even if
//             the component itself is disabled), or at AddComponent on an
//             active node.
//  OnEnable   each time the component becomes active-and-enabled; right after
//             Awake for the same component (Awake A, OnEnable A, Awake B ...).
//  Start      once, at the start of the first frame in which it is enabled,
//             before its first Update.
//  Update / LateUpdate   every frame while active-and-enabled.
//  OnDisable  each time it stops being active-and-enabled (deactivation of
//             itself or an ancestor, SetEnabled(false), destruction). Its
//             routines are stopped right after.
//  OnDestroy  once, when the node or component is torn down at the end of the
//             frame, only for components that were awoken.
// Activation walks the subtree parent first, children in sibling order.
// Exceptions thrown from any callback are caught by the engine, logged with
// the message and the node name, and end only that callback.
#include <memory>
#include <string>

#include "Platform/Routine.h"

namespace Platform {

class Node;
class Engine;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return node_; }
    Node& node() const { return *node_; }
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabledState_; }
    bool IsAwake() const { return awoken_; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its
    // first wait. Refused (with a warning) while the node is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Deferred destruction of this component alone (end of frame).
    static void Destroy(Component* component);

    // Lifecycle; overridden by game code. Public so helpers can forward, but
    // only the engine calls them on its own.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only note that a component has none of its own, so
    // the frame loop stops calling them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application notices, sent to every awoken component of a live node.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Copy for Node::Instantiate and pooling; nullptr = not copied. Derive
    // from Cloneable<T> to get it from the copy constructor.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    // Copies carry the enabled flag only; the copy is attached afresh.
    Component(const Component& other) : enabled_(other.enabled_) {}

private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool enabledState_ = false; // OnEnable ran and OnDisable did not since
    bool destroyQueued_ = false;
    bool tornDown_ = false;
    int routineCount_ = 0; // live routines owned (fast path for stop)
    friend class RoutineScheduler;
};

// CRTP helper: Clone() through the derived class's copy constructor.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace Platform

#include "Platform/Node.h"

namespace Platform {
template <typename T>
T* Component::GetComponent() const
{
    return node_ ? node_->GetComponent<T>() : nullptr;
}
} // namespace Platform
