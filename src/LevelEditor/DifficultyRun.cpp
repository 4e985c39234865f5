#include "LevelEditor/DifficultyRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "LevelEditor/SystemIOUtility.h"
#include "Utils/EncDec.h"

extern char** environ;

namespace DrennGames::LevelEditor {

namespace fs = std::filesystem;

std::pair<double, double> DifficultyRun::Wilson(int cleared, int attempts)
{
    if (attempts <= 0) return {0.0, 1.0};
    constexpr double z = 1.959963984540054;
    const double n = attempts, p = cleared / n, z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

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

void DifficultyRun::Start(const LevelData& level)
{
    Cancel();
    ++starts;
    error.clear();
    attemptsDone = cleared = nextFirst = 0;
    if (options.SimProgram.empty() || !fs::is_regular_file(options.SimProgram)) {
        Fail("plorrix-sim was not found (set PLORRIX_SIM)");
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "plorrix-difficulty-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        Fail("cannot make a temporary folder");
        return;
    }
    folder = pattern;
    // The season loader wants a season of 1 or more and the file in its season's folder.
    const int season = std::max(level.SeasonNumber, 1);
    LevelData copy = level.DeepCopy();
    copy.SeasonNumber = season;
    const std::string name = "Season" + std::to_string(season) + "_Level" + std::to_string(copy.LevelNumber) + ".txt";
    std::error_code ec;
    fs::create_directories(folder / "levels", ec);
    manifest = folder / "manifest.json";
    nlohmann::json entity;
    entity["Count"] = season;
    entity["TextAssets"] = nlohmann::json::array({"levels/" + name});
    nlohmann::json doc;
    doc["TextAssetsEntities"] = nlohmann::json::array({entity});
    if (ec || !SystemIOUtility::WriteAllText(folder / "levels" / name, EncDec::Encrypt2(copy.ToJson())) ||
        !SystemIOUtility::WriteAllText(manifest, doc.dump())) {
        Fail("cannot write the level's copy");
        return;
    }
    state = State::Running;
    Poll();
}

bool DifficultyRun::Launch(int first, int count)
{
    int pipeFds[2];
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
                                  std::to_string(first)};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return false;
    }
    ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    workers.push_back({pid, pipeFds[0], {}});
    return true;
}

void DifficultyRun::Finish(Worker& worker)
{
    // One line for the level, then the summary.
    bool counted = false;
    size_t start = 0;
    while (start < worker.Read.size()) {
        const size_t end = worker.Read.find('\n', start);
        const std::string line = worker.Read.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? worker.Read.size() : end + 1;
        const auto doc = nlohmann::json::parse(line, nullptr, false);
        if (!doc.is_object()) continue;
        if (doc.contains("unplayable") && doc["unplayable"].is_string()) {
            Fail("the bot cannot play it: " + doc["unplayable"].get<std::string>());
            return;
        }
        if (doc.contains("clearedAttempts") && !doc.contains("summary")) {
            attemptsDone += doc.value("attempts", 0);
            cleared += doc.value("clearedAttempts", 0);
            counted = true;
        }
    }
    if (!counted) Fail("a run of plorrix-sim gave no figures");
}

void DifficultyRun::Poll()
{
    if (state != State::Running) return;
    while (static_cast<int>(workers.size()) < options.Workers && nextFirst < options.Attempts) {
        const int count = std::min(options.SliceAttempts, options.Attempts - nextFirst);
        if (!Launch(nextFirst, count)) {
            Fail("cannot start plorrix-sim");
            return;
        }
        nextFirst += count;
    }
    for (size_t i = 0; i < workers.size();) {
        Worker& w = workers[i];
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(w.Out, buffer, sizeof buffer)) > 0) w.Read.append(buffer, static_cast<size_t>(n));
        const bool closed = n == 0;
        int status = 0;
        if (!closed || ::waitpid(w.Pid, &status, WNOHANG) != w.Pid) {
            ++i;
            continue;
        }
        ::close(w.Out);
        Worker done = std::move(w);
        workers.erase(workers.begin() + static_cast<long>(i));
        if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 1)) {
            Fail("plorrix-sim stopped without finishing");
            return;
        }
        Finish(done);
        if (state != State::Running) return;
    }
    if (workers.empty() && nextFirst >= options.Attempts) {
        state = State::Done;
        RemoveFolder();
    } else if (static_cast<int>(workers.size()) < options.Workers && nextFirst < options.Attempts) {
        Poll();
    }
}

void DifficultyRun::StopWorkers()
{
    for (Worker& w : workers) {
        ::kill(w.Pid, SIGKILL);
        ::close(w.Out);
        int status = 0;
        ::waitpid(w.Pid, &status, 0);
    }
    workers.clear();
}

void DifficultyRun::Cancel()
{
    StopWorkers();
    RemoveFolder();
    if (state == State::Running) state = State::Idle;
}

void DifficultyRun::Fail(std::string why)
{
    error = std::move(why);
    StopWorkers();
    RemoveFolder();
    state = State::Failed;
}

void DifficultyRun::RemoveFolder()
{
    if (folder.empty()) return;
    std::error_code ec;
    fs::remove_all(folder, ec);
    folder.clear();
}

} // namespace DrennGames::LevelEditor
