#pragma once
// SdlUrlOpener: opens a page or a mail in the desktop's own program through
// SDL_OpenURL (the URL goes over as one argument, never through a shell).
// A refusal is logged; the game goes on.
#include "Platform/Application.h"

namespace Platform::Sdl {

class SdlUrlOpener : public IUrlOpener {
public:
    void Open(const std::string& url) override;
};

} // namespace Platform::Sdl
