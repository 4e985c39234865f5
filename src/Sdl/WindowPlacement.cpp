/*
 * Reads and writes the window's place as five comma-separated integers, and fits a place to the
 * displays at hand. Parse checks only the form and positive sizes; minimum sizes and the position
 * are settled by ClampedTo.
 */
#include "Sdl/WindowPlacement.h"

#include <algorithm>
#include <charconv>

namespace Platform::Sdl {

std::optional<WindowPlacement> WindowPlacement::Parse(std::string_view text)
{
    int values[5] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 5; ++i) {
        const auto [next, ec] = std::from_chars(at, end, values[i]);
        // Covers an empty field, a leading space and a number too large for int alike.
        if (ec != std::errc{}) return std::nullopt;
        at = next;
        if (i < 4) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
    }
    // Nothing may follow the fifth number. Negative x and y are valid, as for a display left of
    // the main one.
    if (at != end || values[2] <= 0 || values[3] <= 0 || (values[4] != 0 && values[4] != 1)) return std::nullopt;
    return WindowPlacement{values[0], values[1], values[2], values[3], values[4] == 1};
}

std::string WindowPlacement::ToText() const
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + "," +
           (fullscreen ? "1" : "0");
}

WindowPlacement WindowPlacement::ClampedTo(const std::vector<DisplayRect>& displays) const
{
    WindowPlacement out = *this;
    if (displays.empty()) return out;
    // The display that shows most of the window; the first when none shows any.
    const DisplayRect* home = &displays.front();
    // With displays 0,0,1920,1080 and 1920,0,1280,1024, a 400x400 window at 1900,100 covers 20 *
    // 400 and 380 * 400 pixels, so the second is home and x becomes 1920.
    long bestArea = 0;
    for (const DisplayRect& d : displays) {
        const long overlapW = std::min(x + w, d.x + d.w) - std::max(x, d.x);
        const long overlapH = std::min(y + h, d.y + d.h) - std::max(y, d.y);
        // Both signs are tested because two negative overlaps would multiply to a positive area.
        const long area = overlapW > 0 && overlapH > 0 ? overlapW * overlapH : 0;
        if (area > bestArea) {
            bestArea = area;
            home = &d;
        }
    }
    out.w = std::clamp(w, MinWidth, std::max(MinWidth, home->w));
    out.h = std::clamp(h, MinHeight, std::max(MinHeight, home->h));
    // The position uses the size already clamped. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires, when the minimum size exceeds the display.
    out.x = std::clamp(x, home->x, std::max(home->x, home->x + home->w - out.w));
    out.y = std::clamp(y, home->y, std::max(home->y, home->y + home->h - out.h));
    return out;
}

} // namespace Platform::Sdl
