#pragma once
// SdlMessageBox: the desktop's error box through SDL, for a game that cannot
// start. Shown only where a display can be reached (X11 or Wayland); without
// one it shows nothing and says so, and the line on stderr is all there is.
#include "Platform/StartupFailure.h"

namespace Platform::Sdl {

class SdlMessageBox : public MessageBox {
public:
    bool ShowError(const std::string& title, const std::string& message) override;
};

} // namespace Platform::Sdl
