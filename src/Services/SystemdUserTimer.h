#pragma once
// SystemdUserTimer: the daily reminder for a game that is not running. Where
// the player has a systemd user manager, a user timer starts our own program
// with one fixed job (`plorrix --show-reminder --data-dir DIR`), which shows
// the reminder of the data folder's schedule when it is due and exits. The
// timer only wakes the program; the schedule decides, so the unit files
// never change with the time of the reminder.
//   Install (reminders allowed): writes "plorrix-reminder-HASH.service" and
//   its ".timer" into the unit folder ($XDG_CONFIG_HOME/systemd/user, else
//   ~/.config/systemd/user, or the setting), reloads the user manager when
//   they changed and enables the timer. HASH names the data folder, so a
//   second data folder (a developer's quick try) has units of its own and
//   never takes over the player's.
//   Remove (reminders off): disables the timer and deletes both files.
//   RemoveAll (`plorrix --remove-reminder`, before an uninstall): the same for
//   the units of every data folder.
// The program named is the installed one (`plorrix` found on PATH), else the
// running binary; each start rewrites the units when they name another. The
// service runs only while that program exists: after an uninstall the timer
// does nothing and the user manager's log says the condition failed.
// systemctl is started with fork/exec and an argument vector, never a
// shell; a failure is logged and the game goes on. Nothing happens without
// a user manager. The environment check and the runner are hooks: only the
// game program installs the real ones, so tests never touch the user's
// systemd.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace DrennGames::FrameWork {

class SystemdUserTimer {
public:
    static constexpr const char* ShowReminderFlag = "--show-reminder";
    static constexpr const char* RemoveReminderFlag = "--remove-reminder";

    struct Environment {
        // A systemd user manager can be reached.
        std::function<bool()> HasUserManager;
        // Runs a program with these arguments (argv[0] first); its exit status, -1 when it did not run.
        std::function<int(const std::vector<std::string>& argv)> Run;
        // The program the timer starts and the data folder it is told.
        std::filesystem::path Program;
        std::filesystem::path DataFolder;
    };
    // Empty hooks: no user manager.
    static inline Environment Current;

    // The real checks: a user manager's folder under $XDG_RUNTIME_DIR, and fork/exec.
    static Environment SystemEnvironment(const std::filesystem::path& program, const std::filesystem::path& dataFolder);
    static bool RealUserManagerReachable();
    // The program the timer names: `name` found on PATH (an absolute folder
    // of it), else `running`, the path of the running binary.
    static std::filesystem::path InstalledProgram(const std::string& name, const std::filesystem::path& running);
    static int RunProgram(const std::vector<std::string>& argv);

    // One word of a unit's command line, quoted so that systemd reads back
    // exactly `word`: no specifier, variable, escape, quote or line break in
    // it can end the word, start another command or another directive.
    static std::string QuoteWord(const std::string& word);
    static std::string ServiceUnitText(const std::filesystem::path& program, const std::filesystem::path& dataFolder);
    static std::string TimerUnitText();

    // "plorrix-reminder-HASH" of a data folder (the units add ".service", ".timer").
    static std::string UnitBaseName(const std::filesystem::path& dataFolder);
    // The folder the units go to ("" when the setting turns them off).
    static std::filesystem::path UnitFolder();

    // Both return false when nothing was done (no user manager, a failure: logged).
    static bool Install();
    static bool Remove();
    // Every data folder's units in the unit folder; returns how many timers were removed.
    static int RemoveAll();
};

} // namespace DrennGames::FrameWork
