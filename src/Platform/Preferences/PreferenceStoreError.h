#pragma once
// Raised when the preference file cannot be opened or written: it is not a
// database, another running game holds it, or the disk refuses. The message
// is meant for the player and is printed by the program at start-up.
#include <stdexcept>
#include <string>

namespace Platform {

class PreferenceStoreError : public std::runtime_error {
public:
    explicit PreferenceStoreError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Platform
