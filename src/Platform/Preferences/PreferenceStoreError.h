#pragma once
// Raised when the preference file cannot be opened or written: it is not a
// database, another running game holds it, or the disk refuses. The message
// is meant for the player (what went wrong and what to do) and is shown by
// the program at start-up (StartupFailure); Kind says which of the cases a
// player can act on it is.
#include <stdexcept>
#include <string>

namespace Platform {

class PreferenceStoreError : public std::runtime_error {
public:
    enum class Kind { Other, Unreadable, ReadOnly, DiskFull, Damaged, Locked };

    explicit PreferenceStoreError(const std::string& message, Kind kind = Kind::Other)
        : std::runtime_error(message), kind(kind)
    {}
    Kind What() const { return kind; }

private:
    Kind kind;
};

} // namespace Platform
