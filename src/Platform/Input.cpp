/*
 * Turns pointer and key reports into a touch list, hit tests and callbacks on components.
 * PointerDown stores a touch and the nodes that may take its release and click; PointerUp finds
 * that press again and calls them. Hit tests walk the engine's roots in draw order, so a later hit
 * replaces an earlier one. EndFrame drops ended touches and resets the rest, which leaves a quick
 * tap between two frames visible to one round of Updates. Presses and key listeners hold plain
 * node pointers, so Forget has to run before a node is freed.
 */
#include "Platform/Input.h"

#include <algorithm>

#include "Platform/Button.h"
#include "Platform/Camera.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Engine.h"
#include "Platform/Graphic.h"

namespace Platform {

namespace {
// Climbs from the hit node, itself included, to the nearest one with an enabled H. A hit on a
// label inside a button thus finds the button.
template <typename H>
Node* FindHandler(Node* from)
{
    for (Node* n = from; n; n = n->Parent())
        for (int i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return n;
        }
    return nullptr;
}
// Looks at this node alone and tests the enabled state again, because a handler found at press
// time may be disabled by the release.
template <typename H>
H* HandlerOn(Node* n)
{
    if (!n) return nullptr;
    for (int i = 0; i < n->ComponentCount(); ++i)
        if (auto* h = dynamic_cast<H*>(n->ComponentAt(i)); h && n->ComponentAt(i)->IsActiveAndEnabled()) return h;
    return nullptr;
}

// Last hit in draw order wins: walk in draw order and keep the latest.
// Several points share one walk (the focus asks for every button at once).
void RaycastWalk(Node& n, const std::vector<Vector2>& world, std::vector<Node*>& hit)
{
    if (!n.ActiveInHierarchy() || n.IsDestroyed()) return;
    // Returning skips the whole subtree, so the point falls through to whatever was hit before it.
    if (auto* g = n.GetComponent<CanvasGroup>(); g && g->Enabled() && !g->BlocksRaycasts) return;
    for (int i = 0; i < n.ComponentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(n.ComponentAt(i));
        if (g && g->RaycastTarget && g->IsActiveAndEnabled()) {
            for (size_t k = 0; k < world.size(); ++k)
                if (n.ContainsWorldPoint(world[k])) hit[k] = &n;
            // One raycast target is enough, even on a miss: the test uses the node's area, which
            // its other graphics share.
            break;
        }
    }
    // Children are walked after their parent and so override it. They are tested even where the
    // point lies outside the parent.
    for (int i = 0; i < n.ChildCount(); ++i) RaycastWalk(*n.Child(i), world, hit);
}

void OverlapWalk(Node& n, Vector2 world, Node*& hit)
{
    if (!n.ActiveInHierarchy() || n.IsDestroyed()) return;
    // Only a HitBox counts here; graphics and canvas groups are not asked.
    if (auto* box = n.GetComponent<HitBox>(); box && box->IsActiveAndEnabled() && box->Contains(world)) hit = &n;
    for (int i = 0; i < n.ChildCount(); ++i) OverlapWalk(*n.Child(i), world, hit);
}
} // namespace

bool HitBox::Contains(Vector2 world) const
{
    const Node& n = node();
    const Vector2 local = n.InverseTransformPoint(world) - Offset;
    // A size of zero on both axes means the node's own rectangle, still shifted by Offset. A size
    // of 4 by 2 spans x -2 to 2 and y -1 to 1 around Offset.
    if (Size.x == 0 && Size.y == 0) return n.LocalRect().Contains(local);
    return Rect{-Size.x * 0.5f, -Size.y * 0.5f, Size.x, Size.y}.Contains(local);
}

const Touch* Input::GetTouch(int index) const
{
    // The index is a place in the list, not a finger id.
    if (index < 0 || index >= TouchCount()) return nullptr;
    return &touches_[static_cast<size_t>(index)];
}

// front() exists even on a miss, since RaycastAll returns one entry per point, null where nothing
// was hit.
Node* Input::Raycast(Vector2 screen) const { return RaycastAll({screen}).front(); }

std::vector<Node*> Input::RaycastAll(const std::vector<Vector2>& screens) const
{
    std::vector<Vector2> world;
    world.reserve(screens.size());
    for (Vector2 s : screens) world.push_back(engine_.MainCamera().ScreenToWorldPoint(s).XY());
    std::vector<Node*> hit(screens.size(), nullptr);
    for (Node* root : engine_.Roots()) RaycastWalk(*root, world, hit);
    return hit;
}

Node* Input::OverlapPoint(Vector2 world) const
{
    Node* hit = nullptr;
    for (Node* root : engine_.Roots()) OverlapWalk(*root, world, hit);
    return hit;
}

void Input::PointerDown(int pointerId, Vector2 screen, PointerKind kind)
{
    auto existing =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == pointerId; });
    // A repeated down for a listed pointer changes nothing, which keeps one touch per id.
    if (existing != touches_.end()) return;
    focus_.HideRing();
    // With multi-touch off the first pointer keeps control; the moves and release of a refused one
    // find no touch and do nothing.
    if (!multiTouch_ && !touches_.empty()) return;
    touches_.push_back({pointerId, screen, {}, TouchPhase::Began, kind});
    // The touch stays readable by polling when the event system is off, but no press is stored and
    // no handler called.
    if (!eventSystemEnabled_) return;

    PointerEventData data{pointerId, screen, Raycast(screen), nullptr, kind};
    Press press{pointerId, data.pointerCurrentRaycast, nullptr, nullptr};
    if (data.pointerCurrentRaycast) {
        press.upHandler = FindHandler<IPointerUpHandler>(data.pointerCurrentRaycast);
        press.clickHandler = FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast);
        if (Node* downNode = FindHandler<IPointerDownHandler>(data.pointerCurrentRaycast)) {
            data.pointerPress = downNode;
            if (auto* h = HandlerOn<IPointerDownHandler>(downNode))
                engine_.Guard(downNode, "OnPointerDown", [&] { h->OnPointerDown(data); });
        }
    }
    presses_.push_back(press);
}

