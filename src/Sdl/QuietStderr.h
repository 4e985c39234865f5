#pragma once
// QuietStderr: while alive, whatever third-party libraries print straight to
// the process's stderr (ALSA's probing of absent sound cards, a desktop
// library's complaint about its runtime folder) goes nowhere. The game says
// what happened in its own log line afterwards. PLORRIX_THIRD_PARTY_LOG=1
// keeps their lines for debugging a machine.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace Platform::Sdl {

class QuietStderr {
public:
    QuietStderr()
    {
        if (std::getenv("PLORRIX_THIRD_PARTY_LOG")) return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) Restore();
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() { Restore(); }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    void Restore()
    {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
};

} // namespace Platform::Sdl
