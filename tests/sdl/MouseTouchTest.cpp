// The mouse as the game's one finger, for the game window and the editor's
// test play alike: where a press lands in the viewport's bottom-left pixels,
// what follows a press, and what never becomes a touch.
#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "Platform/Engine.h"
#include "Platform/Input.h"
#include "Sdl/MouseTouch.h"
#include "Sdl/Renderer.h"

namespace {

using Platform::TouchPhase;
using Platform::Vector2;
using Platform::Sdl::MouseTouch;
using Platform::Sdl::Viewport;

// Fills in only the type, the position and, for presses and releases, the button. A motion event
// gets no held-button state here, so its handler has to remember the press from an earlier event.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// position and phase are compared only when touching is true. phase stays Began even for the step
// that drags, as the test never advances the engine between events.
struct Step {
    SDL_Event event;
    bool touching;    // one touch after the event
    Vector2 position; // its position, when touching
    TouchPhase phase = TouchPhase::Began;
};

TEST(MouseTouch, PressesInTheViewportBecomeTheFirstTouchInItsBottomLeftPixels)
{
    struct Case {
        const char* name;
        Viewport viewport;
        Vector2 windowSize, outputSize;
        std::vector<Step> steps;
    };
    // Covers x 100 to 820 and y 50 to 1330, counted from the top. A press at (150, 1250) becomes
    // (150 - 100, 1330 - 1250) = (50, 80); the drag to (900, 40) gives (800, 1290), outside the
    // viewport and not clamped.
    const Viewport letterboxed{100, 50, 720, 1280};
    // In the high-DPI case 720 / 360 doubles (100, 600) to (200, 1200), and 1280 - 1200 gives y =
    // 80.
    const std::vector<Case> cases = {
        {"held press follows the mouse out of the viewport and lifts there",
         letterboxed,
         {1, 1},
         {1, 1},
         {{Mouse(SDL_MOUSEMOTION, 150, 1250), false, {}},
          {Mouse(SDL_MOUSEBUTTONDOWN, 150, 1250), true, {50, 80}},
          {Mouse(SDL_MOUSEMOTION, 900, 40), true, {800, 1290}},
          {Mouse(SDL_MOUSEBUTTONUP, 900, 40), true, {800, 1290}, TouchPhase::Ended}}},
        {"the right button is not a finger",
         letterboxed,
         {1, 1},
         {1, 1},
         {{Mouse(SDL_MOUSEBUTTONDOWN, 150, 1250, SDL_BUTTON_RIGHT), false, {}},
          {Mouse(SDL_MOUSEMOTION, 200, 1200), false, {}},
          {Mouse(SDL_MOUSEBUTTONUP, 200, 1200, SDL_BUTTON_RIGHT), false, {}}}},
        {"a press in the letterbox band is not a touch, nor what follows it",
         letterboxed,
         {1, 1},
         {1, 1},
         {{Mouse(SDL_MOUSEBUTTONDOWN, 50, 600), false, {}},
          {Mouse(SDL_MOUSEMOTION, 400, 600), false, {}},
          {Mouse(SDL_MOUSEBUTTONUP, 400, 600), false, {}}}},
        {"window points are scaled to the pixels of a high-DPI drawing",
         {0, 0, 720, 1280},
         {360, 640},
         {720, 1280},
         {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 600), true, {200, 80}},
          {Mouse(SDL_MOUSEBUTTONUP, 110, 610), true, {220, 60}, TouchPhase::Ended}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh objects for each case, so a press held in one cannot carry over into the next.
        Platform::Engine engine;
        MouseTouch mouse;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            mouse.HandleEvent(s.event, c.viewport, c.windowSize, c.outputSize, engine.GetInput());
            const auto& touches = engine.GetInput().Touches();
            // A released finger still counts as one touch, with phase Ended, right after its
            // event. The size is asserted because touches[0] is read below; a mismatch ends the
            // whole test, later cases included.
            ASSERT_EQ(touches.size(), s.touching ? 1u : 0u) << "after event " << i;
            if (!s.touching) continue;
            EXPECT_EQ(touches[0].fingerId, 0);
            EXPECT_FLOAT_EQ(touches[0].position.x, s.position.x) << "after event " << i;
            EXPECT_FLOAT_EQ(touches[0].position.y, s.position.y) << "after event " << i;
            EXPECT_EQ(touches[0].phase, s.phase) << "after event " << i;
        }
    }
}

} // namespace
