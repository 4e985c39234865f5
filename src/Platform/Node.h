#pragma once
// Node: one object of the scene tree, with the rectangle transform of the
// engine's user-interface layer.
//
// Tree. A node has a name, an own active flag (ActiveSelf) and a derived
// ActiveInHierarchy (itself and every ancestor active). Children are kept in
// sibling order, which is also draw order: later siblings draw on top, and a
// node draws before its children. Roots belong to the Engine; several scene
// roots may exist, the game keeps one of them active.
//
// Rectangle. Like the engine's RectTransform: AnchorMin/AnchorMax (fractions
// of the parent's rectangle), Pivot (fraction of the own rectangle),
// AnchoredPosition (pivot relative to the anchor reference point),
// SizeDelta (size beyond the anchor span), LocalScale, LocalRotation
// (degrees about z, counter-clockwise). Size = parent size * (AnchorMax -
// AnchorMin) + SizeDelta; a root's parent rectangle is empty, so a root's
// LocalPosition is its AnchoredPosition. Setting LocalPosition or the world
// Position keeps the anchors and rewrites AnchoredPosition.
// Units are whatever the ancestors' scales make them: a canvas root (see
// Engine::CreateCanvas) scales by 1/128 so that its subtree is in canvas
// units while Position() is in world units.
//
// Lifetime. Nodes are made with Engine::CreateRoot, CreateChild or
// Instantiate; Destroy is deferred: the node is marked at once and torn down
// (OnDisable, OnDestroy, tweens killed, routines stopped, memory freed) at
// the end of the frame, so pointers stay valid for the rest of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Vector.h"

namespace Platform {

class Component;
class Engine;

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D operator*(const Matrix2D& o) const; // this after o
    Matrix2D Inverse() const;
};

// An axis-aligned rectangle in a node's local space.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class Node;

// A weak reference to a node: Get() is null once the node was torn down, so
// holders that may outlive a node (pools, caches) never touch freed memory.
class NodeRef {
public:
    NodeRef() = default;
    Node* Get() const
    {
        auto p = token_.lock();
        return p ? *p : nullptr;
    }
    // Alive and not queued for destruction.
    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }

private:
    friend class Node;
    explicit NodeRef(std::weak_ptr<Node*> token) : token_(std::move(token)) {}
    std::weak_ptr<Node*> token_;
};

class Node {
public:
    Node(Engine& engine, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Engine& GetEngine() const { return *engine_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- activation -------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- tree -------------------------------------------------------------
    Node* Parent() const { return parent_; }
    // Moves under newParent (nullptr = become a root) as its last child.
    // worldPositionStays keeps the world position, rotation and scale.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;
    std::vector<Node*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node* ancestor) const; // true for itself too
    Node* Root();

    // A new active child, last in sibling order.
    Node* CreateChild(std::string name);
    // Finds a descendant by "child/grandchild" path of names.
    Node* Find(std::string_view path) const;

    // --- components -------------------------------------------------------
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* ComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

    // --- rectangle transform ---------------------------------------------
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 p) { anchoredPosition_ = p; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vector2 min, Vector2 max)
    {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // Fills the parent exactly (anchors 0..1, no size delta, centred).
    void Stretch();
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s, s}; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    Vector2 Size() const;   // rectangle size in own units
    Rect LocalRect() const; // the rectangle around the pivot, own units
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 Position() const; // world
    void SetPosition(Vector3 world);
    float Rotation() const; // world degrees
    void SetRotation(float worldDegrees);
    Vector2 LossyScale() const;

    Matrix2D LocalMatrix() const;  // own space -> parent space
    Matrix2D LocalToWorld() const; // own space -> world
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }
    // The four world corners (bottom-left, top-left, top-right, bottom-right).
    void GetWorldCorners(Vector2 out[4]) const;
    bool ContainsWorldPoint(Vector2 world) const;

    // --- lifetime -----------------------------------------------------------
    // A deep copy (components through Clone) under parent, or a root.
    static Node* Instantiate(const Node& original, Node* parent = nullptr);
    static void Destroy(Node* node);
    bool IsDestroyed() const { return destroyQueued_; }
    NodeRef Ref();
    // Survives Engine::UnloadScene (the singleton holders use it).
    void DontDestroyOnLoad();
    bool IsPersistent() const { return persistent_; }

private:
    friend class Engine;
    friend class Component;
    friend class TweenManager;
    friend class TweenCore;
    void PropagateActive(bool parentActive);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    Vector2 AnchorReference() const;
    void CollectEnabled(std::vector<Component*>& out);
    static void CopyInto(const Node& from, Node& to);

    Engine* engine_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool persistent_ = false;
    int tweenCount_ = 0;               // tweens bound to this node (fast path at teardown)
    std::shared_ptr<Node*> lifeToken_; // made on first Ref(); NodeRefs expire with it

    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0.0f;
    float localZ_ = 0.0f;
};

} // namespace Platform

#include "Platform/Component.h"

namespace Platform {

template <typename T, typename... Args>
T* Node::AddComponent(Args&&... args)
{
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* Node::GetComponent() const
{
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->tornDown_) return t;
    return nullptr;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    auto walk = [&](auto& self, const Node& n) -> void {
        if (!includeInactive && !n.activeInHierarchy_) return;
        for (const auto& c : n.components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->tornDown_) out.push_back(t);
        for (const auto& child : n.children_) self(self, *child);
    };
    walk(walk, *this);
    return out;
}

template <typename T>
T* Node::GetComponentInParent() const
{
    for (const Node* n = this; n; n = n->parent_)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace Platform
