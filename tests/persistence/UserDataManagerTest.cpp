/*
 * Checks how the player's records are read from a preference store, defaulted or repaired, and
 * written back, and how questions and switches work on the copies in memory. Most tests build a
 * Fixture, seed its store with encoded records, call the manager, then compare its fields, the
 * list of written keys and the records decoded again from the store. Seeding has to be done before
 * ReadAllUserData or OnInitialize, which load the records. Seeding writes are recorded as well, so
 * a test that counts writes after seeding clears the list first. The round trip and the refused
 * write bring their own stores.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Core/DrennDefines.h"
#include "Managers/UserDataManager.h"
#include "PersistenceTestUtil.h"
#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace TestUtil;
using DrennGames::FrameWork::UserDataManager;
using Platform::DateTime;

namespace {
// The moment at which the fixture's clock stands. Its fraction is filled to the last digit, so a
// date that lost precision on its way through the store would show.
const DateTime Start = DateTime::FromParts(2025, 3, 14, 9, 26, 53, 5897932, DateTime::Kind::Local, 540);

// Seeds a record past the manager, in the encoding the manager reads. It goes through SetString,
// so a RecordingStore lists it among its writes.
template <class T>
void Store(Platform::PreferenceStore& store, const char* key, const T& record)
{
    store.SetString(key, RecordCodec::Encode(record));
}

// A value that does not decode comes back as a default record, just like a missing one. A check
// through this is telling only when the expected value differs from the default, as Start differs
// from an unset date.
template <class T>
T Stored(Platform::PreferenceStore& store, const char* key)
{
    return RecordCodec::Decode<T>(store.GetString(key)).value_or(T{});
}

// Installs a store as the engine's preference store and hands it back.
template <class S, class... Args>
S& Install(Platform::Engine& engine, Args&&... args)
{
    auto store = std::make_unique<S>(std::forward<Args>(args)...);
    // Taken before the move: the engine then owns the store, and the reference stays good only as
    // long as the engine keeps it.
    S& kept = *store;
    engine.SetPreferences(std::move(store));
    return kept;
}

// A manager placed in the scene: found by Instance() without OnInitialize, so
// each test decides when the store is read.
UserDataManager& PlaceManager(Platform::Engine& engine)
{
    return *engine.CreateRoot("SaveData")->AddComponent<UserDataManager>();
}

// The order of the members matters, as they are built from top to bottom: the clock is fixed
// before the engine exists, and the store is installed before the manager is placed. The engine is
// also destroyed before the clock. store and manager are references to objects the engine holds.
struct Fixture {
    FixedClock clock{Start};
    Platform::Engine engine;
    RecordingStore& store = Install<RecordingStore>(engine);
    UserDataManager& manager = PlaceManager(engine);
};
} // namespace

TEST(UserDataManager, FreshInstall)
{
    Fixture f;
    // Instance() finds the placed manager instead of making a holder of its own.
    EXPECT_EQ(UserDataManager::Instance(), &f.manager);
    f.manager.OnInitialize();
    EXPECT_TRUE(f.manager.IsInitialized());
    EXPECT_TRUE(f.manager.IsNewUser());
    EXPECT_TRUE(f.manager.IsEnableSound());
    EXPECT_FALSE(f.manager.IsEnableMusic());
    EXPECT_TRUE(f.manager.IsEnableHaptics());
    EXPECT_EQ(f.manager.ClassicPlayData.BestScore, 0);
    // With no stored user record the start date is filled from the clock, in memory only; it
    // reaches the store with the WriteUserData call below.
    EXPECT_EQ(f.manager.UserData.GameStartDate, Start);
    EXPECT_TRUE(f.store.Writes.empty()) << "nothing is written at a first start";

    f.manager.WriteUserData();
    EXPECT_EQ(Stored<UserData>(f.store, "UserData").GameStartDate, Start);
}

// Two repairs are independent: a missing start date, and tutorial flags that contradict the played
// seasons. Each one writes the user record once, so a row expects 0, 1 or 2 writes.
TEST(UserDataManager, StartUpRepairs)
{
    // Differs from Start, so a date taken from the season cannot be mistaken for one taken from
    // the clock.
    const DateTime seasonStart = DateTime::FromParts(2025, 1, 2, 3, 4, 5, 6, DateTime::Kind::Local, 540);
    struct Row {
        const char* what;
        std::function<void(UserData&)> stored;
        DateTime expectedGameStart;
        bool expectedTutorial;
        bool expectedUnlocked;
        size_t expectedWrites;
    };
    const Row rows[] = {
        {"unset start date takes the season date", [&](UserData& u) { u.SeasonStartDate = seasonStart; }, seasonStart,
         false, false, 1},
        {"unset start date and no season: now", [](UserData&) {}, Start, false, false, 1},
        {"played seasons repair the tutorial flags",
         [&](UserData& u) {
             u.GameStartDate = seasonStart;
             u.PlayedSeasons = {2};
             u.IsUnLockedJourneyMode = true;
         },
         seasonStart, true, true, 1},
        {"both repairs",
         [&](UserData& u) {
             // GameStartDate stays unset and both flags stay off, so the date repair and the flag
             // repair each write: 2 in all.
             u.SeasonStartDate = seasonStart;
             u.PlayedSeasons = {2, 3};
         },
         seasonStart, true, true, 2},
        {"nothing to repair",
         [&](UserData& u) {
             u.GameStartDate = seasonStart;
             u.PlayedSeasons = {2};
             u.IsPlayedTutorial = u.IsUnLockedJourneyMode = true;
         },
         seasonStart, true, true, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Fixture f;
        UserData stored;
        r.stored(stored);
        Store(f.store, "UserData", stored);
        // Drops the seeding write, so the count below covers ReadAllUserData alone.
        f.store.Writes.clear();

        f.manager.ReadAllUserData();
        EXPECT_FALSE(f.manager.IsNewUser());
        EXPECT_EQ(f.manager.UserData.GameStartDate, r.expectedGameStart);
        EXPECT_EQ(f.manager.UserData.IsPlayedTutorial, r.expectedTutorial);
        EXPECT_EQ(f.manager.UserData.IsUnLockedJourneyMode, r.expectedUnlocked);
        EXPECT_EQ(f.store.Writes.size(), r.expectedWrites);
        EXPECT_EQ(Stored<UserData>(f.store, "UserData"), f.manager.UserData) << "the repair is written at once";
    }
}

TEST(UserDataManager, Queries)
{
    // The first four fields go in; rate and interstitial are the expected answers. rated says the
    // player has already rated, which rules the panel out.
    struct Row {
        int season;
        int level;
        std::vector<int> played;
        bool rated;
        bool rate;
        bool interstitial;
    };
    // In the first season level 5 asks for a rating without an ad, level 6 shows an ad without
    // asking, and level 11 does both. Season 2, or a second played season, ends the asking, while
    // the ad then comes even at level 1. An empty list of played seasons does not stop the asking,
    // as level 21 shows.
    const Row rows[] = {
        {1, 5, {1}, false, true, false},  {1, 6, {1}, false, false, true},     {1, 11, {1}, false, true, true},
        {1, 21, {}, false, true, true},   {1, 41, {1}, false, true, true},     {1, 11, {1}, true, false, true},
        {2, 11, {2}, false, false, true}, {1, 11, {1, 2}, false, false, true}, {2, 1, {1, 2}, false, false, true},
        {1, 4, {1}, false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << "season " << r.season << " level " << r.level << " played "
                                          << r.played.size() << " rated " << r.rated);
        Fixture f;
        f.manager.UserData.Season = r.season;
        f.manager.UserData.Level = r.level;
        f.manager.UserData.PlayedSeasons = r.played;
        f.manager.UserData.IsRatedUser = r.rated;
        EXPECT_EQ(f.manager.IsShowRatePanel(), r.rate);
        EXPECT_EQ(f.manager.IsShowInterstitialAdOnLevelMode(), r.interstitial);
    }

    Fixture f;
    // The limit is one day since the start: 23:59:59 is too early, and one second past 24 hours is
    // enough. The exact day is left untested.
    f.manager.UserData.GameStartDate = Start.AddDays(-1).AddSeconds(1);
    EXPECT_FALSE(f.manager.IsAppOpenAdUser());
    f.manager.UserData.GameStartDate = Start.AddDays(-1).AddSeconds(-1);
    EXPECT_TRUE(f.manager.IsAppOpenAdUser());
    f.manager.UserData.IsAllLevelCleared = true;
    EXPECT_TRUE(f.manager.IsAllLevelClearedThisSeason());
}

// The first table compares the exact keys in the order they were written, so an extra, missing or
// reordered write fails. The second covers the methods that set one flag and save the user record
// at once.
TEST(UserDataManager, WritersChangersAndSwitches)
{
    using Manager = UserDataManager;
    struct Row {
        const char* what;
        std::function<void(Fixture&)> act;
        std::vector<std::string> writes;
    };
    const Row rows[] = {
        // One save: each record once.
        {"background notice",
         [](Fixture& f) { f.engine.App().SetPaused(true); },
         {"ClassicModeData", "JourneyModeData", "UserData"}},
        {"foreground notice",
         [](Fixture& f) {
             f.engine.App().SetPaused(true);
             // Going to the background has just saved three records; clearing them makes the empty
             // list speak only of the return to the foreground.
             f.store.Writes.clear();
             f.engine.App().SetPaused(false);
         },
         {}},
        {"classic play", [](Fixture& f) { f.manager.WriteClassicModePlayData(); }, {"ClassicModeData", "UserData"}},
        {"journey play", [](Fixture& f) { f.manager.WriteJourneyModePlayData(); }, {"JourneyModeData", "UserData"}},
        {"settings", [](Fixture& f) { f.manager.WriteSettingsData(); }, {"SettingsData"}},
        {"switches do not write",
         [](Fixture& f) {
             Manager& m = f.manager;
             // Each switch flips its setting and returns the new value. Sound and vibration start
             // on and music starts off, which gives false, true, false.
             EXPECT_FALSE(m.SettingsSoundEnabledChange());
             EXPECT_TRUE(m.SettingsMusicEnabledChange());
             EXPECT_FALSE(m.SettingsVibrationEnabledChange());
             m.SetBestScore(999);
             EXPECT_EQ(m.ClassicPlayData.BestScore, 999);
         },
         {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Fixture f;
        r.act(f);
        EXPECT_EQ(f.store.Writes, r.writes);
    }

    // Pairs a method with the flag it must set, both as pointers to members, so one loop can run
    // them all. Two of the methods share IsPlayedTutorial.
    struct Changer {
        void (Manager::*change)();
        bool UserData::*flag;
    };
    const Changer changers[] = {
        {&Manager::UpdateUserLevelClearFxPlayed, &UserData::IsAllLevelClearFxPlayed},
        {&Manager::UpdateUserIsRated, &UserData::IsRatedUser},
        {&Manager::UpdateUserPlayedTutorial, &UserData::IsPlayedTutorial},
        {&Manager::UpdateUserTutorialEnded, &UserData::IsPlayedTutorial},
        {&Manager::UpdateUserUnlockedJourneyMode, &UserData::IsUnLockedJourneyMode},
    };
    for (const auto& c : changers) {
        Fixture f;
        (f.manager.*c.change)();
        EXPECT_TRUE(f.manager.UserData.*c.flag);
        EXPECT_EQ(f.store.Writes, std::vector<std::string>{"UserData"});
        // Read back from the store, which shows that the flag was set before the record was
        // encoded and not after.
        EXPECT_TRUE(Stored<UserData>(f.store, "UserData").*c.flag);
    }
}

TEST(UserDataManager, RoundTripThroughSqliteStore)
{
    FixedClock clock(Start);
    TempFolder dir;
    {
        // This engine must be gone before the folder is opened again, because its store holds the
        // folder's lock while it lives; the inner block sees to that.
        Platform::Engine engine;
        Install<Platform::SqlitePreferenceStore>(engine, dir.path);
        UserDataManager& manager = PlaceManager(engine);
        manager.UserData = SampleUser();
        manager.SettingsData = SampleSettings();
        manager.ClassicPlayData = SampleClassic();
        manager.JourneyPlayData = SampleJourney();
        manager.WritePreferencesForOnApplicationPaused();
        // Settings are not part of the save made at a pause, so they need a write of their own.
        manager.WriteSettingsData();
    }
    Platform::Engine engine;
    // Has to come before the first Instance() call, which reads whatever store the engine has at
    // that moment.
    Install<Platform::SqlitePreferenceStore>(engine, dir.path);
    // Created on first use: the holder is made and OnInitialize reads the store.
    UserDataManager& manager = *UserDataManager::Instance();
    EXPECT_EQ(manager.GetNode()->Name(), "UserDataManager (Singleton)");
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_FALSE(manager.IsNewUser());
    EXPECT_EQ(manager.UserData, SampleUser());
    EXPECT_EQ(manager.SettingsData, SampleSettings());
    EXPECT_EQ(manager.ClassicPlayData, SampleClassic());
    EXPECT_EQ(manager.JourneyPlayData, SampleJourney());
}

// Spoils each of the four records in five ways while the other three stay good. The spoiled one
// must fall back to its default, leave a copy of the stored value and give one log line; the
// others must load untouched.
TEST(UserDataManager, UnreadableValuesAreKeptAndReported)
{
    struct Row {
        const char* what;
        std::string stored;
        const char* reason;
    };
    // The rows follow the steps of decoding, each getting past the steps before it and failing at
    // the next. The last two are properly encrypted so that they reach the JSON step, where a list
    // is refused although it is valid JSON.
    const Row rows[] = {
        {"empty", "", "empty"},
        {"not Base64", "{\"IsSoundEnabled\":false}", "not Base64"},
        {"does not decrypt", "AAAAAAAAAAAAAAAAAAAAAA==", "does not decrypt"},
        {"not JSON", EncDec::Encrypt("IsSoundEnabled=false"), "not a JSON record"},
        {"JSON but not a record", EncDec::Encrypt("[false,true]"), "not a JSON record"},
    };
    for (const char* key : {"UserData", "SettingsData", "ClassicModeData", "JourneyModeData"}) {
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(key) + ": " + r.what);
            Fixture f;
            Store(f.store, "ClassicModeData", SampleClassic());
            Store(f.store, "SettingsData", SampleSettings());
            Store(f.store, "UserData", SampleUser());
            Store(f.store, "JourneyModeData", SampleJourney());
            // Comes after the good records so that it replaces the one under this key.
            f.store.SetString(key, r.stored);
            LogCapture log;

            f.manager.ReadAllUserData();
            // Exactly one line also proves that the three good records were read without
            // complaint.
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(std::string("\"") + key + "\""), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find(r.reason), std::string::npos) << log.lines[0];
            // The copy is the raw stored text, kept even when that text is empty.
            EXPECT_EQ(KeptCopies(f.store, key), std::vector<std::string>{r.stored});
            const std::string k = key;
            EXPECT_EQ(f.manager.SettingsData, k == "SettingsData" ? UserSettingsData{} : SampleSettings());
            EXPECT_EQ(f.manager.ClassicPlayData, k == "ClassicModeData" ? ClassicModeData{} : SampleClassic());
            EXPECT_EQ(f.manager.JourneyPlayData, k == "JourneyModeData" ? JourneyModeData{} : SampleJourney());
            // An unreadable user record is read as no user record at all.
            EXPECT_EQ(f.manager.IsNewUser(), k == "UserData");

            // Later writes replace the record, never the copy.
            f.manager.WritePreferencesForOnApplicationPaused();
            // Together with the pause save above, this rewrites all four records, so the spoiled
            // key is overwritten whichever one it is.
            f.manager.WriteSettingsData();
            EXPECT_EQ(KeptCopies(f.store, key), std::vector<std::string>{r.stored});
        }
    }
}

TEST(UserDataManager, RefusedWriteIsLogged)
{
    // Refuses every string write but otherwise works as a memory store, so the failure comes from
    // the write itself.
    class FullDisk : public Platform::MemoryPreferenceStore {
    public:
        void SetString(std::string_view, std::string_view) override
        {
            throw Platform::PreferenceStoreError("disk full");
        }
    };
    Platform::Engine engine;
    Install<FullDisk>(engine);
    UserDataManager& manager = PlaceManager(engine);
    LogCapture log;
    // The store's exception stops at the manager, and the caller sees only false.
    EXPECT_FALSE(manager.WritePreferences("UserData", manager.UserData));
    manager.WriteClassicModePlayData();
    // The first line is from WritePreferences, the second from the classic save, which covers two
    // records yet reports once.
    ASSERT_EQ(log.lines.size(), 2u) << "one save, one line";
    // The line names the key and carries the store's own reason.
    EXPECT_NE(log.lines[0].find("\"UserData\" was not written: disk full"), std::string::npos) << log.lines[0];
}
