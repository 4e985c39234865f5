// The reminder's systemd user timer: its unit text reads back as exactly our
// program and its fixed arguments whatever the paths hold; it is written only
// after the player allowed reminders, removed when they are turned off, and
// nothing is written without a user manager. The user manager and systemctl
// are stand-ins; the units go to a temporary XDG_CONFIG_HOME.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Managers/NotificationManager.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Services/ServiceSettings.h"
#include "Services/SystemdUserTimer.h"

using namespace DrennGames::FrameWork;
namespace fs = std::filesystem;

namespace {

// How systemd reads an ExecStart= value: specifiers over the whole line,
// then words split with quotes and C escapes, then "$" variables per word.
// Anything that systemd would expand throws, so an unexpanded path shows.
std::vector<std::string> SystemdWords(const std::string& value)
{
    std::string line;
    // First pass, over the whole value: a doubled percent sign becomes one, so 100%% reads as
    // 100%. A single one would start a specifier and throws.
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            line += value[i];
            continue;
        }
        if (i + 1 < value.size() && value[i + 1] == '%') {
            line += '%';
            ++i;
            continue;
        }
        throw std::runtime_error("specifier in " + value);
    }
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // Zero means an unquoted word, which ends at a blank or at the end of the line. In a
        // quoted word blanks are ordinary characters, so "/opt/My Games/plorrix" stays one word.
        char quote = 0;
        if (line[i] == '"' || line[i] == '\'') quote = line[i++];
        std::string word;
        for (;; ++i) {
            if (i >= line.size()) {
                if (quote) throw std::runtime_error("unterminated quote in " + value);
                break;
            }
            const char c = line[i];
            if (quote ? c == quote : (c == ' ' || c == '\t')) {
                // The break skips the loop's own step, so the closing quote has to be passed by
                // hand, or it would open a new word on the next round.
                if (quote) ++i;
                break;
            }
            if (c != '\\') {
                word += c;
                continue;
            }
            // The checked access throws when a backslash is the last character, so an escape that
            // was cut short fails the test.
            const char e = line.at(++i);
            if (e == 'x') {
                // Two hex digits follow the x: \x41 becomes the letter A. Moving on by 2 leaves i
                // on the last digit, and the loop steps past it.
                word += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else if (e == 'n') {
                word += '\n';
            } else if (e == 't') {
                word += '\t';
            } else {
                // Other escaped characters stand for themselves, which covers the backslash and
                // both quotes.
                word += e;
            }
        }
        std::string expanded;
        // Last pass, on the finished word: $$ becomes one dollar sign. A dollar sign on its own
        // would be the start of a variable and throws, so a path holding $HOME has to arrive here
        // as $$HOME.
        for (size_t k = 0; k < word.size(); ++k) {
            if (word[k] != '$') {
                expanded += word[k];
            } else if (k + 1 < word.size() && word[k + 1] == '$') {
                expanded += '$';
                ++k;
            } else {
                throw std::runtime_error("variable in " + value);
            }
        }
        words.push_back(expanded);
    }
    return words;
}

