/*
 * Forks worker processes that draw tasks from a counter in shared memory, then gathers what they
 * wrote once the last of them has ended. RunWorkers makes the SharedCounters before the first
 * fork, so parent and children work on the same cells. Each child runs WorkerLoop, writes to a
 * part file of its own and leaves through _exit. Meanwhile the parent polls for ended children and
 * lets Progress turn the counters into a status line. The part files are parsed into the WorkerRun
 * last, just before they are deleted on return.
 */
#include "ReportWorkers.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>

#include "Simulation/ClassicSimulation.h"
#include "Simulation/JourneySimulation.h"

namespace PlorrixSim {

using namespace DrennGames;
using namespace DrennGames::Simulation;
using Clock = std::chrono::steady_clock;

namespace {

using Counter = std::atomic<long long>;
// An atomic that needs a lock could keep that lock in memory private to each process, and then two
// workers could draw the same task.
static_assert(Counter::is_always_lock_free, "the queue's counters are shared between processes");

// Counters in memory shared with the workers (made before they fork):
// the next task to hand out, and per kind of task the microseconds spent and
// the attempts or rounds done.
class SharedCounters {
public:
    // Count comes last, so its value is the number of cells; a new counter goes before it.
    enum : size_t { Next, LevelMicros, ClassicMicros, LevelUnits, ClassicUnits, Count };

    SharedCounters()
    {
        // MAP_SHARED is what makes this a common queue: with a private mapping each child would
        // count on its own copy and run the whole task list.
        void* memory = ::mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return;
        cells = static_cast<Counter*>(memory);
        // The pages come zeroed, but the atomics still have to be constructed in place before use.
        // They need no destructor call, so unmapping is enough at the end.
        for (size_t i = 0; i < count; ++i) new (&cells[i]) Counter(0);
    }
    ~SharedCounters()
    {
        if (cells) ::munmap(cells, Bytes());
    }
    // A copy would unmap the same memory a second time.
    SharedCounters(const SharedCounters&) = delete;
    SharedCounters& operator=(const SharedCounters&) = delete;

    bool IsReady() const { return cells != nullptr; }
    Counter& operator[](size_t i) { return cells[i]; }

private:
    static constexpr size_t count = Count;
    static size_t Bytes() { return count * sizeof(Counter); }
    Counter* cells = nullptr;
};

// The name prefix must stay the same as the one RemoveWorkerParts looks for, or leftovers of a
// killed run stay in the folder.
std::filesystem::path PartFile(const std::filesystem::path& folder, int worker)
{
    return folder / (".report-part-" + std::to_string(worker));
}

// Takes tasks until none is left; 0 when every task it took gave figures.
int WorkerLoop(SharedCounters& shared, const WorkerSetup& setup, const std::vector<int>& taskIds,
               const std::vector<ReportTask>& tasks, const std::vector<const LevelData*>& levels,
               const std::vector<ReportBot>& bots, const ReportSettings& settings, std::ostream& out)
{
    const JourneySimulation journey(setup.DataDir,
                                    setup.Scene ? JourneySimulation::Path::Scene : JourneySimulation::Path::Engine);
    const ClassicSimulation classic(setup.DataDir);
    int failed = 0;
    for (;;) {
        // fetch_add gives each caller a different index without a lock. The counter runs past the
        // end: with 5 tasks and 3 workers, indexes 0 to 4 are played, then the workers draw 5, 6
        // and 7 and stop, which is why the test is >= and not ==.
        const long long next = shared[SharedCounters::Next].fetch_add(1);
        if (next >= static_cast<long long>(taskIds.size())) break;
        const int id = taskIds[static_cast<size_t>(next)];
        const ReportTask& task = tasks[static_cast<size_t>(id)];
        const auto start = Clock::now();
        try {
            out << ResultLine(RunTask(id, task, levels, bots, settings, journey, classic)) << "\n";
            // Flushed after each result, so a worker that dies later loses only the task it was
            // on.
            out.flush();
        } catch (const std::exception& e) {
            // The other tasks go on; the page names the tasks without figures.
            std::cerr << "plorrix-sim report: a task of "
                      << (task.IsClassic()
                              ? std::string("classic rounds")
                              : "level " + std::to_string(levels[static_cast<size_t>(task.Level)]->SeasonNumber) + "-" +
                                    std::to_string(levels[static_cast<size_t>(task.Level)]->LevelNumber))
                      << " failed: " << e.what() << "\n";
            ++failed;
        }
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
        // Time and units are added for a failed task too, so the progress still reaches the full
        // total.
        shared[task.IsClassic() ? SharedCounters::ClassicMicros : SharedCounters::LevelMicros] += micros;
        shared[task.IsClassic() ? SharedCounters::ClassicUnits : SharedCounters::LevelUnits] += task.Count;
    }
    // A stream that failed on an earlier write stays failed, so lost output also gives 1 here.
    return out && failed == 0 ? 0 : 1;
}

// Rounds to whole seconds before choosing the form, so 59.6 gives "1 min 00 s" and not "60 s".
// 3725 seconds give "1 h 02 min"; negative input counts as 0.
std::string Duration(double seconds)
{
    const long long s = std::llround(std::max(0.0, seconds));
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s / 60 % 60);
    else if (s >= 60)
        std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld s", s);
    return text;
}

// Levels done of all (the attempts played, counted in whole levels: every
// level's last attempts come at the end of the queue), classic rounds done
// and the time left, on stderr: rewritten in place on a terminal, a line
// every ten seconds in a log.
class Progress {
public:
    Progress(SharedCounters& shared, const std::vector<int>& taskIds, const std::vector<ReportTask>& tasks, int jobs)
        : shared(shared), jobs(jobs), terminal(::isatty(STDERR_FILENO) == 1)
    {
        // A level may be split over several tasks, so the set counts it once while the units add
        // up over all its tasks.
        std::set<int> seen;
        for (const int id : taskIds) {
            const ReportTask& task = tasks[static_cast<size_t>(id)];
            (task.IsClassic() ? classicUnits : levelUnits) += task.Count;
            if (!task.IsClassic()) seen.insert(task.Level);
        }
        levels = static_cast<long long>(seen.size());
    }

