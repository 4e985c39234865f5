#include "Platform/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Button.h"
#include "Platform/Camera.h"
#include "Platform/Engine.h"
#include "Platform/Input.h"

namespace Platform {

namespace {
bool CanFocus(const Button& button)
{
    return button.Focusable && button.IsInteractable() && !button.node().IsDestroyed();
}

// Reading order: a row is the buttons whose centres lie within half the
// lower one's height of each other; rows top down, left to right in a row.
bool ReadsBefore(const Button& a, Vector2 ca, const Button& b, Vector2 cb)
{
    const float ha = std::fabs(a.node().LocalToWorld().ApplyVector({0, a.node().LocalRect().height}).y);
    const float hb = std::fabs(b.node().LocalToWorld().ApplyVector({0, b.node().LocalRect().height}).y);
    if (std::fabs(ca.y - cb.y) > std::min(ha, hb) * 0.5f) return ca.y > cb.y; // world y points up
    return ca.x < cb.x;
}
} // namespace

Vector2 KeyFocus::CentreOf(const Button& button)
{
    return button.node().TransformPoint(button.node().LocalRect().Center());
}

Rect KeyFocus::WorldBox(const Button& button)
{
    Vector2 corners[4];
    button.node().GetWorldCorners(corners);
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Button* KeyFocus::Focused() const
{
    Node* n = focused_.IsAlive() ? focused_.Get() : nullptr;
    return n ? n->GetComponent<Button>() : nullptr;
}

std::vector<Button*> KeyFocus::Reachable() const
{
    std::vector<std::pair<Button*, Vector2>> candidates;
    std::vector<Vector2> screens;
    for (Button* button : engine_.FindObjectsOfType<Button>()) {
        if (!CanFocus(*button)) continue;
        const Vector2 centre = CentreOf(*button);
        candidates.emplace_back(button, centre);
        screens.push_back(engine_.MainCamera().WorldToScreenPoint({centre.x, centre.y, 0}));
    }
    const std::vector<Node*> hits = engine_.GetInput().RaycastAll(screens);
    std::vector<std::pair<Button*, Vector2>> found;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (hits[i] && hits[i]->GetComponentInParent<Button>() == candidates[i].first) found.push_back(candidates[i]);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return ReadsBefore(*a.first, a.second, *b.first, b.second); });
    std::vector<Button*> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.first);
    return out;
}

Button* KeyFocus::StartButton(const std::vector<Button*>& reachable) const
{
    if (reachable.empty()) return nullptr;
    // The topmost main action: the last one drawn (tree order is draw order).
    Button* main = nullptr;
    for (Button* button : engine_.FindObjectsOfType<Button>())
        if (button->MainAction && std::find(reachable.begin(), reachable.end(), button) != reachable.end())
            main = button;
    return main ? main : reachable.front();
}

Button* KeyFocus::Nearest(const std::vector<Button*>& reachable, const Button& from, Vector2 direction)
{
    const Rect a = WorldBox(from);
    const Vector2 origin = a.Center();
    const Vector2 across{direction.y, direction.x};
    // Extent of a box along an axis (the axis is one of x or y, either sign).
    const auto span = [](const Rect& r, Vector2 axis, float& lo, float& hi) {
        const float p = axis.x * r.Center().x + axis.y * r.Center().y;
        const float half = std::fabs(axis.x) * r.width * 0.5f + std::fabs(axis.y) * r.height * 0.5f;
        lo = p - half;
        hi = p + half;
    };
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    float bestOffset = std::numeric_limits<float>::max();
    for (Button* button : reachable) {
        if (button == &from) continue;
        const Rect b = WorldBox(*button);
        const Vector2 v = b.Center() - origin;
        const float ahead = v.x * direction.x + v.y * direction.y;
        const float offset = std::fabs(v.x * across.x + v.y * across.y);
        // Only what lies that way: within 45 degrees of the key's direction.
        if (ahead <= 1e-4f || offset > ahead) continue;
        float aLo, aHi, bLo, bHi;
        span(a, direction, aLo, aHi);
        span(b, direction, bLo, bHi);
        const float gap = std::max(0.0f, bLo - aHi);
        span(a, across, aLo, aHi);
        span(b, across, bLo, bHi);
        const float side = std::max({0.0f, bLo - aHi, aLo - bHi});
        // The nearest edge wins; being off to the side counts double.
        const float score = gap + 2.0f * side;
        if (score < bestScore - 1e-3f || (score < bestScore + 1e-3f && offset < bestOffset)) {
            bestScore = score;
            bestOffset = offset;
            best = button;
        }
    }
    return best;
}

void KeyFocus::FocusOn(Button* button, bool byPlayer)
{
    focused_ = button ? button->GetNode()->Ref() : NodeRef{};
    placedByPlayer_ = byPlayer;
}

void KeyFocus::Refresh()
{
    if (!ringShown_) return;
    Button* current = Focused();
    if (placedByPlayer_ && current && CanFocus(*current)) {
        const Vector2 centre = CentreOf(*current);
        const Node* hit = engine_.GetInput().Raycast(engine_.MainCamera().WorldToScreenPoint({centre.x, centre.y, 0}));
        if (hit && hit->GetComponentInParent<Button>() == current) return;
    }
    // Where the player did not put it, the focus follows the main action of
    // what is on top: a panel's buttons may come into reach one by one.
    FocusOn(StartButton(Reachable()), false);
}

bool KeyFocus::OnKeyDown(const KeyPress& press)
{
    Vector2 direction{};
    switch (press.key) {
    case Key::Left: direction = {-1, 0}; break;
    case Key::Right: direction = {1, 0}; break;
    case Key::Up: direction = {0, 1}; break;
    case Key::Down: direction = {0, -1}; break;
    case Key::Tab:
    case Key::Enter:
    case Key::Space: break;
    default: return false;
    }
    const std::vector<Button*> reachable = Reachable();
    if (reachable.empty()) return false;
    Button* current = Focused();
    const bool inReach = current && std::find(reachable.begin(), reachable.end(), current) != reachable.end();
    if (!ringShown_ || !inReach) {
        // The first key shows where the focus is; it moves or presses nothing.
        if (inReach)
            FocusOn(current, placedByPlayer_);
        else
            FocusOn(StartButton(reachable), false);
        ringShown_ = true;
        return true;
    }
    if (press.key == Key::Enter || press.key == Key::Space) {
        // Pressed, it is the player's choice: it stays while it can be reached.
        placedByPlayer_ = true;
        current->Click();
        return true;
    }
    if (press.key == Key::Tab) {
        const auto at = std::find(reachable.begin(), reachable.end(), current) - reachable.begin();
        const auto n = static_cast<long>(reachable.size());
        FocusOn(reachable[static_cast<size_t>(((at + (press.shift ? -1 : 1)) % n + n) % n)], true);
        return true;
    }
    if (Button* next = Nearest(reachable, *current, direction)) FocusOn(next, true);
    return true;
}

} // namespace Platform
