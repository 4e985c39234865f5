// A round killed (SIGKILL) in the real game window after its k-th placement
// resumes at the next start exactly as it stood after placement k: the board,
// the tray, the score, the combo and, in a journey level, the gears, bubbles
// and mission progress. A kill right after the release may fall inside the
// write; then the start resumes after placement k-1, never with anything
// else. The game is played by mouse events by plorrix_round_driver.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Platform/DateTime.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "SdlTestSupport.h"
#include "Utils/RecordCodec.h"

extern char** environ;

using namespace DrennGames;
using Defines::DrennDefines;

namespace {

struct TempDir {
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plorrix-kill-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The driver with a pipe each way.
class Driver {
public:
    Driver(const std::filesystem::path& dir, const std::string& mode, const std::string& role)
    {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        const std::string assets = SdlTest::AssetsRoot();
        const std::string data = dir.string();
        std::vector<char*> args{const_cast<char*>(PLORRIX_ROUND_DRIVER), const_cast<char*>(assets.c_str()),
                                const_cast<char*>(data.c_str()),         const_cast<char*>(mode.c_str()),
                                const_cast<char*>(role.c_str()),         nullptr};
        if (posix_spawn(&pid, PLORRIX_ROUND_DRIVER, &actions, nullptr, args.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        toChild = ::fdopen(in[1], "w");
        fromChild = ::fdopen(out[0], "r");
    }
    ~Driver()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            Wait();
        }
        if (toChild) std::fclose(toChild);
        if (fromChild) std::fclose(fromChild);
    }
    void Go()
    {
        std::fputs("go\n", toChild);
        std::fflush(toChild);
    }
    // The next line, without its newline; "" at the end.
    std::string Line()
    {
        std::string line;
        for (int c; (c = std::fgetc(fromChild)) != EOF && c != '\n';) line += static_cast<char>(c);
        return line;
    }
    void Kill() { ::kill(pid, SIGKILL); }
    int Wait()
    {
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid) pid = -1;
        return status;
    }
    pid_t pid = -1;

private:
    FILE* toChild = nullptr;
    FILE* fromChild = nullptr;
};

// A returning player with Journey open, a few levels into season 1.
void PrepareSave(const std::filesystem::path& dir)
{
    Platform::SqlitePreferenceStore store(dir);
    UserData user;
    user.IsPlayedTutorial = true;
    user.IsUnLockedJourneyMode = true;
    user.Season = 1;
    user.Level = 4;
    user.PlayedSeasons = {1};
    user.SeasonStartDate = Platform::DateTime::Now().AddDays(-1.0);
    user.GameStartDate = Platform::DateTime::Now().AddDays(-1.0);
    store.SetString(DrennDefines::PPKEY_USER_DATA, RecordCodec::Encode(user));
}

struct KillCase {
    const char* mode;
    int k;
    bool atRelease; // killed right after the release, maybe inside the write
};

void PrintTo(const KillCase& c, std::ostream* out)
{
    *out << c.mode << " killed after placement " << c.k << (c.atRelease ? ", at its release" : "");
}

class KilledRound : public ::testing::TestWithParam<KillCase> {};

} // namespace

TEST_P(KilledRound, ResumesAfterTheLastStoredPlacement)
{
    const KillCase c = GetParam();
    TempDir dir;
    PrepareSave(dir.path);
    std::vector<std::string> after{""}; // the record after each placement; [0] before the first
    {
        Driver game(dir.path, c.mode, "play");
        ASSERT_GT(game.pid, 0);
        for (int k = 1; k <= c.k; ++k) {
            game.Go();
            const std::string released = game.Line();
            ASSERT_EQ(released, "released " + std::to_string(k)) << "placement " << k << " was not made";
            if (k == c.k && c.atRelease) {
                game.Kill();
                break;
            }
            const std::string placed = game.Line();
            const std::string prefix = "placed " + std::to_string(k) + " ";
            ASSERT_EQ(placed.rfind(prefix, 0), 0u) << placed;
            after.push_back(placed.substr(prefix.size()));
            if (k == c.k) game.Kill();
        }
        EXPECT_TRUE(WIFSIGNALED(game.Wait()));
    }
    Driver again(dir.path, c.mode, "resume");
    const std::string resumed = again.Line();
    ASSERT_EQ(resumed.rfind("resumed ", 0), 0u) << "the game did not start again: " << resumed;
    const std::string record = resumed.substr(8);
    if (c.atRelease) {
        // Placement k may or may not have been stored; either way the start is a whole placement.
        ASSERT_EQ(after.size(), static_cast<size_t>(c.k));
        if (record != after.back()) {
            // Only k itself may differ from k-1: its board then holds the shape placed last.
            EXPECT_NE(record.find("\"IsExistPlayData\":true"), std::string::npos) << record;
            const auto moves = "\"MovesCount\":" + std::to_string(c.k);
            EXPECT_NE(record.find(moves), std::string::npos) << "neither after placement k-1 nor k: " << record;
        }
    } else {
        EXPECT_EQ(record, after.back()) << "after placement " << c.k;
    }
    EXPECT_EQ(again.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(ClassicAndJourney, KilledRound,
                         ::testing::Values(KillCase{"classic", 1, false}, KillCase{"classic", 3, false},
                                           KillCase{"classic", 5, true}, KillCase{"journey", 1, false},
                                           KillCase{"journey", 3, false}, KillCase{"journey", 4, true}),
                         [](const auto& info) {
                             return std::string(info.param.mode) + "_after_" + std::to_string(info.param.k) +
                                    (info.param.atRelease ? "_at_release" : "");
                         });

#ifdef PLORRIX_SIM_PROGRAM
// The same kill leaves the round's replay (a journey level's attempt's, too)
// up to its last placement, and it verifies: plorrix-sim plays it again to
// the same score.
class KilledRoundReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(KilledRoundReplay, VerifiesUpToItsLastMove)
{
    constexpr int Placements = 4;
    const std::string mode = GetParam();
    TempDir dir;
    PrepareSave(dir.path);
    {
        Driver game(dir.path, mode, "play");
        ASSERT_GT(game.pid, 0);
        for (int k = 1; k <= Placements; ++k) {
            game.Go();
            ASSERT_EQ(game.Line(), "released " + std::to_string(k));
            ASSERT_EQ(game.Line().rfind("placed " + std::to_string(k) + " ", 0), 0u);
        }
        game.Kill();
        EXPECT_TRUE(WIFSIGNALED(game.Wait()));
    }
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path / "replays"))
        if (entry.path().extension() == ".json") replays.push_back(entry.path());
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_NE(replays.front().filename().string().find("-" + mode + "-"), std::string::npos) << replays.front();
    const std::string command = std::string("'") + PLORRIX_SIM_PROGRAM + "' --assets-dir '" + SdlTest::AssetsRoot() +
                                "' replay '" + replays.front().string() + "' 2>&1";
    FILE* sim = ::popen(command.c_str(), "r");
    ASSERT_NE(sim, nullptr);
    std::string output;
    for (int c; (c = std::fgetc(sim)) != EOF;) output += static_cast<char>(c);
    const int status = ::pclose(sim);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("\"moves\":" + std::to_string(Placements)), std::string::npos) << output;
    EXPECT_NE(output.find("\"verdict\":\"ok\""), std::string::npos) << output;
    if (mode == "journey") {
        EXPECT_NE(output.find("\"season\":1,\"level\":4"), std::string::npos) << output;
    }
}

INSTANTIATE_TEST_SUITE_P(ClassicAndJourney, KilledRoundReplay, ::testing::Values("classic", "journey"),
                         [](const auto& info) { return std::string(info.param); });
#endif
