/*
 * Turns SDL mouse events into pointer 0 of the game's Input. HandleEvent scales the window
 * position to drawing pixels, and ToViewport shifts and flips it into the game's screen space. A
 * flag set by an accepted press decides whether later motion and release reach that pointer.
 */
#include "Sdl/MouseTouch.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Input.h"
#include "Sdl/Renderer.h"

namespace Platform::Sdl {

bool MouseTouch::ToViewport(const Viewport& viewport, Vector2 pixel, Vector2& screen)
{
    screen.x = pixel.x - static_cast<float>(viewport.x);
    // SDL's y grows downwards, the game's upwards: with viewport.y 100 and height 1280, pixel y
    // 100 becomes 1280 and 1380 becomes 0.
    screen.y = static_cast<float>(viewport.height) - (pixel.y - static_cast<float>(viewport.y));
    // The position is written even when this is false, as a drag or lift outside the viewport
    // still needs it.
    return screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(viewport.width) &&
           screen.y <= static_cast<float>(viewport.height);
}

void MouseTouch::HandleEvent(const SDL_Event& e, const Viewport& viewport, Vector2 windowSize, Vector2 outputSize,
                             Input& input)
{
    const auto at = [&](Sint32 x, Sint32 y, Vector2& screen) {
        // The lower bound of 1 avoids dividing by a zero window size.
        const Vector2 pixel{static_cast<float>(x) * outputSize.x / std::max(1.0f, windowSize.x),
                            static_cast<float>(y) * outputSize.y / std::max(1.0f, windowSize.y)};
        return ToViewport(viewport, pixel, screen);
    };
    Vector2 screen;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && at(e.button.x, e.button.y, screen)) {
            down_ = true;
            // SDL's mouse made from a touch stays a finger (it keeps the lift).
            input.PointerDown(0, screen, e.button.which == SDL_TOUCH_MOUSEID ? PointerKind::Touch : PointerKind::Mouse);
        }
        break;
    case SDL_MOUSEMOTION: {
        const bool inside = at(e.motion.x, e.motion.y, screen);
        if (down_) input.PointerMove(0, screen);
        // A finger shows no hover; a real mouse over the game does.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !inside)
            input.PointerLeft();
        else
            input.PointerHover(screen);
        break;
    }
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && down_) {
            down_ = false;
            // The result is ignored so that a release outside the viewport still lifts the
            // pointer.
            at(e.button.x, e.button.y, screen);
            input.PointerUp(0, screen);
        }
        break;
    default: break;
    }
}

} // namespace Platform::Sdl
