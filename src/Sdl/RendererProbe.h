#pragma once
// RendererProbe: which renderer the window would get, learnt in a short-lived
// child process before the game opens one itself. A GPU driver that turns out
// to be a software rasteriser (Mesa's llvmpipe) costs some 80 MB the moment
// its context exists, and its libraries can never be unloaded; asking in a
// child keeps that out of the game, which then draws with our blitter into
// the window's framebuffer. The child is this same program, started with the
// environment variable PLORRIX_RENDERER_PROBE=1: it opens a hidden window and
// a renderer, prints one line and exits.
#include <optional>
#include <string>

namespace Platform::Sdl {

class RendererProbe {
public:
    struct Answer {
        bool software = false; // no GPU behind the renderer
        std::string why;       // what drew, in words for the log
    };
    // The child's answer; nothing when it could not be asked (a program
    // that does not call RunIfAsked, no such process on this system, it
    // failed or took more than a few seconds).
    static std::optional<Answer> Ask();
    // Called first thing in main(): in the child, does the probe and gives
    // the exit code; otherwise nothing.
    static std::optional<int> RunIfAsked();
    // The line the child prints and the parent reads, apart for tests.
    static std::string Format(const Answer& answer);
    static std::optional<Answer> Parse(const std::string& line);
};

} // namespace Platform::Sdl
