#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "Core/Extensions.h"
#include "PersistenceTestUtil.h"
#include "Platform/DataFolder.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"

using namespace Platform;
using TestUtil::TempFolder;

namespace {
// Needs a store with none of these keys. It leaves LanguageCode at -2 and the key Empty behind,
// which the SQLite test looks for after reopening.
void CheckStoreContract(PreferenceStore& store)
{
    EXPECT_FALSE(store.HasKey("UserData"));
    EXPECT_EQ(store.GetString("UserData", "none"), "none");
    EXPECT_EQ(store.GetInt("LanguageCode", 7), 7);

    store.SetString("UserData", "abc");
    store.SetInt("LanguageCode", -2);
    store.SetString("Empty", "");
    // The key holds a quote that would end an SQL literal if pasted into a statement as it is. The
    // value is taken as a C string and stops at the zero byte, leaving x.
    store.SetString("it's'; DROP TABLE prefs; --", "x\0y");
    EXPECT_TRUE(store.HasKey("UserData"));
    EXPECT_EQ(store.GetString("UserData"), "abc");
    EXPECT_EQ(store.GetInt("LanguageCode"), -2);
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetString("Empty", "default"), "");
    EXPECT_EQ(store.GetString("it's'; DROP TABLE prefs; --"), "x");

    // A key read as the other kind gives the default.
    EXPECT_EQ(store.GetInt("UserData", 5), 5);
    EXPECT_EQ(store.GetString("LanguageCode", "d"), "d");

    store.SetString("UserData", "replaced");
    store.SetInt("UserData", 9);
    EXPECT_EQ(store.GetInt("UserData"), 9);
    store.DeleteKey("UserData");
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("UserData"));
    store.Flush();
}

class EnvVar {
public:
    // A null value means unset. The old value is copied, since setenv may invalidate what getenv
    // returned; name is kept as a bare pointer and must outlive the object.
    EnvVar(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name)) previous = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (previous)
            ::setenv(name, previous->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};
} // namespace

TEST(PreferenceStore, MemoryAndSqliteKeepTheSameContract)
{
    MemoryPreferenceStore memory;
    CheckStoreContract(memory);

    TempFolder dir;
    {
        SqlitePreferenceStore sqlite(dir.path / "nested" / "folder");
        CheckStoreContract(sqlite);
        sqlite.SetString("Kept", "\xED\x95\x9C text");
    }
    // Opens only because the block above has closed the first store; the values now come from
    // disk.
    SqlitePreferenceStore reopened(dir.path / "nested" / "folder");
    EXPECT_EQ(reopened.GetString("Kept"), "\xED\x95\x9C text");
    EXPECT_EQ(reopened.GetInt("LanguageCode"), -2);
    EXPECT_TRUE(reopened.HasKey("Empty"));
}

TEST(PreferenceStore, ClearMessagesForStrangeOrBusyFiles)
{
    TempFolder dir;
    {
        std::ofstream junk(dir.path / SqlitePreferenceStore::FileName, std::ios::binary);
        junk << std::string(4096, 'J');
    }
    try {
        SqlitePreferenceStore store(dir.path);
        FAIL() << "opened a file that is not a database";
    } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find("is not a database"), std::string::npos) << e.what();
    }

    TempFolder other;
    SqlitePreferenceStore first(other.path);
    try {
        SqlitePreferenceStore second(other.path);
        FAIL() << "a second game opened the same store";
    } catch (const PreferenceStoreError& e) {
        EXPECT_NE(std::string(e.what()).find("Another Plorrix is already running"), std::string::npos) << e.what();
    }
    first.SetInt("still", 1);
    EXPECT_EQ(first.GetInt("still"), 1);
}

