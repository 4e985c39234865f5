#pragma once
// MouseTouch: the left mouse button as the game's one finger. A press inside
// the game's viewport puts pointer 0 down; while it is held, motion moves it
// and the release lifts it, wherever the mouse is by then. The press says it
// is a mouse (a held shape sits under it), unless SDL made it from a touch.
// Motion of a real mouse over the viewport is its hover (buttons light up).
// Other buttons, the wheel and presses outside the viewport touch nothing. The game window and the
// editor's test play both feed their mouse through one of these.
#include "Platform/Vector.h"

union SDL_Event;

namespace Platform {
class Input;
}

namespace Platform::Sdl {

struct Viewport;

class MouseTouch {
public:
    // Pixels of the drawing (origin top left) to the game's screen pixels:
    // the viewport's, with the origin at its bottom left. False outside it.
    static bool ToViewport(const Viewport& viewport, Vector2 pixel, Vector2& screen);

    // Mouse positions are window points, scaled by outputSize / windowSize to
    // the drawing's pixels (twice as many on a high-DPI screen). Other events
    // are ignored.
    void HandleEvent(const SDL_Event& e, const Viewport& viewport, Vector2 windowSize, Vector2 outputSize,
                     Input& input);

private:
    bool down_ = false;
};

} // namespace Platform::Sdl
