#pragma once
// CrashReporter: an uncaught error or a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) writes a short report into the data folder's
// "crash" folder: when, the game's version, what happened, a backtrace and
// the last log lines. The next start logs that a report exists
// (ReportPrevious). Reports never hold save data: only the log's own lines,
// and the save data is never logged.
// The signal handler only uses calls that are safe there: everything it
// needs (the folder, the version, the log lines) is prepared beforehand.
#include <filesystem>
#include <string>
#include <vector>

namespace DrennGames::FrameWork {

class CrashReporter {
public:
    static constexpr const char* FolderName = "crash";
    static constexpr int KeptLogLines = 20;

    // Installs the handlers and the log tap; the folder is made now, so an
    // unwritable data folder is told once here and the game goes on.
    static void Install(const std::filesystem::path& dataFolder, const std::string& version);
    // Logs each report not told before and marks it told (".seen"); returns their paths.
    static std::vector<std::filesystem::path> ReportPrevious(const std::filesystem::path& dataFolder);
};

} // namespace DrennGames::FrameWork
