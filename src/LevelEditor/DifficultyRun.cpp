/*
 * Plays one level many times in child processes and adds up the clears. Start and Cancel post a
 * request under the mutex; Loop, on the object's own thread, picks it up and drives a Supervisor
 * that writes the level to a temporary folder, starts children slice by slice and parses their
 * output. Figures return through Report and Finish. Each request raises the generation, and
 * figures carrying an older one are dropped. The Supervisor is used by the loop's thread alone, so
 * it needs no lock.
 */
#include "LevelEditor/DifficultyRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelEditor/SystemIOUtility.h"
#include "Utils/EncDec.h"

// Handed to posix_spawn, so a child gets the editor's environment.
extern char** environ;

namespace DrennGames::LevelEditor {

namespace fs = std::filesystem;

// A non-empty PLORRIX_SIM wins and is returned unchecked; Loop tests the file before use. For a
// program in /b/apps/editor the candidates are /b/apps/editor/plorrix-sim,
// /b/apps/plorrix-sim/plorrix-sim and /b/apps/apps/plorrix-sim/plorrix-sim. An empty path means
// none was found.
fs::path DifficultyRun::FindSimProgram()
{
    if (const char* env = std::getenv("PLORRIX_SIM"); env && *env) return env;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = self.parent_path();
        for (const fs::path& candidate : {dir / "plorrix-sim", dir.parent_path() / "plorrix-sim" / "plorrix-sim",
                                          dir.parent_path() / "apps" / "plorrix-sim" / "plorrix-sim"})
            if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

// The children of one run, on the run's own thread.
class DifficultyRun::Supervisor {
public:
    explicit Supervisor(const Options& options) : options(options) {}
    ~Supervisor() { Stop(); }

    // The level's copy and its manifest; false with why.
    bool Prepare(const LevelData& level, std::string& why)
    {
        // Ends the previous run's children and removes its folder before the new one is made.
        Stop();
        nextFirst = 0;
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "plorrix-difficulty-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            why = "cannot make a temporary folder";
            return false;
        }
        folder = pattern;
        // The season loader wants numbers of 1 or more (a level not yet numbered is played as 1).
        const int season = std::max(level.SeasonNumber, 1);
        LevelData copy = level.DeepCopy();
        copy.SeasonNumber = season;
        copy.LevelNumber = std::max(copy.LevelNumber, 1);
        const std::string name =
            "Season" + std::to_string(season) + "_Level" + std::to_string(copy.LevelNumber) + ".txt";
        std::error_code ec;
        fs::create_directories(folder / "levels", ec);
        manifest = folder / "manifest.json";
        nlohmann::json entity;
        entity["Count"] = season;
        entity["TextAssets"] = nlohmann::json::array({"levels/" + name});
        nlohmann::json doc;
        doc["TextAssetsEntities"] = nlohmann::json::array({entity});
        // On failure the folder stays until the next Stop, which the next request or the
        // destructor brings.
        if (ec || !SystemIOUtility::WriteAllText(folder / "levels" / name, EncDec::Encrypt2(copy.ToJson())) ||
            !SystemIOUtility::WriteAllText(manifest, doc.dump())) {
            why = "cannot write the level's copy";
            return false;
        }
        return true;
    }

    // With 300 attempts, slices of 50 and 4 workers, children start at 0, 50, 100 and 150; those
    // at 200 and 250 wait until a place is free.
    bool MoreToStart() const
    {
        return static_cast<int>(children.size()) < options.Workers && nextFirst < options.Attempts;
    }
    bool AllDone() const { return children.empty() && nextFirst >= options.Attempts; }

    bool Launch()
    {
        // The last slice may be shorter: 120 attempts in slices of 50 give 50, 50 and 20.
        const int count = std::min(options.SliceAttempts, options.Attempts - nextFirst);
        int pipeFds[2];
        // Close-on-exec drops both original ends in the child; the copy made on its standard
        // output does not carry the flag and stays open.
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string program = options.SimProgram.string();
        std::vector<std::string> args{program,
                                      "--assets-dir",
                                      options.AssetsFolder.string(),
                                      "levels",
                                      "--manifest",
                                      manifest.string(),
                                      "--bot",
                                      "casual",
                                      "--independent",
                                      "--seed",
                                      std::to_string(options.Seed),
                                      "--attempts",
                                      std::to_string(count),
                                      "--first-attempt",
                                      std::to_string(nextFirst)};
        // argv points into the strings of args, so args must stay unchanged until posix_spawn
        // returns.
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        // The parent's write end must be closed next: while it is open, read never reports the end
        // of output and Wait would never see the slice finish.
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (rc != 0) {
            ::close(pipeFds[0]);
            return false;
        }
        // Below the editor's priority: its frame comes first.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid), 10);
        ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
        // The read end is non-blocking by now, so a silent child cannot hold up Wait's pass over
        // the others.
        children.push_back({pid, pipeFds[0], {}});
        nextFirst += count;
        return true;
    }

    struct Slice {
        bool Ok = false;
        int Attempts = 0, Cleared = 0;
        std::string Why;
    };
    // Waits up to timeoutMs for output; hands back the slices that ended.
    std::vector<Slice> Wait(int timeoutMs)
    {
        std::vector<pollfd> fds;
        for (const Child& c : children) fds.push_back({c.Out, POLLIN, 0});
        if (fds.empty()) return {};
        ::poll(fds.data(), fds.size(), timeoutMs);
        std::vector<Slice> ended;
        // The index moves on only past a child that stays; erasing one shifts the next into its
        // place.
        for (size_t i = 0; i < children.size();) {
            Child& c = children[i];
            char buffer[4096];
            ssize_t n = 0;
            while ((n = ::read(c.Out, buffer, sizeof buffer)) > 0) c.Read.append(buffer, static_cast<size_t>(n));
            if (n != 0) { // nothing more for now; the pipe is still open
                ++i;
                continue;
            }
            ::close(c.Out);
            // The output has ended, so what is left is to wait for the exit; this also reaps the
            // process and yields the status for Parse.
            int status = 0;
            ::waitpid(c.Pid, &status, 0);
            ended.push_back(Parse(c.Read, status));
            children.erase(children.begin() + static_cast<long>(i));
        }
        return ended;
    }

    // Kills, then reaps, then removes the folder, so no child is still using the files. A second
    // call finds no children and an empty folder path, and does nothing.
    void Stop()
    {
        for (Child& c : children) {
            ::kill(c.Pid, SIGKILL);
            ::close(c.Out);
            int status = 0;
            ::waitpid(c.Pid, &status, 0);
        }
        children.clear();
        if (!folder.empty()) {
            std::error_code ec;
            fs::remove_all(folder, ec);
            folder.clear();
        }
    }

private:
    // Read gathers the output over many reads, since one read may end in the middle of a line; it
    // is parsed only when the child has ended.
    struct Child {
        pid_t Pid = -1;
        int Out = -1;
        std::string Read;
    };
    static Slice Parse(const std::string& text, int status)
    {
        Slice slice;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? text.size() : end + 1;
            // With exceptions off, a line that is not JSON gives a discarded value, fails the
            // object test and is skipped.
            const auto doc = nlohmann::json::parse(line, nullptr, false);
            if (!doc.is_object()) continue;
            if (doc.contains("unplayable") && doc["unplayable"].is_string()) {
                slice.Why = "the bot cannot play it: " + doc["unplayable"].get<std::string>();
                return slice;
            }
            // Objects that also carry "summary" are kept out of the sums.
            if (doc.contains("clearedAttempts") && !doc.contains("summary")) {
                slice.Attempts += doc.value("attempts", 0);
                slice.Cleared += doc.value("clearedAttempts", 0);
                slice.Ok = true;
            }
        }
        // A child ended by a signal loses the figures it had printed; after a normal exit the
        // output alone decides.
        if (!WIFEXITED(status)) slice = {false, 0, 0, "plorrix-sim stopped without finishing"};
        if (!slice.Ok && slice.Why.empty()) slice.Why = "a run of plorrix-sim gave no figures";
        return slice;
    }