// Crash reports and event logs: the XDG state folder, unless a folder was
// chosen for the save data, which then keeps everything.
TEST(PreferenceStore, StateFolderPrecedence)
{
    EnvVar home("HOME", "/home/player");
    EnvVar xdgData("XDG_DATA_HOME", "/xdg-data");
    struct Case {
        const char* what;
        const char* state;
        const char* dataDir;
        const char* cli;
        const char* expected;
    } cases[] = {
        {"default", nullptr, nullptr, "", "/home/player/.local/state/plorrix"},
        {"XDG_STATE_HOME", "/xdg-state", nullptr, "", "/xdg-state/plorrix"},
        {"a relative XDG_STATE_HOME is ignored", "relative/ignored", nullptr, "", "/home/player/.local/state/plorrix"},
        {"PLORRIX_DATA_DIR keeps it", "/xdg-state", "/env/dir", "", "/env/dir"},
        {"--data-dir keeps it", "/xdg-state", nullptr, "/cli/dir", "/cli/dir"},
    };
    for (const Case& c : cases) {
        EnvVar state("XDG_STATE_HOME", c.state);
        EnvVar data("PLORRIX_DATA_DIR", c.dataDir);
        SetDataFolderOverride(c.cli);
        EXPECT_EQ(StateFolder(), c.expected) << c.what;
        SetDataFolderOverride("");
    }
    // The save data stays where it was.
    EnvVar data("PLORRIX_DATA_DIR", nullptr);
    EXPECT_EQ(DataFolder(), "/xdg-data/plorrix");
}

TEST(PreferenceStore, DataFolderPrecedence)
{
    EnvVar home("HOME", "/home/player");
    {
        EnvVar data("PLORRIX_DATA_DIR", nullptr);
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder(), "/home/player/.local/share/plorrix");
    }
    {
        EnvVar data("PLORRIX_DATA_DIR", nullptr);
        // A relative XDG_DATA_HOME is passed over and the folder under HOME is used.
        EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(DataFolder(), "/home/player/.local/share/plorrix");
    }
    EnvVar xdg("XDG_DATA_HOME", "/xdg");
    {
        EnvVar data("PLORRIX_DATA_DIR", nullptr);
        EXPECT_EQ(DataFolder(), "/xdg/plorrix");
    }
    EnvVar data("PLORRIX_DATA_DIR", "/env/dir");
    EXPECT_EQ(DataFolder(), "/env/dir");
    // The override outranks the environment and has no scope object to undo it, so it is lifted by
    // hand below.
    SetDataFolderOverride("/cli/dir");
    EXPECT_EQ(DataFolder(), "/cli/dir");
    SetDataFolderOverride("");
    EXPECT_EQ(DataFolder(), "/env/dir");

    // The game's store lands in that folder, which is made when missing.
    TempFolder dir;
    // This replaces the /env/dir set above and puts it back first, as objects die in reverse
    // order. The path is a temporary, but setenv copies the value.
    EnvVar here("PLORRIX_DATA_DIR", (dir.path / "made").c_str());
    auto store = SqlitePreferenceStore::OpenInDataFolder();
    EXPECT_EQ(store->FilePath(), dir.path / "made" / "prefs.sqlite3");
    EXPECT_TRUE(std::filesystem::exists(store->FilePath()));
}

