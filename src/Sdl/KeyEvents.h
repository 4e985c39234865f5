#pragma once
// KeyEvents: SDL's key presses as the game reads them. Digits 1-3, Tab, the
// arrows and WASD, Enter (and the keypad's), Space and Escape become
// Platform::Key presses for the engine's key handlers; an Escape no handler
// takes (and the Android back key) is Application::PressBackKey. Held-key
// repeats and Alt/Ctrl chords are not the game's.
#include <optional>
#include <string>

#include "Platform/Input.h"

union SDL_Event;

namespace Platform {
class Engine;
}

namespace Platform::Sdl {

class KeyEvents {
public:
    explicit KeyEvents(Engine& engine) : engine_(engine) {}

    // One SDL_KEYDOWN event; true when it meant something to the game.
    bool Deliver(const SDL_Event& e);
    // One press of the game's keys, from the keyboard or a pad.
    bool Deliver(const KeyPress& press);
    // The game's key for an SDL key press, or nothing for keys it does not read.
    static std::optional<KeyPress> KeyPressOf(const SDL_Event& e);
    // A key by its SDL name ("Tab", "Down", "Return", "1"; "Shift+Tab"), for
    // scripted presses; nothing for a name that is not one of the game's keys.
    static std::optional<KeyPress> KeyPressNamed(const std::string& name);

private:
    Engine& engine_;
};

} // namespace Platform::Sdl
