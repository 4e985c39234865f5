#include "Sdl/SdlSystem.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "Sdl/QuietStderr.h"

namespace Platform::Sdl {

namespace {
int users = 0;
}

SdlSystem::SdlSystem(Mode mode)
{
#ifdef __GLIBC__
    // Pictures are large and come and go with scenes: served by mmap they go
    // back to the system when freed, instead of growing the heap for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // One heap for all threads: the picture worker's own arena would keep
    // what it once used.
    mallopt(M_ARENA_MAX, 1);
#endif
    if (mode == Mode::Offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Window mode: we draw our own letterbox, and a phone game should not
    // stop the desktop from going to sleep forever.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    int failed = 0;
    {
        // A desktop without a display complains in its own words before SDL fails; the caller says it.
        QuietStderr quiet;
        failed = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (failed != 0) {
        error_ = std::string("no display available (") + SDL_GetError() + ")";
        return;
    }
    if (users == 0) {
        if (TTF_Init() != 0) {
            error_ = std::string("font engine failed: ") + TTF_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return;
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ++users;
    ok_ = true;
}

std::string SdlSystem::PreferredLanguage()
{
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string found;
        if (locales[0].language) {
            found = locales[0].language;
            if (locales[0].country) found += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
        if (!found.empty()) return found;
    }
    // The POSIX order: the first set, non-empty one wins ("C"/"POSIX" say nothing).
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const std::string v = value;
            return v == "C" || v == "POSIX" ? std::string("en") : v;
        }
    }
    return "en";
}

SdlSystem::~SdlSystem()
{
    if (!ok_) return;
    if (--users == 0) {
        IMG_Quit();
        TTF_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

} // namespace Platform::Sdl
