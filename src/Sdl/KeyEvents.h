#pragma once
// KeyEvents: SDL's key presses as the game reads them. Digits 1-3, Tab, the
// arrows and WASD, Enter (and the keypad's), Space and Escape become
// Platform::Key presses for the engine's key handlers; an Escape no handler
// takes (and the Android back key) is Application::PressBackKey. Held-key
// repeats and Alt/Ctrl chords are not the game's.
#include <optional>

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
    // The game's key for an SDL key press, or nothing for keys it does not read.
    static std::optional<KeyPress> KeyPressOf(const SDL_Event& e);

private:
    Engine& engine_;
};

} // namespace Platform::Sdl
