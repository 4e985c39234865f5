#pragma once
// What the two resume targets share: the game's own read of a stored value
// (UserDataManager: decrypt, strict JSON, repair), a watch on the log for an
// error that a callback raised and nobody caught (the frame loop logs those
// with "(in ...)"; such an error once left the classic scene empty for good),
// and the check that what the game saves after playing needs no repair.
#include <cstdlib>
#include <string>
#include <string_view>

#include "Entities/RecordRepair.h"
#include "Frameworks/Managers/UserDataManager.h"
#include "Platform/Log.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Utils/EncDec.h"

namespace FuzzResume {

inline bool& UncaughtError()
{
    static bool seen = false;
    return seen;
}

inline void WatchLog()
{
    Platform::Log::SetSink([](Platform::Log::Level level, std::string_view line) {
        if (level == Platform::Log::Level::Error && line.find("(in ") != std::string_view::npos) UncaughtError() = true;
    });
}

// The input as the stored value of `key`: the encrypted text when it is UTF-8
// (the form the game writes), the raw bytes otherwise (a damaged store).
inline void Store(Platform::PreferenceStore& store, const char* key, std::string_view input)
{
    if (DrennGames::EncDec::FirstInvalidUtf8(input) == std::string_view::npos)
        store.SetString(key, DrennGames::EncDec::Encrypt(input));
    else
        store.SetString(key, input);
}

// A record the game wrote must be one it reads back without repair.
template <class R>
void ExpectPlayable(R record)
{
    if (!DrennGames::RecordRepair::Repair(record).empty()) std::abort();
}

inline void ExpectNoUncaughtError()
{
    if (UncaughtError()) std::abort();
}

} // namespace FuzzResume
