/*
 * Checks how a window's position, size and full screen state are stored, corrected and restored,
 * and what the frame log records. The first two tests work on WindowPlacement values alone,
 * comparing them through their text form. The other two open a real GameWindow on SDL's dummy
 * drivers and steer it by pushing SDL events, which the next Frame call handles. Frame returns
 * false once the window has been told to close.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Engine.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Sdl/GameWindow.h"
#include "Sdl/WindowPlacement.h"
#include "SdlTestSupport.h"

using Platform::Sdl::DisplayRect;
using Platform::Sdl::WindowPlacement;

// The text is x, y, width, height and a 0 or 1 for full screen. Negative positions are valid,
// since a display may lie left of the first. Refused are a wrong field count, a flag such as 5, a
// zero or negative size, letters, and anything trailing, even one space.
TEST(WindowPlacement, StoredTextReadsBackAndAnythingElseIsRefused)
{
    const WindowPlacement placed{-1280, 40, 540, 960, true};
    const auto back = WindowPlacement::Parse(placed.ToText());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ToText(), "-1280,40,540,960,1");
    for (const char* bad :
         {"", "1,2,3,4", "1,2,3,4,5", "1,2,0,4,0", "1,2,3,-4,0", "1,2,3,4,0,", "a,2,3,4,0", "1,2,3,4,0 "})
        EXPECT_FALSE(WindowPlacement::Parse(bad).has_value()) << bad;
}

TEST(WindowPlacement, AWindowOffEveryDisplayComesBackOntoOne)
{
    // A laptop screen with a monitor to its right.
    const std::vector<DisplayRect> displays{{0, 0, 1280, 800}, {1280, 0, 1920, 1080}};
    struct Case {
        const char* what;
        WindowPlacement stored, expected;
    };
    // A window on no display goes to the first: from x 3400, past the monitor's end at 3200, it
    // moves to 1280 - 540 = 740, and its height 960 is cut to 800, which forces y to 0. The first
    // case keeps its height of 960 because it is fitted to the monitor it lies on, not to the
    // laptop. Sizes below 180 by 320 are raised to that.
    for (const Case& c : {
             Case{"inside the monitor: unchanged", {1500, 50, 540, 960, false}, {1500, 50, 540, 960, false}},
             Case{"on a monitor since unplugged: onto the first",
                  {3400, 100, 540, 960, false},
                  {740, 0, 540, 800, false}},
             Case{"taller than the laptop", {100, 0, 540, 1400, true}, {100, 0, 540, 800, true}},
             Case{"too small to use", {10, 10, 20, 20, false}, {10, 10, 180, 320, false}},
             Case{"above the top edge", {200, -300, 400, 700, false}, {200, 0, 400, 700, false}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.stored.ClampedTo(displays).ToText(), c.expected.ToText());
    }
}

namespace {
// The event is zeroed first, so fields not set here, such as the repeat count, are 0.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}
std::pair<int, int> SizeOf(const Platform::Sdl::GameWindow& window)
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window.SdlWindow(), &w, &h);
    return {w, h};
}
} // namespace

TEST(GameWindowFullScreen, F11AndAltEnterGoFullScreenAndBackAndTheNextStartOpensAsTheLastEnded)
{
    SdlTest::UseDummyDrivers();
    // One engine outlives both windows, so the preferences written by the first run are there for
    // the second.
    Platform::Engine engine;
    {
        Platform::Sdl::GameWindow window(engine, SdlTest::AssetsRoot());
        std::string error;
        ASSERT_TRUE(window.Open("Plorrix", &error, 400, 700, true)) << error;
        SDL_Rect display{};
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
        const auto size = [&] { return SizeOf(window); };
        // Each key is pushed twice: the first press enters full screen, the second leaves it and
        // must bring back 400 by 700.
        for (SDL_Event key : {KeyDown(SDLK_F11), KeyDown(SDLK_RETURN, KMOD_LALT)}) {
            SDL_PushEvent(&key);
            window.Frame(1.0f / 60.0f);
            EXPECT_TRUE(window.IsFullscreen());
            EXPECT_EQ(size(), (std::pair{display.w, display.h})) << "the size of the screen";
            SDL_PushEvent(&key);
            window.Frame(1.0f / 60.0f);
            EXPECT_FALSE(window.IsFullscreen());
            EXPECT_EQ(size(), (std::pair{400, 700})) << "the size it had before";
        }
        // Both events are queued before a single Frame, so the window goes full screen and closes
        // in that same call.
        SDL_Event key = KeyDown(SDLK_F11);
        SDL_PushEvent(&key);
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        EXPECT_FALSE(window.Frame(1.0f / 60.0f)) << "closed full screen";
    }
    const auto stored = Platform::Sdl::WindowPlacement::Parse(
        engine.Preferences().GetString(Platform::Sdl::WindowPlacement::PreferenceKey));
    ASSERT_TRUE(stored.has_value());
    // The stored size is the windowed one, although the window covered the screen when it closed.
    EXPECT_EQ(stored->w, 400);
    EXPECT_EQ(stored->h, 700);
    EXPECT_TRUE(stored->fullscreen);

    // The next start: full screen again, with the windowed size kept for F11.
    Platform::Sdl::GameWindow window(engine, SdlTest::AssetsRoot());
    std::string error;
    // With 0 by 0 no size is asked for, so the stored placement decides.
    ASSERT_TRUE(window.Open("Plorrix", &error, 0, 0, true)) << error;
    EXPECT_TRUE(window.IsFullscreen());
    SDL_Event key = KeyDown(SDLK_F11);
    SDL_PushEvent(&key);
    window.Frame(1.0f / 60.0f);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(SizeOf(window), (std::pair{400, 700})) << "the size of the last run's window";
}

TEST(GameWindowFrameLog, OneLinePerShownFrameWithItsTimeWorkAndScene)
{
    SdlTest::UseDummyDrivers();
    Platform::Engine engine;
    const std::string path = ::testing::TempDir() + "plorrix-frame-log.txt";
    {
        Platform::Sdl::GameWindow window(engine, SdlTest::AssetsRoot());
        std::string error;
        ASSERT_TRUE(window.Open("Plorrix", &error, 400, 700, true)) << error;
        int frame = 0;
        // The scene callback reads the loop counter by reference, so frames 0 and 1 are logged as
        // "first" and frames 2 and 3 as "second".
        ASSERT_TRUE(window.SetFrameLog(path, std::chrono::steady_clock::now(),
                                       [&] { return frame < 2 ? std::string("first") : std::string("second"); }));
        for (; frame < 4; ++frame) ASSERT_TRUE(window.Frame(1.0f / 60.0f));
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        EXPECT_FALSE(window.Frame(1.0f / 60.0f)) << "a frame not shown is not logged";
    }
    // The file is read after the window has gone out of scope, when it can write no more.
    std::ifstream in(path);
    std::string header;
    ASSERT_TRUE(std::getline(in, header));
    EXPECT_EQ(header.rfind('#', 0), 0u) << header;
    std::vector<std::string> scenes;
    // Starts below any valid time, so the first line passes the strictly rising check.
    double last = -1;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        double seconds = -1, work = -1;
        std::string scene, rest;
        ASSERT_TRUE(fields >> seconds >> work >> scene) << line;
        // A fourth field would shift the meaning of the line, so reading one more must fail.
        EXPECT_FALSE(fields >> rest) << "three fields: " << line;
        EXPECT_GT(seconds, last) << line;
        EXPECT_GE(work, 0.0) << line;
        // Work is in milliseconds and the time in seconds: 16 ms of work needs a time of at least
        // 0.016.
        EXPECT_LE(work / 1000.0, seconds) << "the work lies inside the time since the start: " << line;
        last = seconds;
        scenes.push_back(scene);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"first", "first", "second", "second"}));
    std::filesystem::remove(path);
}
