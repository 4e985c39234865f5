// peak_rss: runs a command and fails when its peak resident memory passes a
// bound. The memory checks of the game (every screenshot scene, a minute of
// the autoplayed window) run through it.
//   peak_rss BOUND_BYTES [--seconds N] -- COMMAND [ARG ...]
// With --seconds the command is asked to stop (SIGTERM, as closing the
// window) after N seconds; a command that ends on that signal or exits 0
// passes when under the bound. Exit 0 = within the bound, 1 = over it or
// the command failed, 2 = bad arguments.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: peak_rss BOUND_BYTES [--seconds N] -- COMMAND [ARG ...]\n");
        return 2;
    }
    const long long bound = std::atoll(argv[1]);
    double seconds = 0;
    int i = 2;
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
        seconds = std::atof(argv[i + 1]);
        i += 2;
    }
    if (i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc || bound <= 0) {
        std::fprintf(stderr, "peak_rss: want BOUND_BYTES [--seconds N] -- COMMAND\n");
        return 2;
    }
    std::vector<char*> command(argv + i + 1, argv + argc);
    command.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return std::perror("fork"), 1;
    if (child == 0) {
        ::execvp(command[0], command.data());
        std::perror(command[0]);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    bool asked = false;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const pid_t done = ::wait4(child, &status, seconds > 0 ? WNOHANG : 0, &usage);
        if (done == child) break;
        if (done < 0 && errno != EINTR) return std::perror("wait4"), 1;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > 0 && !asked && elapsed >= seconds) {
            ::kill(child, SIGTERM);
            asked = true;
        }
        if (asked && elapsed >= seconds + 30) ::kill(child, SIGKILL); // it would not stop
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const long long peak = static_cast<long long>(usage.ru_maxrss) * 1024; // Linux reports KiB
    const bool clean = (WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                       (asked && WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    std::printf("peak RSS %.1f MB (bound %.1f MB): %s\n", static_cast<double>(peak) / 1e6,
                static_cast<double>(bound) / 1e6,
                !clean          ? "the command failed"
                : peak <= bound ? "within"
                                : "OVER");
    if (!clean) std::printf("exit status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status));
    return clean && peak <= bound ? 0 : 1;
}
