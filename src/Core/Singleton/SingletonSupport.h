#pragma once
// Shared helpers of the three singleton kinds: the readable type name used for
// the holder object ("GameManager (Singleton)") and a per-run reset, so that
// a new Engine (a new test, a new simulated run) starts with clean statics.
#include <string>
#include <typeinfo>

namespace DrennGames::FrameWork {

class SingletonSupport {
public:
    // The unqualified class name of a type ("DrennGames::FrameWork::GameManager" -> "GameManager").
    static std::string TypeName(const std::type_info& type);
};

} // namespace DrennGames::FrameWork
