/*
 * Implements the scene tree: which nodes are active, who owns them, where their rectangles lie and
 * how subtrees are copied. A parent, or the engine for roots, owns its children through
 * unique_ptr. Activity flows down through PropagateActive, which wakes or disables components on
 * the way, while sizes, positions and matrices are not cached but computed along the parent chain
 * at each call. Changes to the enabled set or its order have to reach EnabledChanged, which
 * advances the engine's version number. Destroy only queues a node for the engine to tear down.
 */
#include "Platform/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Platform/Engine.h"
#include "Platform/Log.h"

namespace Platform {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
} // namespace

// The right operand acts first, with x' = a*x + c*y + tx and y' = b*x + d*y + ty. Hence a parent's
// matrix goes on the left, as in LocalToWorld.
Matrix2D Matrix2D::operator*(const Matrix2D& o) const
{
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix2D Matrix2D::Inverse() const
{
    const float det = a * d - b * c;
    // A scale near zero on an axis leaves no usable inverse; the zero matrix sends every point to
    // the origin instead of dividing by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Node::Node(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Node::~Node() = default;

// --- activation -------------------------------------------------------------

void Node::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (destroyQueued_ && active) return;
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recomputes the effective state from the node's own flag and its parent's, and goes further down
// only if it changed. A child switched off by itself thus stays off when its parent wakes.
void Node::PropagateActive(bool parentActive)
{
    const bool now = activeSelf_ && parentActive && !destroyQueued_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    engine_->EnabledChanged();
    // Loops by index, since a callback may add components or children and so invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return; // a callback changed our state; it finished the job
        Component& c = *components_[i];
        if (c.tornDown_) continue;
        if (now)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        children_[i]->PropagateActive(now);
    }
}

void Node::ActivateComponent(Component& c)
{
    if (!c.awoken_) {
        c.awoken_ = true;
        engine_->Guard(this, "Awake", [&] { c.Awake(); });
        // Awake may have deactivated the node or had the component torn down; OnEnable must not
        // follow then.
        if (!activeInHierarchy_ || c.tornDown_) return;
    }
    // enabledState_ is set from just before OnEnable until OnDisable, so a component met twice,
    // such as one added by a callback during PropagateActive, is enabled once.
    if (c.enabled_ && !c.enabledState_ && !c.destroyQueued_) {
        c.enabledState_ = true;
        engine_->EnabledChanged();
        engine_->Guard(this, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Node::DeactivateComponent(Component& c)
{
    if (!c.enabledState_) return;
    // Cleared before the callback, so a nested deactivation returns at once and OnDisable does not
    // run twice.
    c.enabledState_ = false;
    engine_->EnabledChanged();
    engine_->Guard(this, "OnDisable", [&] { c.OnDisable(); });
    if (c.routineCount_ > 0) engine_->Routines().StopAll(&c);
}

// --- tree -------------------------------------------------------------------

Node* Node::Child(int index) const
{
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<Node*> Node::Children() const
{
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int Node::SiblingIndex() const
{
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the final place, counted after removal: in A B C D, moving A to 2 gives B C A D.
// Values out of range are clamped to the first or last place.
void Node::SetSiblingIndex(int index)
{
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    const int from = SiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
    engine_->EnabledChanged(); // draw and update order follow sibling order
}

void Node::SetAsLastSibling()
{
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool Node::IsChildOf(const Node* ancestor) const
{
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::Root()
{
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::SetParent(Node* newParent, bool worldPositionStays)
{
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: a node cannot become a child of its own descendant ('" + name_ + "')");
        return;
    }
    // Read before the move, because they are computed through the current parent chain.
    const Vector3 worldPos = Position();
    const float worldRot = Rotation();
    const Vector2 worldScale = LossyScale();

    auto& from = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Holds ownership between the two lists; erasing the entry without this would destroy the node
    // and its subtree.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    auto& to = newParent ? newParent->children_ : engine_->roots_;
    to.push_back(std::move(self));
    engine_->EnabledChanged();

    if (worldPositionStays) {
        const Vector2 parentScale = parent_ ? parent_->LossyScale() : Vector2{1, 1};
        // World scale 2 under a parent of scale 4 gives a local 0.5. A parent scale of zero cannot
        // be divided out, so the local scale becomes zero.
        localScale_.x = parentScale.x != 0 ? worldScale.x / parentScale.x : 0;
        localScale_.y = parentScale.y != 0 ? worldScale.y / parentScale.y : 0;
        SetRotation(worldRot);
        SetPosition(worldPos);
    }
    // Comes last, so that callbacks woken or stopped by the new parent see the final transform.
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Node* Node::CreateChild(std::string name)
{
    auto child = std::make_unique<Node>(*engine_, std::move(name));
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->PropagateActive(activeInHierarchy_);
    return raw;
}

// Takes one name per step: "Panel/Title" picks the first child named Panel not queued for
// destruction, then its child Title, and does not go back to a second Panel if that fails. An
// empty path returns this node.
Node* Node::Find(std::string_view path) const
{
    const Node* n = this;
    while (!path.empty() && n) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& c : n->children_)
            if (c->name_ == part && !c->destroyQueued_) {
                next = c.get();
                break;
            }
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

// --- components -------------------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) ActivateComponent(*raw);
    return raw;
}

void Node::CollectEnabled(std::vector<Component*>& out)
{
    if (!activeInHierarchy_) return;
    for (const auto& c : components_)
        if (c->enabledState_) out.push_back(c.get());
    for (const auto& child : children_) child->CollectEnabled(out);
}

// --- rectangle transform ----------------------------------------------------

void Node::Stretch()
{
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    pivot_ = {0.5f, 0.5f};
}

// The anchors take a share of the parent's size and sizeDelta_ is added: anchors 0 to 1 under a
// width of 720 with a delta of -40 give 680. A root has only sizeDelta_.
Vector2 Node::Size() const
{
    const Vector2 parentSize = parent_ ? parent_->Size() : Vector2{};
    return Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

// The pivot is the local origin: a size of 100 by 50 with pivot (0.5, 0) spans x -50..50 and y
// 0..50.
Rect Node::LocalRect() const
{
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Gives the point anchoredPosition_ is measured from: the pivot's place within the anchor box, in
// the parent's space. In a centred parent 720 wide, anchors 0.25 to 0.75 span -180..180, so a
// pivot x of 0 gives -180.
Vector2 Node::AnchorReference() const
{
    if (!parent_) return {};
    const Rect pr = parent_->LocalRect();
    const Vector2 amin = pr.Min() + Vector2::Scale({pr.width, pr.height}, anchorMin_);
    const Vector2 amax = pr.Min() + Vector2::Scale({pr.width, pr.height}, anchorMax_);
    return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

Vector3 Node::LocalPosition() const
{
    const Vector2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void Node::SetLocalPosition(Vector3 p)
{
    anchoredPosition_ = p.XY() - AnchorReference();
    localZ_ = p.z;
}

Matrix2D Node::LocalMatrix() const
{
    const Vector3 p = LocalPosition();
    const float r = localRotation_ * DegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then translation. Positive angles turn counterclockwise: 90
    // degrees takes (1, 0) to (0, 1).
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y, p.x, p.y};
}

Matrix2D Node::LocalToWorld() const
{
    Matrix2D m = LocalMatrix();
    for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
    return m;
}

Vector3 Node::Position() const
{
    const Vector2 p = parent_ ? parent_->LocalToWorld().Apply(LocalPosition().XY()) : LocalPosition().XY();
    float z = localZ_;
    for (const Node* n = parent_; n; n = n->parent_) z += n->localZ_;
    return {p.x, p.y, z};
}

void Node::SetPosition(Vector3 world)
{
    Vector2 local = world.XY();
    float z = world.z;
    if (parent_) {
        local = parent_->LocalToWorld().Inverse().Apply(world.XY());
        // Position sums z along the chain, so the ancestors' share comes off here: world 5 under a
        // parent at 2 stores 3.
        for (const Node* n = parent_; n; n = n->parent_) z -= n->localZ_;
    }
    SetLocalPosition({local.x, local.y, z});
}

float Node::Rotation() const
{
    float r = localRotation_;
    for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation_;
    return r;
}

void Node::SetRotation(float worldDegrees) { localRotation_ = worldDegrees - (parent_ ? parent_->Rotation() : 0.0f); }

Vector2 Node::LossyScale() const
{
    Vector2 s{localScale_.x, localScale_.y};
    for (const Node* n = parent_; n; n = n->parent_) s = Vector2::Scale(s, {n->localScale_.x, n->localScale_.y});
    return s;
}

void Node::GetWorldCorners(Vector2 out[4]) const
{
    const Rect r = LocalRect();
    const Matrix2D m = LocalToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x, r.y + r.height});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x + r.width, r.y});
}

// The point is brought into local space, so a rotated node is tested against its true rectangle
// and not a bounding box.
bool Node::ContainsWorldPoint(Vector2 world) const
{
    return LocalRect().Contains(LocalToWorld().Inverse().Apply(world));
}

// --- lifetime ---------------------------------------------------------------

void Node::CopyInto(const Node& from, Node& to)
{
    to.anchoredPosition_ = from.anchoredPosition_;
    to.sizeDelta_ = from.sizeDelta_;
    to.pivot_ = from.pivot_;
    to.anchorMin_ = from.anchorMin_;
    to.anchorMax_ = from.anchorMax_;
    to.localScale_ = from.localScale_;
    to.localRotation_ = from.localRotation_;
    to.localZ_ = from.localZ_;
    // Components and children are attached while the copy is inactive, so the
    // whole copy wakes in one pass when it is activated.
    for (const auto& c : from.components_)
        if (!c->tornDown_)
            if (auto copy = c->Clone()) to.AddComponent(std::move(copy));
    for (const auto& child : from.children_) {
        if (child->destroyQueued_) continue;
        Node* n = to.CreateChild(child->name_);
        n->activeSelf_ = child->activeSelf_;
        n->activeInHierarchy_ = false;
        CopyInto(*child, *n);
    }
}

Node* Node::Instantiate(const Node& original, Node* parent)
{
    Engine& engine = original.GetEngine();
    Node* copy = parent ? parent->CreateChild(original.name_) : engine.CreateRoot(original.name_);
    const bool wantActive = original.activeSelf_;
    // Switched off by hand before anything is attached; SetActive below then runs Awake and
    // OnEnable over the finished copy. If the original's own flag is off, that call changes
    // nothing and the copy stays asleep.
    copy->activeSelf_ = false;
    copy->activeInHierarchy_ = false;
    CopyInto(original, *copy);
    copy->SetActive(wantActive);
    return copy;
}

bool NodeRef::IsAlive() const
{
    Node* n = Get();
    return n && !n->IsDestroyed();
}

NodeRef Node::Ref()
{
    if (!lifeToken_) lifeToken_ = std::make_shared<Node*>(this);
    return NodeRef(lifeToken_);
}

void Node::Destroy(Node* node)
{
    if (!node || node->destroyQueued_) return;
    node->engine_->QueueDestroy(node);
}

// Marks the root, because UnloadScene decides by whole roots; the entire tree around this node is
// kept.
void Node::DontDestroyOnLoad() { Root()->persistent_ = true; }

} // namespace Platform
