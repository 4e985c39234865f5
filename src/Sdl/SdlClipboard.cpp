/*
 * Hands the text to SDL as a C string and turns SDL's zero for success into true.
 */
#include "Sdl/SdlClipboard.h"

#include <SDL.h>

#include "Platform/Log.h"

namespace Platform::Sdl {

bool SdlClipboard::SetText(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Log::Warning(std::string("cannot put the text on the clipboard: ") + SDL_GetError());
    return false;
}

} // namespace Platform::Sdl