// A writer killed at random instants leaves every key at an old or a new value.
// The child writes rounds: round r sets key 0..4 to values of round r in order,
// so the keys must read as rounds (r+1,..,r+1, r,..,r) for some r. Each value is
// large enough to span several pages, so a torn write would show.
TEST(PreferenceStore, SurvivesKillDuringWrites)
{
    TempFolder dir;
    constexpr int Keys = 5;
    const auto valueOf = [](int round, int key) {
        return std::to_string(round) + ":" +
               std::string(6000 + key * 1500, static_cast<char>('a' + (round + key) % 26));
    };
    const auto roundOf = [&](PreferenceStore& store, int key) -> int {
        if (!store.HasKey("k" + std::to_string(key))) return 0;
        const std::string v = store.GetString("k" + std::to_string(key));
        const int round = DrennGames::Extensions::TryParseInt(v.substr(0, v.find(':')), -1);
        return v == valueOf(round, key) ? round : -1;
    };

    int lastRound = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::alarm(20); // never outlive a broken parent
            try {
                SqlitePreferenceStore store(dir.path);
                // Resume after the last complete round: a round killed half-way is
                // written again whole, so no key can fall two rounds behind.
                int round = store.GetInt("round", 0) + 1;
                char go = 1;
                if (::write(ready[1], &go, 1) != 1) ::_exit(3);
                for (;; ++round) {
                    for (int k = 0; k < Keys; ++k) store.SetString("k" + std::to_string(k), valueOf(round, k));
                    store.SetInt("round", round);
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1) << "the writer did not start";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(DrennGames::Extensions::EffectsRandom().Range(0, 120'000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own with " << status;

        SqlitePreferenceStore store(dir.path);
        std::vector<int> rounds;
        for (int k = 0; k < Keys; ++k) rounds.push_back(roundOf(store, k));
        SCOPED_TRACE(::testing::PrintToString(rounds));
        const int newest = rounds.front();
        ASSERT_GE(newest, lastRound);
        for (int k = 0; k < Keys; ++k) {
            ASSERT_GE(rounds[k], 0) << "key " << k << " holds a value that was never written";
            ASSERT_TRUE(rounds[k] == newest || rounds[k] == newest - 1) << "key " << k;
            if (k > 0) {
                ASSERT_LE(rounds[k], rounds[k - 1]) << "a later write survived an earlier one";
            }
        }
        const int storedRound = store.GetInt("round");
        ASSERT_TRUE(storedRound == rounds.back() || storedRound == rounds.back() - 1) << storedRound;
        lastRound = newest;
    }
    EXPECT_GT(lastRound, 1) << "the writer never got going";
}

namespace {

// A classic record and a user record written the way a placement saves them.
void WritePair(PreferenceStore& store, const std::string& value, bool commit)
{
    // The batch's destructor undoes both writes unless Commit was called.
    PreferenceStore::Batch batch(store);
    store.SetString("ClassicModeData", value);
    store.SetString("UserData", value);
    if (commit) batch.Commit();
}

} // namespace

TEST(PreferenceStore, BatchIsOneTransaction)
{
    TempFolder dir;
    {
        SqlitePreferenceStore store(dir.path);
        WritePair(store, "first", true);
        WritePair(store, "abandoned", false); // left without Commit: undone
        EXPECT_EQ(store.GetString("ClassicModeData"), "first");
        EXPECT_EQ(store.GetString("UserData"), "first");
        // Writes after an abandoned batch are their own transactions again.
        store.SetString("UserData", "single");
    }
    // Reading through a fresh store shows that the undo held on disk and not just in memory.
    SqlitePreferenceStore reopened(dir.path);
    EXPECT_EQ(reopened.GetString("ClassicModeData"), "first");
    EXPECT_EQ(reopened.GetString("UserData"), "single");
}

TEST(PreferenceStore, KillDuringBatchLeavesBothOldOrBothNew)
{
    TempFolder dir;
    for (int attempt = 0; attempt < 10; ++attempt) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::alarm(20);
            try {
                SqlitePreferenceStore store(dir.path);
                char go = 1;
                if (::write(ready[1], &go, 1) != 1) ::_exit(3);
                for (int round = 0;; ++round) WritePair(store, std::to_string(round) + std::string(20000, 'x'), true);
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(DrennGames::Extensions::EffectsRandom().Range(0, 60'000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        SqlitePreferenceStore store(dir.path);
        EXPECT_EQ(store.GetString("ClassicModeData"), store.GetString("UserData")) << "attempt " << attempt;
    }
}

// Kill-safe groups (the write after every placement) commit without waiting
// for the disk and never checkpoint in the commit; the store's own thread
// folds the log back, so long play does not grow it without bound, and a kill
// right after the last commit keeps that commit.
TEST(PreferenceStore, KillSafeGroupsAreKeptThroughAKillAndTheLogStaysBounded)
{
    TempFolder dir;
    const std::string round(4000, 'r');
    constexpr int Commits = 3000; // 12 MB of rounds, in log pages some 24 MB
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Platform::SqlitePreferenceStore store(dir.path);
        for (int i = 0; i < Commits; ++i) {
            Platform::PreferenceStore::Batch batch(store, Platform::PreferenceStore::Durability::KillSafe);
            store.SetString("ClassicModeData", round + std::to_string(i));
            batch.Commit();
            ::usleep(1000); // placements come far slower; the checkpoints need a gap now and then
        }
        const char byte = 'd';
        if (::write(done[1], &byte, 1) != 1) std::_Exit(1);
        ::pause(); // killed here, never closing the store
        std::_Exit(0);
    }
    ::close(done[1]);
    char byte = 0;
    ASSERT_EQ(::read(done[0], &byte, 1), 1);
    ::close(done[0]);
    std::error_code ec;
    const auto wal = std::filesystem::file_size(dir.path / "prefs.sqlite3-wal", ec);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ASSERT_FALSE(ec);
    EXPECT_LT(wal, 12u << 20) << "the log was folded back while the writes went on";
    Platform::SqlitePreferenceStore after(dir.path);
    EXPECT_EQ(after.GetString("ClassicModeData"), round + std::to_string(Commits - 1));
}
