#pragma once
// TextMeasure: the size a text comes out at, in its own units (canvas units
// at scale 1), on one line per line break, at its font size. The window's
// renderer installs the measure of its real fonts; without one (headless
// runs, tools) an estimate from the characters answers: Latin letters and
// digits about 0.6 of the size wide, Hangul, Kana and Kanji a full size.
// Layouts that must keep texts apart (a label beside a badge) ask here
// instead of guessing a box.
#include <functional>

#include "Platform/Vector.h"

namespace Platform {

class Text;

struct TextMeasure {
    using Function = std::function<Vector2(const Text&)>;

    static Vector2 Size(const Text& text);
    // The estimate used without a renderer (and by it for a missing font).
    static Vector2 Estimate(const Text& text);
    // The measure of `owner` from now on; Uninstall takes it away only when
    // it is still that owner's.
    static void Install(const void* owner, Function measure);
    static void Uninstall(const void* owner);
    // Counts installs and removals: a layout measured before a renderer
    // came (with the estimate) knows to measure again.
    static int Generation();
};

} // namespace Platform
