#pragma once
// Where the game keeps the player's files (preferences, editor data).
// In order of precedence: the folder given on the command line (--data-dir,
// handed in with SetDataFolderOverride), $PLORRIX_DATA_DIR, $XDG_DATA_HOME/plorrix,
// ~/.local/share/plorrix. Relative XDG paths are ignored, as the XDG rules say.
#include <filesystem>
#include <string>

namespace Platform {

// Call with the value of --data-dir (an empty value clears the override).
void SetDataFolderOverride(const std::string& folder);

// The folder in use; not created here.
std::filesystem::path DataFolder();

// Where the game keeps what it writes about itself (crash reports, the
// analytics and attribution event logs): $XDG_STATE_HOME/plorrix, else
// ~/.local/state/plorrix. A folder chosen with --data-dir or
// $PLORRIX_DATA_DIR keeps them too, so a quick try or a test stays in one
// folder. Not created here.
std::filesystem::path StateFolder();

} // namespace Platform
