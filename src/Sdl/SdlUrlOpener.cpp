/*
 * Passes the URL to SDL; as Open returns nothing, a failure shows only in the log.
 */
#include "Sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "Platform/Log.h"

namespace Platform::Sdl {

void SdlUrlOpener::Open(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open \"" + url + "\": " + SDL_GetError());
}

} // namespace Platform::Sdl
