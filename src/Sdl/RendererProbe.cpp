/*
 * Decides whether drawing should take the software path by starting this same executable again as
 * a child and letting it create the renderer there, so a driver that crashes or hangs does so
 * outside the asking process. The child is told its role by an environment variable and sends one
 * line of text back through a pipe on its stdout. Main has to call RunIfAsked before Ask: it
 * serves the child's side, and it also sets the flag without which Ask gives nullopt.
 */
#include "Sdl/RendererProbe.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "Sdl/QuietStderr.h"
#include "Sdl/WindowPresenter.h"

namespace Platform::Sdl {

namespace {
constexpr const char* ProbeVariable = "PLORRIX_RENDERER_PROBE";
constexpr int ProbeTimeoutMs = 8000;
// Only a program whose main() answers the question may be asked it (a test
// binary started again would run its tests instead).
bool answers = false;
} // namespace

// The first newline ends the message, so line breaks inside the reason become spaces: software
// with "a\nb" gives "software a b\n".
std::string RendererProbe::Format(const Answer& answer)
{
    std::string why = answer.why;
    for (char& c : why)
        if (c == '\n' || c == '\r') c = ' ';
    return std::string(answer.software ? "software " : "gpu ") + why + "\n";
}

// Text after the first newline is dropped and a missing newline is accepted; an empty line or an
// unknown prefix gives nullopt.
std::optional<RendererProbe::Answer> RendererProbe::Parse(const std::string& line)
{
    Answer answer;
    std::string rest;
    if (line.starts_with("software ")) {
        answer.software = true;
        rest = line.substr(9);
    } else if (line.starts_with("gpu ")) {
        rest = line.substr(4);
    } else {
        return std::nullopt;
    }
    if (const auto end = rest.find('\n'); end != std::string::npos) rest.resize(end);
    answer.why = rest;
    return answer;
}

// Nullopt means this is a normal start; a number is the child's exit code, 0 only when the whole
// line was written and flushed.
std::optional<int> RendererProbe::RunIfAsked()
{
    answers = true;
    const char* asked = std::getenv(ProbeVariable);
    if (!asked || std::strcmp(asked, "1") != 0) return std::nullopt;
    // The answer is about the renderer itself, whatever the game would force.
    ::unsetenv("PLORRIX_RENDER_PATH");
    int failed = 0;
    {
        QuietStderr quiet;
        failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (failed != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    // The flags the game window asks with.
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    int code = 1;
    if (renderer) {
        Answer answer;
        answer.software = WindowPresenter::WantsSoftwarePath(renderer, &answer.why);
        const std::string line = Format(answer);
        code = std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0 ? 0 : 1;
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

std::optional<RendererProbe::Answer> RendererProbe::Ask()
{
#ifdef __linux__
    if (!answers) return std::nullopt;
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made on its stdout lacks that
    // flag and stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The driver's own chatter is not the game's.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!std::string_view(*e).starts_with(std::string(ProbeVariable) + "=")) env.emplace_back(*e);
    env.push_back(std::string(ProbeVariable) + "=1");
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    // These pointers reach into the strings of env, which must stay unchanged until the spawn.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char name[] = "plorrix";
    char* argv[] = {name, nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    // The parent's write end must be closed as well, or read would never see end of file when the
    // child dies silently.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return std::nullopt;
    }
    std::string line;
    const Uint64 start = SDL_GetTicks64();
    for (;;) {
        // Recomputed each round, so partial reads and interrupted calls share one limit: after
        // 3000 ms, 5000 are left.
        const long left = ProbeTimeoutMs - static_cast<long>(SDL_GetTicks64() - start);
        if (left <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
        if (line.find('\n') != std::string::npos || line.size() > 4096) break;
    }
    ::close(fds[0]);
    // The child ends by itself right after its line; one stuck in a driver
    // is not waited for long.
    int status = 0;
    pid_t reaped = 0;
    // Polls for about two seconds (200 times 10 ms); a result of 0 means still running, and the
    // blocking wait after the kill leaves no zombie.
    for (int i = 0; i < 200 && (reaped = ::waitpid(child, &status, WNOHANG)) == 0; ++i) SDL_Delay(10);
    if (reaped == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    return Parse(line);
#else
    return std::nullopt;
#endif
}

} // namespace Platform::Sdl
