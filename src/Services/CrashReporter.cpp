/*
 * Keeps the latest log lines in a fixed ring and, on a fatal signal or an uncaught error, writes
 * them with a backtrace to a new file. Install prepares what the handlers read: the folder and
 * version in static arrays, the log tap that fills the ring, and a separate signal stack. Both
 * crash paths meet in WriteReport, which formats numbers and the path by hand to stay off the
 * heap. A later start picks the files up in ReportPrevious and renames them so that the start
 * after it passes them over.
 */
#include "Services/CrashReporter.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "Platform/Log.h"

namespace DrennGames::FrameWork {

namespace {

constexpr int LineChars = 240;
char g_folder[1024] = {};
char g_version[64] = {};
// Each slot is a terminated string; an empty one has not been filled yet and is left out of the
// report.
char g_lines[CrashReporter::KeptLogLines][LineChars] = {};
std::atomic<unsigned> g_nextLine{0}; // wraps harmlessly
std::atomic<bool> g_writing{false};
Platform::Log::Sink g_previousSink;
bool g_installed = false;
alignas(16) char g_altStack[64 * 1024];

void Put(int fd, const char* text) { (void)!::write(fd, text, std::strlen(text)); }
void PutNumber(int fd, long long value)
{
    // Digits come out lowest first and are turned round into out: -305 is collected as 5, 0, 3,
    // '-' and written as "-305". Negating in unsigned arithmetic also covers the smallest long
    // long, whose positive value does not fit the signed type. The do loop makes 0 print one
    // digit.
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long v =
        negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 22);
    if (negative) digits[n++] = '-';
    char out[24];
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    (void)!::write(fd, out, static_cast<size_t>(n));
}

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// Writes one report; safe in a signal handler. Only the first crash of a run writes.
void WriteReport(const char* what, const char* detail)
{
    if (g_writing.exchange(true)) return;
    char path[1200];
    const long long now = static_cast<long long>(::time(nullptr));
    // crash/crash-<seconds>-<pid>.txt, put together without the heap.
    size_t len = 0;
    // Stops one byte short of the end, which keeps room for the terminator when the folder name is
    // very long.
    auto append = [&](const char* s) {
        while (*s && len + 1 < sizeof path) path[len++] = *s++;
    };
    auto appendNumber = [&](long long v) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 && n < 22);
        while (n > 0 && len + 1 < sizeof path) path[len++] = digits[--n];
    };
    append(g_folder);
    append("/crash-");
    appendNumber(now);
    append("-");
    appendNumber(static_cast<long long>(::getpid()));
    append(".txt");
    path[len] = '\0';
    // O_EXCL refuses a name that exists, so an earlier report is never overwritten; only the owner
    // may read the file.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    Put(fd, "Plorrix crash report\ntime: ");
    PutNumber(fd, now);
    Put(fd, " (seconds since 1970, UTC)\nversion: ");
    Put(fd, g_version);
    Put(fd, "\nwhat: ");
    Put(fd, what);
    if (detail && *detail) {
        Put(fd, ": ");
        Put(fd, detail);
    }
    Put(fd, "\n\nbacktrace:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, fd);
    Put(fd, "\nlast log lines:\n");
    // The next slot to fill holds the oldest line. After 23 lines the counter is 23, so reading
    // starts at slot 3 and goes round to slot 2, oldest first.
    const unsigned next = g_nextLine.load();
    for (unsigned i = 0; i < CrashReporter::KeptLogLines; ++i) {
        const char* line = g_lines[(next + i) % CrashReporter::KeptLogLines];
        if (!*line) continue;
        Put(fd, line);
        Put(fd, "\n");
    }
    ::close(fd);
}

void OnFatalSignal(int sig)
{
    // The signal stays blocked while its handler runs, so the raise below takes effect when the
    // handler returns.
    WriteReport("fatal signal", SignalName(sig));
    // SA_RESETHAND put the default action back: die the way the signal means.
    ::raise(sig);
}

void OnTerminate()
{
    // This text stays when terminate was called with no exception in flight.
    std::string message = "uncaught error";
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "an error that is not a std::exception";
        }
    }
    WriteReport("uncaught error", message.c_str());
    // The report is written by now, so abort() gets the default action instead of entering
    // OnFatalSignal.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void Keep(std::string_view line)
{
    // The atomic step gives each caller its own slot number. A line of 300 characters keeps its
    // first 239, then the terminator.
    const unsigned slot = g_nextLine.fetch_add(1) % CrashReporter::KeptLogLines;
    const size_t n = std::min(line.size(), static_cast<size_t>(LineChars - 1));
    std::memcpy(g_lines[slot], line.data(), n);
    g_lines[slot][n] = '\0';
}

} // namespace

void CrashReporter::Install(const std::filesystem::path& dataFolder, const std::string& version)
{
    const std::filesystem::path folder = dataFolder / FolderName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Platform::Log::Warning("Crash reports cannot be kept in \"" + folder.string() + "\": " + ec.message());
    // The last byte of each array is never written and stays zero, so a name that is cut is still
    // terminated.
    std::strncpy(g_folder, folder.c_str(), sizeof g_folder - 1);
    std::strncpy(g_version, version.c_str(), sizeof g_version - 1);
    // A second call may change the folder and version but must not tap the log again: our own sink
    // would become the previous one and call itself without end.
    if (g_installed) return;
    g_installed = true;

    // The log goes on where it went; we keep a copy of its last lines.
    g_previousSink = Platform::Log::SetSink([](Platform::Log::Level level, std::string_view line) {
        std::string text = std::string("[") + Platform::Log::LevelName(level) + "] ";
        text.append(line);
        Keep(text);
        if (g_previousSink)
            g_previousSink(level, line);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    });

    stack_t stack{};
    // An alternate stack is registered for the calling thread alone, so this covers an overflow on
    // the thread that runs Install.
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr); // a stack overflow still gets its report
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::sigaction(sig, &action, nullptr);
    std::set_terminate(OnTerminate);
    // backtrace() loads its library on first use; do that now, not in the handler.
    void* warm[1];
    ::backtrace(warm, 1);
}

std::vector<std::filesystem::path> CrashReporter::ReportPrevious(const std::filesystem::path& dataFolder)
{
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    const std::filesystem::path folder = dataFolder / FolderName;
    // A missing folder sets ec, which ends the loop before it starts and gives an empty list.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::filesystem::path p = it->path();
        // "crash-17-42.txt" passes; once renamed to "crash-17-42.txt.seen" its extension is
        // ".seen" and it is skipped.
        if (p.extension() != ".txt" || p.filename().string().rfind("crash-", 0) != 0) continue;
        std::filesystem::path seen = p;
        seen += ".seen";
        std::filesystem::rename(p, seen, ec);
        // The error is cleared because the loop stops on ec. The report is still told, under its
        // old name, and will be told again at the next start.
        if (ec) {
            ec.clear();
            seen = p;
        }
        Platform::Log::Warning("The game stopped on an error last time; its crash report is \"" + seen.string() + "\"");
        found.push_back(seen);
    }
    return found;
}

} // namespace DrennGames::FrameWork
