/*
 * Reads a replay, prepares what is needed to watch it and starts watch windows from the result
 * panel. Load turns a code, a file or the words "last" and "best" into a replay; Level then finds
 * the shipped level of a journey attempt, and Store builds an in-memory save whose records put the
 * game where the round began. InstallWatchButton closes the circle: its button starts this program
 * again with --replay and the recorded file.
 */
#include "ReplayWatch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/DataLocation.h"
#include "common/InputFile.h"

#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/ReplayLevelLookup.h"
#include "Entities/UserData.h"
#include "Managers/ReplayRecorder.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Log.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "UI/ResultPanel.h"
#include "Utils/RecordCodec.h"

// POSIX leaves this declaration to the program. The watch window is started with it and so
// inherits the game's environment, such as its display settings.
extern char** environ;

namespace PlorrixReplay {

namespace fs = std::filesystem;
using DrennGames::Replay;

std::string Folder() { return (Platform::DataFolder() / "replays").string(); }

std::optional<Replay> Load(const std::string& which, const std::string& code, std::string& error, int& exitCode)
{
    // Covers a bad code, a missing recording and text that does not parse; only a failed file read
    // replaces it. The value has a meaning only when no replay is returned.
    exitCode = 1;
    // A code takes precedence: when one is given, `which` is not looked at.
    if (!code.empty()) {
        auto replay = DrennGames::ReplayFromCode(code, error);
        if (!replay) error = "the replay code cannot be watched: " + error;
        return replay;
    }
    fs::path file = which;
    // The two words are matched exactly, so a file that is itself named last can be given as
    // ./last.
    if (which == "last" || which == "best") {
        const auto found = DrennGames::FrameWork::ReplayRecorder::Find(Folder(), which);
        if (!found) {
            error = "no " + std::string(which == "last" ? "round" : "best round") + " has been recorded in " +
                    Folder() + " yet";
            return std::nullopt;
        }
        file = *found;
    }
    const PlorrixCli::InputFile input = PlorrixCli::ReadInputFile(file.string(), Replay::FileLimits.MaxBytes);
    if (!input.ok) {
        error = input.error;
        exitCode = input.exitCode;
        return std::nullopt;
    }
    auto replay = DrennGames::ReadReplay(input.text, error);
    if (!replay) error = file.string() + ": " + error;
    return replay;
}

std::optional<DrennGames::LevelData> Level(const Replay& replay, const std::string& assetsDir, std::string& error)
{
    // A classic round has no level, and `error` stays untouched here. A caller tells this from a
    // failed lookup by replay.Level.
    if (!replay.Level) return std::nullopt;
    return DrennGames::FindReplayLevel(fs::path(assetsDir) / "levels" / "manifest.json", *replay.Level, error);
}

std::unique_ptr<Platform::PreferenceStore> Store(const Replay& replay)
{
    using DrennGames::Defines::DrennDefines;
    auto store = std::make_unique<Platform::MemoryPreferenceStore>();
    DrennGames::UserData user;
    user.IsPlayedTutorial = true;
    user.GameStartDate = Platform::DateTime::Now();
    if (replay.Level) {
        // A player in the middle of the attempt's season, so no season moment comes first.
        user.IsUnLockedJourneyMode = true;
        user.Season = replay.Level->Season;
        user.Level = replay.Level->Level;
        user.PlayedSeasons = {replay.Level->Season};
        // Half a day back puts the season's start twelve hours in the past.
        user.SeasonStartDate = Platform::DateTime::Now().AddDays(-0.5);
        DrennGames::JourneyModeData journey;
        if (replay.LevelStart) journey = *replay.LevelStart;
        store->SetString(DrennDefines::PPKEY_JOURNEY_MODE_DATA, DrennGames::RecordCodec::Encode(journey));
    }
    // Encoded only now, so that the season and level set above for a journey attempt are included.
    store->SetString(DrennDefines::PPKEY_USER_DATA, DrennGames::RecordCodec::Encode(user));
    DrennGames::ClassicModeData classic;
    // Without a recorded start, as in a round played from the beginning, the default record is
    // stored.
    if (replay.Start) classic = *replay.Start;
    store->SetString(DrennDefines::PPKEY_CLASSIC_MODE_DATA, DrennGames::RecordCodec::Encode(classic));
    return store;
}

void InstallWatchButton(const std::string& assetsDir, const std::string& lang)
{
    // Both strings are captured by value, because the button is pressed long after this function
    // has returned.
    DrennGames::UI::ResultPanel::WatchReplay = [assetsDir, lang](const std::string& file) {
        // Watch windows that were closed are reaped at the next one.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {}
        const std::string program = PlorrixData::RunningProgram().string();
        std::vector<std::string> args{program, "--replay", file, "--assets-dir", assetsDir};
        if (!lang.empty()) args.insert(args.end(), {"--lang", lang});
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        // These pointers lead into the strings of args, so args must not change before the spawn.
        // The null pointer added after the loop marks the end of the list.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        // Does not wait for the child, so the game goes on beside the watch window. posix_spawn
        // returns the error number instead of setting errno, hence strerror(failed) below.
        const int failed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (failed != 0) Platform::Log::Warning("cannot open the replay window: " + std::string(std::strerror(failed)));
    };
}

} // namespace PlorrixReplay
