#include <gtest/gtest.h>

#include "Platform/Sdl/WindowPlacement.h"

using Platform::Sdl::DisplayRect;
using Platform::Sdl::WindowPlacement;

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
