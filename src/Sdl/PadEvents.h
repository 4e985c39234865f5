#pragma once
// PadEvents: game controllers (SDL's GameController API) as the game's keys,
// so a pad plays and walks the menus through the keyboard's own path
// (KeyEvents). Controllers are opened when they are plugged in (and those
// present at the start) and closed when pulled out. The d-pad and the left
// stick move (the stick steps once each time it is pushed past half way),
// A places or presses, B puts a piece back or is the back key, the right
// shoulder and Y take the next tray piece (Tab), the left shoulder and X the
// one before (Shift+Tab).
#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>
#include <optional>

#include "Platform/Input.h"

namespace Platform::Sdl {

class KeyEvents;

class PadEvents {
public:
    explicit PadEvents(KeyEvents& keys);
    ~PadEvents();
    PadEvents(const PadEvents&) = delete;
    PadEvents& operator=(const PadEvents&) = delete;

    // One SDL event; true when it was a controller's (taken or not).
    bool HandleEvent(const SDL_Event& e);
    int OpenCount() const { return static_cast<int>(pads_.size()); }

    // The game's key for a controller button, or nothing for the others.
    static std::optional<KeyPress> KeyPressOf(int sdlButton);
    // Stick travel (of 32767) that counts as a push, and where it is let go.
    static constexpr int PushAt = 16384;
    static constexpr int LetGoBelow = 8192;

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int stickX = 0; // -1, 0, 1: which way the stick is pushed
        int stickY = 0;
    };
    void Open(int deviceIndex);
    void Axis(Pad& pad, bool horizontal, int value);

    KeyEvents& keys_;
    bool ok_ = false;
    std::map<int, Pad> pads_; // by joystick instance id
};

} // namespace Platform::Sdl