    // Refers to the DifficultyRun's own options, which outlive the Supervisor because the
    // destructor joins the thread first.
    const Options& options;
    std::vector<Child> children;
    fs::path folder, manifest;
    int nextFirst = 0;
};

// The thread is the last member declared, so the mutex, the flags and the options are ready when
// Loop begins.
DifficultyRun::DifficultyRun(Options options) : options(std::move(options)), thread([this] { Loop(); }) {}

// The notice wakes an idle loop; a busy one sees quit on its next pass. The join returns after
// Loop has stopped the children.
DifficultyRun::~DifficultyRun()
{
    {
        std::lock_guard lock(mutex);
        quit = true;
    }
    wake.notify_all();
    thread.join();
}

void DifficultyRun::Start(const LevelData& level)
{
    {
        std::lock_guard lock(mutex);
        // The deep copy lets the editor go on changing its level. A request not yet picked up is
        // replaced, so of two quick starts only the later is played.
        request = Request{level.DeepCopy(), ++generation};
        ++starts;
        state = State::Running;
        attemptsDone = cleared = 0;
        error.clear();
    }
    wake.notify_all();
}

void DifficultyRun::Cancel()
{
    {
        std::lock_guard lock(mutex);
        // A request without a level means cancel. The state turns Idle at once, though the
        // children live until the loop's next pass; a finished run keeps its state and figures.
        request = Request{std::nullopt, ++generation};
        if (state == State::Running) state = State::Idle;
    }
    wake.notify_all();
}

