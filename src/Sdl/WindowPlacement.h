#pragma once
// WindowPlacement: where the game window was and how big, and whether it was
// full screen, kept in the save folder's preferences so the next start opens
// the same way. A stored place that no connected display shows any more
// (a monitor unplugged, a smaller screen) is brought onto the display that
// shows most of it, or the first display.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Sdl {

struct DisplayRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPlacement {
    static constexpr const char* PreferenceKey = "WindowPlacement";
    static constexpr int MinWidth = 180;
    static constexpr int MinHeight = 320;

    int x = 0, y = 0, w = 0, h = 0; // the windowed rectangle (kept while full screen)
    bool fullscreen = false;

    // "x,y,w,h,fullscreen" (0 or 1); nothing for text that is not that.
    static std::optional<WindowPlacement> Parse(std::string_view text);
    std::string ToText() const;
    // The window kept at least its minimum size, no larger than the display
    // it is most on (else the first), and wholly inside that display.
    WindowPlacement ClampedTo(const std::vector<DisplayRect>& displays) const;
};

} // namespace Platform::Sdl
