/*
 * Installs and removes a systemd user timer that starts the program every hour with its reminder
 * flag. Install writes a service and a timer unit, reloads the manager if either changed, and
 * enables the timer; Remove and RemoveAll disable it, delete the files and reload. Units are named
 * by a hash of the data folder, so Remove finds what Install wrote only while Current names the
 * same folder. Commands go through the hooks in Current, and without a Run hook none of the three
 * touches a file.
 */
#include "Services/SystemdUserTimer.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Services/ServiceLog.h"
#include "Services/ServiceSettings.h"

namespace DrennGames::FrameWork {

namespace fs = std::filesystem;

namespace {

void Log(const std::string& message) { ServiceLog::Info("reminder", message); }
void Warn(const std::string& message) { ServiceLog::Warning("reminder", message); }

constexpr const char* Description = "Description=Plorrix daily reminder\n";

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside and renamed over, so a unit is never seen half written.
bool WriteIfChanged(const fs::path& file, const std::string& text, bool* changed)
{
    std::error_code ec;
    // Equal text succeeds without setting changed, which lets Install skip the reload. The flag is
    // only ever raised here, so one variable can collect the result of both units.
    if (fs::exists(file, ec) && ReadAll(file) == text) return true;
    const fs::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Flushed before the rename, so that a failed write, such as on a full disk, shows here
        // while the old unit is still in place.
        if (!(out << text) || !out.flush()) return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    *changed = true;
    return true;
}

bool Reachable()
{
    // Both hooks are tested before the call, since an unset one must not be called.
    const auto& env = SystemdUserTimer::Current;
    return env.HasUserManager && env.Run && env.HasUserManager();
}

bool Systemctl(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"systemctl", "--user"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string shown;
    for (const std::string& a : args) shown += (shown.empty() ? "" : " ") + a;
    const int status = SystemdUserTimer::Current.Run(argv);
    if (status == 0) {
        Log("systemctl --user " + shown + ": done");
        return true;
    }
    Warn("systemctl --user " + shown + " failed (" +
         (status < 0 ? std::string("it did not run") : "exit status " + std::to_string(status)) + ")");
    return false;
}

// The program's full path for exec without a shell's PATH search in the child.
std::string FindInPath(const std::string& name)
{
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // Empty and relative entries would depend on the current folder, so they are passed over
        // and a name without a slash gives an absolute path or nothing.
        if (dir.empty() || dir[0] != '/') continue;
        std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

} // namespace

bool SystemdUserTimer::RealUserManagerReachable()
{
    // The user manager keeps its private socket under this folder, so the file's presence stands
    // for a running manager without starting a process to ask.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return false;
    std::error_code ec;
    return fs::exists(fs::path(runtime) / "systemd" / "private", ec) && !FindInPath("systemctl").empty();
}

// Gives the program's exit status, or -1 when it is not found, cannot be forked, runs past the
// deadline or is ended by a signal. A failed exec shows as status 127. The calling thread waits
// until the child ends.
int SystemdUserTimer::RunProgram(const std::vector<std::string>& argv)
{
    if (argv.empty()) return -1;
    const std::string program = FindInPath(argv[0]);
    if (program.empty()) return -1;
    // Everything the child needs is made before the fork.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // These pointers lead into argv's own strings, which outlive the call; execv does not write to
    // them, so the cast is sound. The list must end with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    // Other threads may have held locks at the fork, so the child keeps to plain system calls and
    // allocates nothing. _exit leaves without running the game's exit handlers or flushing its
    // copied buffers.
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execv(program.c_str(), args.data());
        ::_exit(127);
    }
    // A user manager that hangs must not hold the game for long.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    // Polls instead of blocking, so the deadline can be checked between looks. After a kill the
    // blocking waitpid collects the child, which would otherwise stay as a zombie.
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path SystemdUserTimer::InstalledProgram(const std::string& name, const fs::path& running)
{
    // A copy on the PATH is preferred to the running file. FindInPath gives an empty path when
    // there is none, which is not absolute and so falls through to `running`.
    const fs::path found = FindInPath(name);
    std::error_code ec;
    if (found.is_absolute() && fs::is_regular_file(found, ec)) return found.lexically_normal();
    return running;
}

SystemdUserTimer::Environment SystemdUserTimer::SystemEnvironment(const fs::path& program, const fs::path& dataFolder)
{
    Environment env;
    env.HasUserManager = RealUserManagerReachable;
    env.Run = RunProgram;
    env.Program = program;
    env.DataFolder = dataFolder;
    return env;
}

// Makes one double-quoted word for an ExecStart line: /a b/50% becomes "/a b/50%%", and a line
// break becomes \x0a.
std::string SystemdUserTimer::QuoteWord(const std::string& word)
{
    std::string out = "\"";
    for (const char ch : word) {
        // Where char is signed, bytes of UTF-8 text are negative and would pass for control bytes
        // below 0x20; unsigned, they reach the output unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '%': out += "%%"; break; // a specifier otherwise
        case '$': out += "$$"; break; // a variable otherwise
        default:
            if (c < 0x20 || c == 0x7f) {
                // Line breaks and other control bytes as escapes: the line never ends inside a word.
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// The service's condition on its program, as systemd reads a path there: the
// rest of the line, with specifiers. A path it cannot hold on one line (a
// control byte, white space at either end) gets no condition.
std::string ProgramCondition(const fs::path& program)
{
    const std::string path = program.string();
    // When the condition fails, systemd skips the service instead of reporting a failure, as after
    // the game is uninstalled. Quotes and backslashes stay as they are here, because the value is
    // not split into words.
    if (path.empty() || path.front() != '/' || path.back() == ' ' || path.back() == '\t') return {};
    std::string out = "ConditionFileIsExecutable=";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return {};
        out += ch == '%' ? std::string("%%") : std::string(1, ch);
    }
    return out + "\n";
}

std::string SystemdUserTimer::ServiceUnitText(const fs::path& program, const fs::path& dataFolder)
{
    return std::string("[Unit]\n") + Description + ProgramCondition(program) +
           "\n[Service]\nType=oneshot\nExecStart=" + QuoteWord(program.string()) + " " + ShowReminderFlag +
           " --data-dir " + QuoteWord(dataFolder.string()) + "\n";
}

std::string SystemdUserTimer::TimerUnitText()
{
    // The program decides from the schedule whether a reminder is due; the
    // timer only has to look often enough, and after a day switched off.
    return std::string("[Unit]\n") + Description +
           "\n[Timer]\nOnCalendar=hourly\nPersistent=true\nAccuracySec=5min\n\n[Install]\nWantedBy=timers.target\n";
}

fs::path SystemdUserTimer::UnitFolder()
{
    const std::string& setting = ServiceSettings::Current().SystemdUserDir;
    if (setting == "off") return {};
    // A relative setting gives no folder at all, rather than one that depends on where the game
    // was started.
    if (!setting.empty()) return fs::path(setting).is_absolute() ? fs::path(setting) : fs::path();
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return fs::path(config) / "systemd" / "user";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return fs::path(home) / ".config" / "systemd" / "user";
    return {};
}

std::string SystemdUserTimer::UnitBaseName(const fs::path& dataFolder)
{
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    // The path is normalized first, so "/a/./b" and "/a/b" share one name. The cast below keeps
    // the hash the same whether char is signed or not.
    for (const char c : dataFolder.lexically_normal().string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return std::string("plorrix-reminder-") + hex;
}

bool SystemdUserTimer::Install()
{
    if (!Reachable()) return false;
    const fs::path folder = UnitFolder();
    const Environment& env = Current;
    if (folder.empty() || env.Program.empty() || !env.Program.is_absolute() || env.DataFolder.empty()) {
        Log("no user timer: no unit folder or program path");
        return false;
    }
    const std::string base = UnitBaseName(env.DataFolder);
    const std::string timer = base + ".timer";
    std::error_code ec;
    fs::create_directories(folder, ec);
    bool changed = false;
    if (!WriteIfChanged(folder / (base + ".service"), ServiceUnitText(env.Program.lexically_normal(), env.DataFolder),
                        &changed) ||
        !WriteIfChanged(folder / timer, TimerUnitText(), &changed)) {
        Warn("the user timer cannot be written to \"" + folder.string() + "\"");
        return false;
    }
    if (changed) {
        Log("user timer written to " + folder.string());
        // The manager works from its loaded copy of the units, so it has to reload before the
        // enable below can act on the new text.
        if (!Systemctl({"daemon-reload"})) return false;
    }
    // Runs even when no file changed, so a timer that was disabled in the meantime comes back;
    // --now also starts it at once.
    return Systemctl({"enable", "--now", timer});
}

bool SystemdUserTimer::Remove()
{
    // Without the hooks (tests of other things) the user's folder is never looked at.
    if (!Current.Run) return false;
    const fs::path folder = UnitFolder();
    const std::string base = UnitBaseName(Current.DataFolder);
    const fs::path timer = folder / (base + ".timer"), service = folder / (base + ".service");
    std::error_code ec;
    if (folder.empty() || (!fs::exists(timer, ec) && !fs::exists(service, ec))) return false;
    const bool reachable = Reachable();
    // Disabled while its unit file still exists, which stops the running timer and takes away its
    // link in timers.target. Without a reachable manager the files are still deleted.
    if (reachable) Systemctl({"disable", "--now", base + ".timer"});
    fs::remove(timer, ec);
    fs::remove(service, ec);
    Log("user timer removed");
    if (reachable) Systemctl({"daemon-reload"});
    return true;
}

int SystemdUserTimer::RemoveAll()
{
    if (!Current.Run) return 0;
    const fs::path folder = UnitFolder();
    if (folder.empty()) return 0;
    std::vector<std::string> bases;
    std::error_code ec;
    // With the error code a missing folder gives an empty loop, not an exception. Names are
    // collected first, so nothing is deleted while the folder is being read.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const fs::path name = entry.path().filename();
        if (name.string().rfind("plorrix-reminder-", 0) == 0 && name.extension() == ".timer")
            bases.push_back(name.stem().string());
    }
    const bool reachable = !bases.empty() && Reachable();
    for (const std::string& base : bases) {
        if (reachable) Systemctl({"disable", "--now", base + ".timer"});
        fs::remove(folder / (base + ".timer"), ec);
        fs::remove(folder / (base + ".service"), ec);
    }
    // One reload after the last deletion serves all the timers.
    if (!bases.empty()) {
        Log("user timers removed: " + std::to_string(bases.size()));
        if (reachable) Systemctl({"daemon-reload"});
    }
    return static_cast<int>(bases.size());
}

} // namespace DrennGames::FrameWork
