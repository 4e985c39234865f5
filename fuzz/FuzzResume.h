#pragma once
// What the two resume targets share: the game's own read of a stored value
// (UserDataManager: decrypt, strict JSON, repair), a watch on the log for an
// error that a callback raised and nobody caught (the frame loop logs those
// with "(in ...)"; such an error once left the classic scene empty for good),
// and the check that what the game saves after playing needs no repair.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "Entities/RecordRepair.h"
#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Rules/ClassicBot.h"
#include "Rules/GamePlay.h"
#include "Rules/IClassicSpawner.h"
#include "Simulation/HeadlessAssetStore.h"
#include "Utils/EncDec.h"

namespace FuzzResume {

constexpr float Frame = 1.0f / 60.0f;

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

// A headless engine with the shipped assets and a store in memory, its log watched.
inline Platform::MemoryPreferenceStore* PrepareEngine(Platform::Engine& engine)
{
    WatchLog();
    engine.SetResources(std::make_unique<DrennGames::Simulation::HeadlessAssetStore>(PLORRIX_SOURCE_DIR "/assets"));
    auto owned = std::make_unique<Platform::MemoryPreferenceStore>();
    Platform::MemoryPreferenceStore* store = owned.get();
    engine.SetPreferences(std::move(owned));
    return store;
}

inline void Steps(Platform::Engine& engine, int frames)
{
    for (int f = 0; f < frames; ++f) engine.Step(Frame);
}

// The greedy bot plays up to three moves on the resumed round, each left
// `framesPerMove` frames to play out, with no uncaught error after any.
template <class Ended>
void PlayFewMoves(Platform::Engine& engine, DrennGames::GamePlay& player, const DrennGames::IClassicSpawner& tray,
                  size_t seed, int framesPerMove, Ended isEnded)
{
    DrennGames::ClassicBot bot(DrennGames::ClassicBot::Kind::Greedy, seed);
    for (int move = 0; move < 3 && !isEnded(); ++move) {
        const auto chosen = bot.ChooseMove(player, tray);
        if (!chosen || !DrennGames::ClassicBot::Perform(player, tray, *chosen)) break;
        Steps(engine, framesPerMove);
        ExpectNoUncaughtError();
    }
}

} // namespace FuzzResume
