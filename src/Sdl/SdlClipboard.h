#pragma once
// SdlClipboard: the desktop's clipboard through SDL. A refusal is logged;
// the game goes on.
#include "Platform/Application.h"

namespace Platform::Sdl {

class SdlClipboard : public IClipboard {
public:
    bool SetText(const std::string& text) override;
};

} // namespace Platform::Sdl