    void Tell(bool last = false)
    {
        const auto now = Clock::now();
        // The parent calls this about every 50 ms; the interval decides what is shown. As told
        // starts at construction, nothing appears before the first interval has passed.
        if (!last && now - told < (terminal ? std::chrono::milliseconds(500) : std::chrono::seconds(10))) return;
        told = now;
        const long long levelDone = shared[SharedCounters::LevelUnits].load();
        // Whole-number division rounds down: 450 of 2000 attempts over 10 levels give 450 * 10 /
        // 2000 = 2 levels. Without level tasks both figures are 0, and the test avoids dividing by
        // zero.
        const long long done = levelUnits ? levelDone * levels / levelUnits : levels;
        std::string line =
            "plorrix-sim report: " + std::to_string(done) + " of " + std::to_string(levels) + " levels done";
        if (classicUnits)
            line += ", " + std::to_string(shared[SharedCounters::ClassicUnits].load()) + " of " +
                    std::to_string(classicUnits) + " classic rounds";
        if (last) {
            line += " in " + Duration(std::chrono::duration<double>(now - start).count());
        } else if (const double left = SecondsLeft(); left >= 0) {
            line += ", about " + Duration(left) + " left";
        }
        if (terminal)
            std::cerr << "\r" << line << "\x1b[K" << (last ? "\n" : "") << std::flush;
        else
            std::cerr << line << "\n";
    }

private:
    // The work left at the pace each kind of task has gone so far, spread over
    // the workers; below 0 while nothing is done yet.
    double SecondsLeft()
    {
        const double levelMicros = static_cast<double>(shared[SharedCounters::LevelMicros].load());
        const double classicMicros = static_cast<double>(shared[SharedCounters::ClassicMicros].load());
        const double levelDone = static_cast<double>(shared[SharedCounters::LevelUnits].load());
        const double classicDone = static_cast<double>(shared[SharedCounters::ClassicUnits].load());
        if (levelDone + classicDone <= 0) return -1;
        // The mean pace stands in for a kind that has no finished task yet. With 100 of 400
        // attempts done in 200 s of work, 40 classic rounds waiting and 4 workers, both paces are
        // 2 s, so 340 * 2 / 4 = 170 s are left.
        const double overall = (levelMicros + classicMicros) / (levelDone + classicDone);
        const double levelPace = levelDone > 0 ? levelMicros / levelDone : overall;
        const double classicPace = classicDone > 0 ? classicMicros / classicDone : overall;
        const double left = (static_cast<double>(levelUnits) - levelDone) * levelPace +
                            (static_cast<double>(classicUnits) - classicDone) * classicPace;
        return left / 1e6 / jobs;
    }