// Splits without keeping the line ends; a final newline adds no empty line, so the counts of unit
// lines below are exact.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ReminderTimerUnit, OddPathsReadBackAsExactlyOurCommand)
{
    struct Case {
        const char* program;
        const char* data;
    } cases[] = {
        {"/usr/games/plorrix", "/home/ann/.local/share/plorrix"},
        {"/opt/My Games/plorrix", "/home/ann/My Data"},
        {"/opt/100%/plorrix", "/data/%h/%%n"},
        {"/opt/$HOME/plorrix", "/data/${PATH}/$$"},
        {"/opt/back\\slash\\/plorrix", "/data/ends\\"},
        {"/opt/\"quoted\"/plor'rix", "/data/it's \"here\""},
        {"/opt/x\nExecStartPre=/bin/rm -rf ~/plorrix", "/data\n[Service]\nExecStart=/bin/sh -c reboot"},
        {"/opt/a; /bin/sh/plorrix", "/data/a ; rm -rf /"},
        {"/opt/tab\there/plorrix", "/데이터/ゲーム"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string text = SystemdUserTimer::ServiceUnitText(c.program, c.data);
        auto lines = Lines(text);
        // The condition on the program, where its path fits on one line: it reads back as the path.
        const std::string condition = "ConditionFileIsExecutable=";
        // The paths with a newline or a tab are expected to have no condition line at all, so
        // their unit is one line shorter.
        const bool oneLine = std::string(c.program).find_first_of("\n\t") == std::string::npos;
        if (oneLine) {
            ASSERT_GT(lines.size(), 2u) << text;
            ASSERT_EQ(lines[2].rfind(condition, 0), 0u) << text;
            std::string read;
            const std::string value = lines[2].substr(condition.size());
            // Only doubled percent signs are undone here. Quotes, dollar signs and backslashes
            // must stand in the condition as they are in the path, unlike in ExecStart.
            for (size_t i = 0; i < value.size(); ++i) {
                read += value[i];
                if (value[i] == '%') {
                    ASSERT_EQ(value.at(i + 1), '%') << "a specifier in " << value;
                    ++i;
                }
            }
            EXPECT_EQ(read, c.program);
            // With the condition taken out, both kinds of unit have the same six lines and share
            // the checks below.
            lines.erase(lines.begin() + 2);
        }
        ASSERT_EQ(lines.size(), 6u) << text; // no directive or section came in with a path
        EXPECT_EQ(lines[0], "[Unit]");
        EXPECT_EQ(lines[3], "[Service]");
        EXPECT_EQ(lines[4], "Type=oneshot");
        const std::string prefix = "ExecStart=";
        ASSERT_EQ(lines[5].rfind(prefix, 0), 0u);
        const std::string value = lines[5].substr(prefix.size());
        EXPECT_EQ(value[0], '"') << "no exec prefix (-, @, +, !) can come from the path";
        // Exactly four words: a path with blanks, quotes or a semicolon may not split or add an
        // argument, and each path must come back character for character.
        EXPECT_EQ(SystemdWords(value), (std::vector<std::string>{c.program, "--show-reminder", "--data-dir", c.data}));
    }
    // The timer's text does not depend on anything outside.
    EXPECT_NE(SystemdUserTimer::TimerUnitText().find("OnCalendar=hourly\nPersistent=true\n"), std::string::npos);
}

// Puts the units in a temporary configuration folder and replaces the user manager and the
// systemctl call. The hooks read userManager, systemctlStatus and answer when they are called, so
// a test can change them after SetUp.
struct ReminderTimer : ::testing::Test {
    TestUtil::TempFolder data;
    TestUtil::TempFolder config;
    std::unique_ptr<TestUtil::FixedClock> clock;
    std::unique_ptr<Platform::Engine> engine;
    // Empty when the variable was not set at all, which TearDown must tell apart from a variable
    // set to an empty text.
    std::optional<std::string> oldConfigHome;
    bool userManager = true;
    int systemctlStatus = 0;
    bool answer = true;
    std::vector<std::string> calls;

    void SetUp() override
    {
        // Copied into a string before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome = old;
        ::setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
        ServiceSettings::Reset();
        Platform::SetDataFolderOverride(data.path.string());
        clock = std::make_unique<TestUtil::FixedClock>(
            Platform::DateTime::FromParts(2024, 5, 1, 9, 0, 0, 0, Platform::DateTime::Kind::Utc));
        engine = std::make_unique<Platform::Engine>();
        SystemdUserTimer::Current.HasUserManager = [this] { return userManager; };
        // Joins the arguments with blanks, so a call is compared as one text such as "systemctl
        // --user daemon-reload". Its return value is taken as the exit status.
        SystemdUserTimer::Current.Run = [this](const std::vector<std::string>& argv) {
            std::string call;
            for (const std::string& a : argv) call += (call.empty() ? "" : " ") + a;
            calls.push_back(call);
            return systemctlStatus;
        };
        SystemdUserTimer::Current.Program = "/opt/My Games/plorrix";
        SystemdUserTimer::Current.DataFolder = data.path;
        NotificationManager::PermissionDialog = [this](std::function<void(bool)> onAnswer) { onAnswer(answer); };
    }
    void TearDown() override
    {
        // Drops the hooks, which capture this fixture and must not be called after it is gone.
        SystemdUserTimer::Current = {};
        NotificationManager::PermissionDialog = nullptr;
        engine.reset();
        clock.reset();
        Platform::SetDataFolderOverride("");
        if (oldConfigHome)
            ::setenv("XDG_CONFIG_HOME", oldConfigHome->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    fs::path Unit(const char* suffix) const
    {
        // The base name is derived from the data folder, so the path is asked from the same
        // function the program uses rather than written out.
        return config.path / "systemd" / "user" / (SystemdUserTimer::UnitBaseName(data.path) + suffix);
    }
    std::string Timer() const { return SystemdUserTimer::UnitBaseName(data.path) + ".timer"; }
    void AllowAtThePrompt()
    {
        NotificationManager::Instance()->EnableNotificationRoutine({});
        // The routine runs over frames: 0.2 s is about 12 of them, enough to ask, store the answer
        // and write the units.
        engine->RunFor(0.2f, 1.0f / 60.0f);
    }
};

TEST_F(ReminderTimer, WrittenOnlyAfterAllowAndRemovedWhenTurnedOff)
{
    // Never asked: the start writes nothing.
    NotificationManager* n = NotificationManager::Instance();
    n->Init();
    EXPECT_FALSE(fs::exists(config.path / "systemd"));

    AllowAtThePrompt();
    ASSERT_TRUE(n->IsNotificationEnabled);
    ASSERT_TRUE(fs::exists(Unit(".service")));
    ASSERT_TRUE(fs::exists(Unit(".timer")));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"systemctl --user daemon-reload", "systemctl --user enable --now " + Timer()}));

    // The next start: the same units, so no reload, only the enable.
    calls.clear();
    // The unit texts have not changed since they were written, and daemon-reload is needed only
    // for changed files. Enabling is repeated on each start.
    n->Init();
    engine->RunFor(0.2f, 1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"systemctl --user enable --now " + Timer()}));

    calls.clear();
    n->ToggleNotificationStatus({});
    EXPECT_FALSE(fs::exists(Unit(".service")));
    EXPECT_FALSE(fs::exists(Unit(".timer")));
    // The timer is disabled first; the reload comes last, when the files are gone.
    EXPECT_EQ(calls, (std::vector<std::string>{"systemctl --user disable --now " + Timer(),
                                               "systemctl --user daemon-reload"}));

    // On again from the settings: back without a question.
    n->ToggleNotificationStatus({});
    EXPECT_TRUE(fs::exists(Unit(".timer")));
}

