#pragma once
// KeyFocus: the buttons of whatever is on top, reached by keys or a pad.
// A button can take the focus when it is active, interactable, Focusable
// and a pointer at its centre would hit it (so a panel over the menu hides
// the menu's buttons, whatever the layout). Arrows move to the nearest
// button that way (within 45 degrees, by the gap between the buttons'
// edges, a gap to the side counting double), Tab / Shift+Tab go in
// reading order, Enter or Space press the focused button. While the ring is
// hidden the first of these keys only shows it; the focus starts on the
// topmost MainAction button (else the first in reading order) and goes
// back there when the focused button can no longer be reached; until the
// player moves it, it follows the main action as a panel comes up. Moving or
// pressing the mouse hides the ring. Escape is never taken here: it stays
// the back key.
#include <vector>

#include "Platform/Node.h"
#include "Platform/Vector.h"

namespace Platform {

class Button;
class Engine;
struct KeyPress;

class KeyFocus {
public:
    explicit KeyFocus(Engine& engine) : engine_(engine) {}

    // A key no handler took; true when it was used here.
    bool OnKeyDown(const KeyPress& press);
    // The mouse moved or pressed: the ring goes until the next key.
    void HideRing() { ringShown_ = false; }
    bool RingShown() const { return ringShown_ && Focused() != nullptr; }
    // The focused button (kept while it can be reached), or null.
    Button* Focused() const;
    // Called once a frame: a focused button that went out of reach hands
    // the focus to the main action of what is on top now.
    void Refresh();

    // The buttons that can take the focus, in reading order (top row first).
    std::vector<Button*> Reachable() const;

private:
    static Vector2 CentreOf(const Button& button);
    static Rect WorldBox(const Button& button); // axis-aligned, world units
    Button* StartButton(const std::vector<Button*>& reachable) const;
    static Button* Nearest(const std::vector<Button*>& reachable, const Button& from, Vector2 direction);
    void FocusOn(Button* button, bool byPlayer);

    Engine& engine_;
    NodeRef focused_;
    bool ringShown_ = false;
    bool placedByPlayer_ = false; // moved or pressed there, not put there at a panel's opening
};

} // namespace Platform
