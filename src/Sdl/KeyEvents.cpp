/*
 * Translates SDL key-down events into the engine's KeyPress values and offers them to its input.
 * Real events and key names both pass through KeyPressOf, so one table decides what counts. A
 * press the input refuses is dropped, except Escape, which becomes the back key.
 */
#include "Sdl/KeyEvents.h"

#include <SDL.h>

#include <string_view>

#include "Platform/Application.h"
#include "Platform/Engine.h"

namespace Platform::Sdl {

std::optional<KeyPress> KeyEvents::KeyPressOf(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN || e.key.repeat) return std::nullopt;
    // Alt and Ctrl chords belong to the window and the desktop.
    if (e.key.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) return std::nullopt;
    KeyPress press;
    // Shift is carried along rather than filtered out, so Shift+Tab arrives as Tab with shift set.
    press.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
    // These are keycodes, not scancodes, so WASD follows the letters of the keyboard layout, not
    // their physical position.
    switch (e.key.keysym.sym) {
    case SDLK_1:
    case SDLK_KP_1: press.key = Key::Digit1; break;
    case SDLK_2:
    case SDLK_KP_2: press.key = Key::Digit2; break;
    case SDLK_3:
    case SDLK_KP_3: press.key = Key::Digit3; break;
    case SDLK_TAB: press.key = Key::Tab; break;
    case SDLK_LEFT:
    case SDLK_a: press.key = Key::Left; break;
    case SDLK_RIGHT:
    case SDLK_d: press.key = Key::Right; break;
    case SDLK_UP:
    case SDLK_w: press.key = Key::Up; break;
    case SDLK_DOWN:
    case SDLK_s: press.key = Key::Down; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: press.key = Key::Enter; break;
    case SDLK_SPACE: press.key = Key::Space; break;
    case SDLK_ESCAPE: press.key = Key::Escape; break;
    default: return std::nullopt;
    }
    return press;
}

std::optional<KeyPress> KeyEvents::KeyPressNamed(const std::string& name)
{
    constexpr std::string_view ShiftPrefix = "Shift+";
    const bool shift = name.starts_with(ShiftPrefix);
    const SDL_Keycode sym = SDL_GetKeyFromName(shift ? name.substr(ShiftPrefix.size()).c_str() : name.c_str());
    if (sym == SDLK_UNKNOWN) return std::nullopt;
    // Zeroed so that repeat is 0; otherwise KeyPressOf could reject the press.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    return KeyPressOf(e);
}

bool KeyEvents::Deliver(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    // Must precede KeyPressOf, whose table lacks this key and would drop it.
    if (e.key.keysym.sym == SDLK_AC_BACK) {
        engine_.App().PressBackKey();
        return true;
    }
    const auto press = KeyPressOf(e);
    return press && Deliver(*press);
}

bool KeyEvents::Deliver(const KeyPress& press)
{
    // Handlers go first, so one that takes Escape keeps it from also acting as back.
    if (engine_.GetInput().KeyDown(press)) return true;
    if (press.key != Key::Escape) return false;
    engine_.App().PressBackKey();
    return true;
}

} // namespace Platform::Sdl