void Input::PointerMove(int pointerId, Vector2 screen)
{
    for (auto& t : touches_)
        if (t.fingerId == pointerId) {
            // Moves within a frame add up: x from 10 to 14 to 20 gives 4 + 6 = 10.
            t.deltaPosition += screen - t.position;
            t.position = screen;
            // Began outlasts moves in the same frame, so Update does not miss the start of a
            // touch.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
}

void Input::PointerUp(int pointerId, Vector2 screen)
{
    auto touch =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == pointerId; });
    if (touch == touches_.end()) return;
    touch->position = screen;
    touch->phase = TouchPhase::Ended;

    auto pressIt =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
    if (pressIt == presses_.end()) return;
    // Copied and removed before any handler runs, so this release cannot be delivered twice.
    const Press press = *pressIt;
    presses_.erase(pressIt);
    if (!eventSystemEnabled_) return;
    PointerEventData data{pointerId, screen, Raycast(screen), press.target, touch->kind};
    if (auto* h = HandlerOn<IPointerUpHandler>(press.upHandler))
        engine_.Guard(press.upHandler, "OnPointerUp", [&] { h->OnPointerUp(data); });
    // A click needs the release to resolve to the same click handler as the press, not to the same
    // node. Pressing a button's icon and releasing on its label clicks; sliding onto another
    // button gives only OnPointerUp.
    if (press.clickHandler && data.pointerCurrentRaycast &&
        FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast) == press.clickHandler)
        if (auto* h = HandlerOn<IPointerClickHandler>(press.clickHandler))
            engine_.Guard(press.clickHandler, "OnPointerClick", [&] { h->OnPointerClick(data); });
}

void Input::AddKeyHandler(Node* node, IKeyHandler* handler)
{
    // Removing first keeps a handler listed once and moves it to the end, where KeyDown asks
    // first.
    RemoveKeyHandler(handler);
    if (node && handler) keyListeners_.push_back({node, handler});
}

void Input::RemoveKeyHandler(const IKeyHandler* handler)
{
    std::erase_if(keyListeners_, [handler](const KeyListener& l) { return l.handler == handler; });
}

bool Input::KeyDown(const KeyPress& press)
{
    if (!eventSystemEnabled_) return false;
    // A handler may add or remove handlers while it runs: ask a copy.
    const std::vector<KeyListener> listeners = keyListeners_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // An earlier handler may have removed this one, so the live list is checked before its
        // node or handler is touched.
        const bool listed = std::any_of(keyListeners_.begin(), keyListeners_.end(),
                                        [&](const KeyListener& l) { return l.handler == it->handler; });
        if (!listed || !it->node->ActiveInHierarchy()) continue;
        bool taken = false;
        // A handler that throws leaves taken false, and the key passes to the next one.
        engine_.Guard(it->node, "OnKeyDown", [&] { taken = it->handler->OnKeyDown(press); });
        if (taken) return true;
    }
    bool taken = false;
    engine_.Guard(nullptr, "KeyFocus", [&] { taken = focus_.OnKeyDown(press); });
    return taken;
}

void Input::PointerHover(Vector2 screen)
{
    // The first report hides the focus ring, later ones only after a move of more than 0.5 since
    // the last, so a resting pointer leaves it shown.
    if (!hover_ || Vector2::Distance(*hover_, screen) > 0.5f) focus_.HideRing();
    hover_ = screen;
}

Button* Input::HoveredButton() const
{
    // hovered_ dates from the last EndFrame, so the node may have died since.
    Node* n = hovered_.IsAlive() ? hovered_.Get() : nullptr;
    auto* button = n ? n->GetComponent<Button>() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

void Input::BeginFrame() {}

void Input::EndFrame()
{
    focus_.Refresh();
    Button* hovered = nullptr;
    if (hover_ && eventSystemEnabled_)
        if (Node* hit = Raycast(*hover_)) hovered = hit->GetComponentInParent<Button>();
    hovered_ = hovered ? hovered->GetNode()->Ref() : NodeRef{};
    typed_.clear();
    erases_ = 0;
    // Ended touches leave the list; the others become stationary until moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::Forget(Node* node)
{
    std::erase_if(keyListeners_, [node](const KeyListener& l) { return l.node == node; });
    // The press itself stays, so the release still finds it; HandlerOn skips the cleared nodes.
    for (auto& p : presses_) {
        if (p.target == node) p.target = nullptr;
        if (p.upHandler == node) p.upHandler = nullptr;
        if (p.clickHandler == node) p.clickHandler = nullptr;
    }
}

} // namespace Platform
