/*
 * Translates controller input into key presses and hands them to KeyEvents. The constructor opens
 * the pads already present, and HandleEvent then follows pads coming and going, looking each
 * event's pad up by its instance id. Buttons map straight to keys, while stick travel goes through
 * Axis, which remembers the held direction so that one push gives one press.
 */
#include "Sdl/PadEvents.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Platform/Log.h"
#include "Sdl/KeyEvents.h"

namespace Platform::Sdl {

PadEvents::PadEvents(KeyEvents& keys) : keys_(keys)
{
    ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ok_) {
        Log::Warning(std::string("controllers: none can be used (") + SDL_GetError() + ")");
        return;
    }
    // Those already plugged in; SDL also announces them, and Open skips a known one.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) Open(i);
}

PadEvents::~PadEvents()
{
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    // Quits only what the constructor started, and after the controllers are closed.
    if (ok_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadEvents::Open(int deviceIndex)
{
    // A device index can change as pads come and go; the instance id stays with a pad while it is
    // connected, so it is the map's key.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads_.contains(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("controllers: cannot open one (") + SDL_GetError() + ")");
        return;
    }
    pads_[id] = Pad{controller};
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("controllers: ") + (name ? name : "a controller") + " connected");
}

std::optional<KeyPress> PadEvents::KeyPressOf(int sdlButton)
{
    KeyPress press;
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: press.key = Key::Enter; break;
    case SDL_CONTROLLER_BUTTON_B: press.key = Key::Escape; break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_Y: press.key = Key::Tab; break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_X:
        press.key = Key::Tab;
        press.shift = true;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: press.key = Key::Up; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: press.key = Key::Down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: press.key = Key::Left; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: press.key = Key::Right; break;
    default: return std::nullopt;
    }
    return press;
}

void PadEvents::Axis(Pad& pad, bool horizontal, int value)
{
    int& held = horizontal ? pad.stickX : pad.stickY;
    // Two thresholds keep a trembling stick from repeating: 17000 delivers a key, 10000 and then
    // 17000 again deliver nothing, and only a value such as 8000 lets the next push count.
    if (std::abs(value) < LetGoBelow) {
        held = 0;
        return;
    }
    const int way = value < 0 ? -1 : 1;
    // Going straight from 20000 to -20000 still delivers the opposite key, because the held
    // direction differs.
    if (std::abs(value) < PushAt || held == way) return;
    held = way;
    KeyPress press;
    if (horizontal)
        press.key = way < 0 ? Key::Left : Key::Right;
    else
        press.key = way < 0 ? Key::Up : Key::Down; // SDL's y grows downwards
    keys_.Deliver(press);
}

bool PadEvents::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    // For an added device, which is a device index; in the other events handled here it is an
    // instance id.
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second.controller);
            pads_.erase(it);
            Log::Info("controllers: one disconnected");
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        // Presses from a pad that is not open deliver nothing, yet the event still counts as a
        // controller's.
        if (pads_.contains(e.cbutton.which))
            if (const auto press = KeyPressOf(e.cbutton.button)) keys_.Deliver(*press);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (auto it = pads_.find(e.caxis.which); it != pads_.end()) {
            // Each axis keeps its own held state, so a diagonal push can deliver two keys.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Axis(it->second, true, e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Axis(it->second, false, e.caxis.value);
        }
        return true;
    default: return false;
    }
}

} // namespace Platform::Sdl
