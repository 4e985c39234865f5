#pragma once
// StartupFailure: what the player is shown when the game cannot start. A game
// started from a desktop menu has no terminal, so a line on stderr alone
// would leave the player with a game that simply does not appear: the reason
// and what to do go into a message box as well (MessageBox, the SDL one in
// the window), and on stderr for a terminal and the logs.
#include <cstdio>
#include <memory>
#include <string>

#include "Platform/Preferences/PreferenceStore.h"

namespace Platform {

// An error box the player must acknowledge. False when none can be shown
// (no display); the caller has written the line to stderr anyway.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual bool ShowError(const std::string& title, const std::string& message) = 0;
};

class StartupFailure {
public:
    static constexpr const char* Title = "Plorrix cannot start";

    // Tells the player: `line` on `err` ("plorrix: " first) and in `box` when one is given.
    static void Tell(const std::string& line, MessageBox* box, std::FILE* err = stderr);

    // The save data of the data folder for the game; when it cannot be
    // opened, the reason is told (Tell) and the answer is null (exit 1).
    static std::unique_ptr<PreferenceStore> OpenSaveData(MessageBox* box, std::FILE* err = stderr);
};

} // namespace Platform
