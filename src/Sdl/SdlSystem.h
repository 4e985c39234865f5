#pragma once
// SdlSystem: SDL, SDL_image and SDL_ttf started for as long as one of these
// lives (counted, so tests may make several). Offscreen mode picks the dummy
// video driver unless SDL_VIDEODRIVER says otherwise, so screenshots work
// on machines without any display. Audio is opened separately by MixerAudio.
#include <string>

namespace Platform::Sdl {

class SdlSystem {
public:
    enum class Mode { Window, Offscreen };
    explicit SdlSystem(Mode mode);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    bool Ok() const { return ok_; }
    // The desktop's language, e.g. "ko_KR" or "ja": SDL's preferred
    // locales, else LC_ALL, LC_MESSAGES, LANG; "en" when none says.
    static std::string PreferredLanguage();
    // Why it failed, e.g. "no display available (x11: ...)".
    const std::string& Error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

} // namespace Platform::Sdl