    SharedCounters& shared;
    int jobs;
    bool terminal;
    long long levelUnits = 0;
    long long classicUnits = 0;
    long long levels = 0;
    Clock::time_point start = Clock::now();
    Clock::time_point told = Clock::now();
};

} // namespace

void RemoveWorkerParts(const std::filesystem::path& folder)
{
    // With the error code passed in, a folder that cannot be opened gives an empty loop, and a
    // file that cannot be removed is passed over.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with(".report-part-")) std::filesystem::remove(entry.path(), ec);
}

WorkerRun RunWorkers(const WorkerSetup& setup, const std::vector<int>& taskIds, const std::vector<ReportTask>& tasks,
                     const std::vector<const LevelData*>& levels, const std::vector<ReportBot>& bots,
                     const ReportSettings& settings)
{
    WorkerRun run;
    // At least one worker, which also keeps the division by jobs in SecondsLeft valid.
    const int jobs = std::max(1, setup.Jobs);
    SharedCounters shared;
    if (!shared.IsReady()) {
        std::cerr << "plorrix-sim report: cannot make the workers' shared queue\n";
        return run;
    }
    Progress progress(shared, taskIds, tasks, jobs);

    // The part files go on every way out.
    struct Parts {
        std::vector<std::filesystem::path> files;
        ~Parts()
        {
            std::error_code ignored;
            for (const auto& file : files) std::filesystem::remove(file, ignored);
        }
    } parts;
    std::vector<pid_t> workers;
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::cout.flush();
    std::cerr.flush();
    for (int w = 0; w < jobs; ++w) {
        parts.files.push_back(PartFile(setup.Folder, w));
        // Taken before the fork, so the child can compare it with its own parent.
        const pid_t parent = ::getpid();
        const pid_t pid = fork();
        // The workers already started share the whole queue, so they still get through all tasks;
        // only a run without any worker ends here with Started false.
        if (pid < 0) {
            std::cerr << "plorrix-sim report: cannot start a worker process\n";
            break;
        }
        if (pid == 0) {
            // A worker whose report is gone stops too, instead of writing parts nobody reads.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The parent may have died before prctl took effect, and then no signal would come; a
            // changed parent id shows that case.
            if (::getppid() != parent) _exit(1);
            std::ofstream out(parts.files.back(), std::ios::trunc);
            const int code = WorkerLoop(shared, setup, taskIds, tasks, levels, bots, settings, out);
            out.close();
            std::cerr.flush();
            // _exit skips destructors, so the child's copy of parts does not delete the files the
            // parent has yet to read. Closing first lets a failed last write show in the stream's
            // state and turn the code into 1.
            _exit(out ? code : 1);
        }
        workers.push_back(pid);
    }
    if (workers.empty()) return run;
    run.Started = true;

    const auto started = Clock::now();
    std::vector<bool> running(workers.size(), true);
    size_t alive = workers.size();
    while (alive > 0) {
        for (size_t w = 0; w < workers.size(); ++w) {
            if (!running[w]) continue;
            int status = 0;
            // WNOHANG returns 0 for a child that is still running, so one slow worker does not
            // hold up the others or the progress line.
            const pid_t got = waitpid(workers[w], &status, WNOHANG);
            if (got == 0) continue;
            running[w] = false;
            const double at = std::chrono::duration<double>(Clock::now() - started).count();
            // alive is lowered only further down, so it equals the full number just for the first
            // worker to end. LastDone is overwritten each time and keeps the last.
            if (alive == workers.size()) run.FirstDone = at;
            run.LastDone = at;
            --alive;
            // Counts workers killed by a signal as well as those that exited with 1 because a
            // single task threw.
            if (got < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++run.FailedWorkers;
        }
        if (alive > 0) {
            progress.Tell();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    progress.Tell(true);

    // Read only now that no worker writes any more, and before parts deletes the files. After a
    // failed fork the list holds one path more than there are workers.
    for (const auto& part : parts.files) {
        std::ifstream in(part);
        std::string line;
        std::string error;
        // A line a killed worker left half written is no result: its task counts as missing.
        while (std::getline(in, line))
            if (auto result = ParseResultLine(line, error)) run.Results.push_back(std::move(*result));
    }
    return run;
}

} // namespace PlorrixSim