TEST_F(ReminderTimer, NothingWithoutAUserManagerOrWhenRefused)
{
    // Each row blocks the timer for one reason alone: in the first the player allows it but there
    // is no user manager, in the second the manager is there but the player refuses.
    struct Case {
        const char* what;
        bool userManager;
        bool answer;
    } cases[] = {{"no systemd", false, true}, {"refused", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        userManager = c.userManager;
        answer = c.answer;
        calls.clear();
        // Forgets the answer stored by the row before, so the question is asked again and this
        // row's answer counts.
        engine->Preferences().DeleteKey(DrennGames::Defines::DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED);
        AllowAtThePrompt();
        // Not even the folder may be made, so a refusal leaves no trace in the user's
        // configuration.
        EXPECT_FALSE(fs::exists(config.path / "systemd"));
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(ReminderTimer, AFailingSystemctlIsLoggedAndTheReminderStays)
{
    systemctlStatus = 1;
    TestUtil::LogCapture log;
    AllowAtThePrompt();
    // The in-game reminder does not depend on the timer: the permission and the schedule file stay
    // when systemctl returns 1.
    EXPECT_TRUE(NotificationManager::Instance()->IsNotificationEnabled);
    EXPECT_TRUE(fs::exists(NotificationManager::SchedulePath()));
    bool told = false;
    for (const auto& line : log.lines) told |= line.find("daemon-reload failed (exit status 1)") != std::string::npos;
    EXPECT_TRUE(told);
}

// An upgrade or a move: the next start rewrites units that name another
// program; before an uninstall every data folder's units go.
TEST_F(ReminderTimer, RewrittenWhenTheProgramMovedAndAllRemovedBeforeAnUninstall)
{
    SystemdUserTimer::Current.Program = "/home/ann/src/plorrix/build/release/apps/plorrix/plorrix";
    AllowAtThePrompt();
    ASSERT_TRUE(fs::exists(Unit(".service")));
    SystemdUserTimer::Current.Program = "/usr/bin/plorrix";
    // Leaves just the calls of the second start, so the front one tells whether the changed unit
    // led to a reload.
    calls.clear();
    NotificationManager::Instance()->Init();
    engine->RunFor(0.2f, 1.0f / 60.0f);
    std::ifstream in(Unit(".service"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("ConditionFileIsExecutable=/usr/bin/plorrix\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ExecStart=\"/usr/bin/plorrix\" --show-reminder"), std::string::npos) << text;
    // The unit is replaced, not added to: no trace of the old program path may be left.
    EXPECT_EQ(text.find("build/release"), std::string::npos) << text;
    EXPECT_EQ(calls.front(), "systemctl --user daemon-reload");

    // A second data folder's units, and a file of someone else's beside them.
    const fs::path units = config.path / "systemd" / "user";
    const std::string other = SystemdUserTimer::UnitBaseName("/work/build/play-data");
    std::ofstream(units / (other + ".timer")) << "[Timer]\n";
    std::ofstream(units / (other + ".service")) << "[Service]\n";
    std::ofstream(units / "backup.timer") << "[Timer]\n";
    calls.clear();
    // Two data folders with two files each: four files go, and the result is 2, one for each
    // folder. backup.timer does not carry our naming and stays.
    EXPECT_EQ(SystemdUserTimer::RemoveAll(), 2);
    EXPECT_FALSE(fs::exists(Unit(".timer")));
    EXPECT_FALSE(fs::exists(Unit(".service")));
    EXPECT_FALSE(fs::exists(units / (other + ".timer")));
    EXPECT_FALSE(fs::exists(units / (other + ".service")));
    EXPECT_TRUE(fs::exists(units / "backup.timer"));
    std::vector<std::string> wanted{"systemctl --user disable --now " + Timer(),
                                    "systemctl --user disable --now " + other + ".timer",
                                    "systemctl --user daemon-reload"};
    // The order in which a folder's files are listed is not fixed, so the disable calls are sorted
    // on both sides. The last call is kept out of the sort, because the reload has to come after
    // the rest.
    std::sort(calls.begin(), calls.end() - 1);
    std::sort(wanted.begin(), wanted.end() - 1);
    EXPECT_EQ(calls, wanted);
    // With nothing left to remove, a second run is harmless and counts 0.
    EXPECT_EQ(SystemdUserTimer::RemoveAll(), 0);
}

TEST(ReminderTimerProgram, TheInstalledProgramOnPathIsNamedElseTheRunningOne)
{
    TestUtil::TempFolder folder;
    const fs::path bin = folder.path / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "plorrix") << "#!/bin/sh\n";
    // A newly created file has no execute permission, and the search is for a program that can be
    // run.
    fs::permissions(bin / "plorrix", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ("relative/bin:" + bin.string() + ":/nonexistent").c_str(), 1);
    // The search passes the relative entry in front and returns the full path from the absolute
    // folder. When no entry holds the program, as below, the running program given as second
    // argument is returned.
    EXPECT_EQ(SystemdUserTimer::InstalledProgram("plorrix", "/build/plorrix"), bin / "plorrix");
    ::setenv("PATH", "/nonexistent:relative/bin", 1);
    EXPECT_EQ(SystemdUserTimer::InstalledProgram("plorrix", "/build/plorrix"), fs::path("/build/plorrix"));
    ::setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(ReminderTimer, EachDataFolderHasUnitsOfItsOwn)
{
    // The name is built from the normalised path: "/./" changes nothing, so two spellings of one
    // folder do not get two timers.
    EXPECT_EQ(SystemdUserTimer::UnitBaseName("/home/ann/.local/share/plorrix"),
              SystemdUserTimer::UnitBaseName("/home/ann/.local/share/./plorrix"));
    EXPECT_NE(SystemdUserTimer::UnitBaseName("/home/ann/.local/share/plorrix"),
              SystemdUserTimer::UnitBaseName("/work/build/play-data"));
    // The setting "off" keeps the units from being written although the player allows reminders
    // and a user manager is there. SetUp resets the settings before the next test of this fixture.
    ServiceSettings::Current().SystemdUserDir = "off";
    AllowAtThePrompt();
    EXPECT_FALSE(fs::exists(config.path / "systemd"));
}

} // namespace
