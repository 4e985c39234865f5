#include "Sdl/SdlMessageBox.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>

namespace Platform::Sdl {

bool SdlMessageBox::ShowError(const std::string& title, const std::string& message)
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
    // A run with no real video (tests, --screenshot set-ups) has nobody to press the button.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen"))
        return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

} // namespace Platform::Sdl
