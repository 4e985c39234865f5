#pragma once
// The daily reminder's commands: `plorrix --show-reminder` (the user timer's
// job) and `--remove-reminder-timers` (before an uninstall); neither opens a
// window. And the program that the timer starts.
#include <filesystem>
#include <string>

namespace PlorrixGame {

// The reminder of the data folder's schedule when it is due, in the
// player's language, through the notification service (or only logged),
// then out. No window, no scene, nothing else of the save.
int ShowReminder(const std::string& assetsDir);

// Removes the reminder's timers of every data folder; the data folder's
// services.json may name another unit folder.
int RemoveReminderTimers(const std::string& dataDir);

// The program the reminder's timer starts: the installed `plorrix` on PATH,
// else this binary (a developer's build).
std::filesystem::path TimerProgram();

} // namespace PlorrixGame