DifficultyRun::State DifficultyRun::GetState() const
{
    std::lock_guard lock(mutex);
    return state;
}
int DifficultyRun::AttemptsDone() const
{
    std::lock_guard lock(mutex);
    return attemptsDone;
}
int DifficultyRun::Cleared() const
{
    std::lock_guard lock(mutex);
    return cleared;
}
std::string DifficultyRun::Error() const
{
    std::lock_guard lock(mutex);
    return error;
}
int DifficultyRun::Starts() const
{
    std::lock_guard lock(mutex);
    return starts;
}

void DifficultyRun::Report(int runGeneration, int attempts, int clearedAttempts)
{
    std::lock_guard lock(mutex);
    // If Start has raised the generation to 4, a slice of run 3 arriving now is dropped and cannot
    // mix with the new figures.
    if (runGeneration != generation) return;
    attemptsDone += attempts;
    cleared += clearedAttempts;
}

void DifficultyRun::Finish(int runGeneration, State end, std::string why)
{
    std::lock_guard lock(mutex);
    if (runGeneration != generation) return;
    state = end;
    error = std::move(why);
}

void DifficultyRun::Loop()
{
    Supervisor children(options);
    bool active = false;
    int running = 0; // the generation the children belong to
    while (true) {
        std::optional<Request> next;
        {
            std::unique_lock lock(mutex);
            // Sleeps only when no run is active; during a run it just looks for a new request and
            // goes on.
            if (!active) wake.wait(lock, [this] { return quit || request.has_value(); });
            if (quit) break;
            next = std::move(request);
            // A moved-from optional still counts as holding a value, so without the reset the same
            // request would be taken again.
            request.reset();
        }
        if (next) {
            children.Stop();
            active = false;
            if (!next->Level) continue;
            running = next->Generation;
            std::string why;
            if (options.SimProgram.empty() || !fs::is_regular_file(options.SimProgram)) {
                Finish(running, State::Failed, "plorrix-sim was not found (set PLORRIX_SIM)");
            } else if (!children.Prepare(*next->Level, why)) {
                Finish(running, State::Failed, why);
            } else {
                active = true;
            }
            // Back to the top first, so a newer request or quit is seen before a child is started.
            continue;
        }
        if (children.MoreToStart() && !children.Launch()) {
            children.Stop();
            active = false;
            Finish(running, State::Failed, "cannot start plorrix-sim");
            continue;
        }
        // While places are free the wait is 0 ms, so one child is started per pass without delay;
        // otherwise up to 20 ms, which also bounds how long a new request goes unnoticed here. The
        // slices are a separate list, so Stop inside the loop does not disturb it.
        for (const auto& slice : children.Wait(children.MoreToStart() ? 0 : 20)) {
            if (!slice.Ok) {
                children.Stop();
                active = false;
                Finish(running, State::Failed, slice.Why);
                break;
            }
            Report(running, slice.Attempts, slice.Cleared);
        }
        // A failed slice has cleared active, so Failed is not overwritten by Done, although Stop
        // leaves no children either. Done comes after the last figures were reported.
        if (active && children.AllDone()) {
            children.Stop();
            active = false;
            Finish(running, State::Done);
        }
    }
    children.Stop();
}

} // namespace DrennGames::LevelEditor
