// Member-level damage on every record, twice: each fault repairs only the
// damaged member (every other member, the best score first, survives), keeps
// the stored text under a dated key, and a second fault keeps both copies;
// only the copies beyond the last five per key go. The player is told once.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Core/DrennDefines.h"
#include "Managers/UserDataManager.h"
#include "PersistenceTestUtil.h"
#include "Platform/Engine.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;
using namespace TestUtil;
using Defines::DrennDefines;
using DrennGames::FrameWork::UserDataManager;
using nlohmann::json;

namespace {

// Every start runs at this one instant, so the two faults of a row share a date and the test still
// expects both copies to be there.
const Platform::DateTime Now =
    Platform::DateTime::FromParts(2025, 6, 1, 12, 0, 0, 0, Platform::DateTime::Kind::Local, 540);

// One fault: a top-level member of the record's JSON and the value that replaces it before
// encryption.
struct Damage {
    const char* member;
    json value;
};

// Two faults for one record, applied in two successive starts. They hit different members, so each
// start has a single new member to repair.
struct Row {
    const char* key;
    Damage first;
    Damage second;
};

// Wrong type, out of range, null and a huge number, spread over the four records.
const Row Rows[] = {
    {DrennDefines::PPKEY_CLASSIC_MODE_DATA, {"Score", 1.5}, {"ExistBlocks", nullptr}},
    {DrennDefines::PPKEY_CLASSIC_MODE_DATA, {"WaveCount", 1e15}, {"SpawnedShapeDatas", "three"}},
    {DrennDefines::PPKEY_JOURNEY_MODE_DATA, {"FailedCount", -4}, {"SpawnedShapeDatas", json::object()}},
    {DrennDefines::PPKEY_JOURNEY_MODE_DATA, {"AchievementCollectData", nullptr}, {"ExistGears", 12}},
    {DrennDefines::PPKEY_USER_DATA, {"IsRatedUser", nullptr}, {"ClearedSeasons", "1"}},
    {DrennDefines::PPKEY_SETTINGS_DATA, {"IsMusicEnabled", "yes"}, {"IsHapticEnabled", 7}},
};

// The undamaged record for a key, passed through the real JSON writer and parsed again so that
// members can be replaced or compared one by one. A key that matches none of the first three gives
// the settings record.
json Good(const std::string& key)
{
    if (key == DrennDefines::PPKEY_CLASSIC_MODE_DATA) return json::parse(JsonParser::ToJson(SampleClassic()));
    if (key == DrennDefines::PPKEY_JOURNEY_MODE_DATA) return json::parse(JsonParser::ToJson(SampleJourney()));
    if (key == DrennDefines::PPKEY_USER_DATA) return json::parse(JsonParser::ToJson(SampleUser()));
    return json::parse(JsonParser::ToJson(SampleSettings()));
}

// What the manager holds in memory after reading, in the same form as Good. The key must select
// the same record in both functions, the settings fallback included, because ExpectOthersSurvive
// compares the two.
json Held(const UserDataManager& m, const std::string& key)
{
    if (key == DrennDefines::PPKEY_CLASSIC_MODE_DATA) return json::parse(JsonParser::ToJson(m.ClassicPlayData));
    if (key == DrennDefines::PPKEY_JOURNEY_MODE_DATA) return json::parse(JsonParser::ToJson(m.JourneyPlayData));
    if (key == DrennDefines::PPKEY_USER_DATA) return json::parse(JsonParser::ToJson(m.UserData));
    return json::parse(JsonParser::ToJson(m.SettingsData));
}

// A game start on `store`: a new manager reads it.
struct Start {
    explicit Start(std::map<std::string, std::string> values)
    {
        // The store has to be filled before ReadAllUserData runs, since the read is what finds the
        // damage and keeps the copies.
        for (const auto& [key, value] : values) engine.Preferences().SetString(key, value);
        manager = engine.CreateRoot("SaveData")->AddComponent<UserDataManager>();
        manager->ReadAllUserData();
    }
    // Members are built in this order before the constructor body runs, so the clock is fixed
    // before the engine exists and the log is already capturing when the records are read.
    FixedClock clock{Now};
    Platform::Engine engine;
    UserDataManager* manager = nullptr;
    LogCapture log;
};

std::map<std::string, std::string> GoodStore()
{
    std::map<std::string, std::string> values;
    for (const char* key : {DrennDefines::PPKEY_CLASSIC_MODE_DATA, DrennDefines::PPKEY_JOURNEY_MODE_DATA,
                            DrennDefines::PPKEY_USER_DATA, DrennDefines::PPKEY_SETTINGS_DATA})
        values[key] = EncDec::Encrypt(Good(key).dump());
    return values;
}

// Compares each member of the good record with the held one and skips the damaged names. What a
// damaged member was repaired to is not checked here.
void ExpectOthersSurvive(const UserDataManager& m, const std::string& key, const std::set<std::string>& damaged)
{
    const json good = Good(key);
    const json held = Held(m, key);
    for (const auto& [member, value] : good.items()) {
        if (!damaged.contains(member)) {
            EXPECT_EQ(held[member], value) << key << "." << member << " was lost";
        }
    }
}

} // namespace

TEST(KeptCopies, EachFaultRepairsItsMemberAndKeepsItsOwnDatedCopy)
{
    for (const Row& row : Rows) {
        SCOPED_TRACE(std::string(row.key) + ": " + row.first.member + ", then " + row.second.member);
        std::map<std::string, std::string> values = GoodStore();
        json damaged = Good(row.key);
        damaged[row.first.member] = row.first.value;
        const std::string firstFault = EncDec::Encrypt(damaged.dump());
        values[row.key] = firstFault;

        // Declared outside the block so that the store outlives the first game, whose clock,
        // engine and log are gone before the second start.
        std::map<std::string, std::string> afterFirst;
        {
            Start game(values);
            ExpectOthersSurvive(*game.manager, row.key, {row.first.member});
            // The copy must equal the encrypted text exactly as it was stored, not a re-encoded
            // form of the repaired record.
            EXPECT_EQ(KeptCopies(game.engine.Preferences(), row.key), std::vector<std::string>{firstFault});
            int naming = 0;
            // Adds 0 or 1 per log line, so this counts lines that contain the member's name, not
            // occurrences within a line.
            for (const std::string& line : game.log.lines) naming += line.find(row.first.member) != std::string::npos;
            EXPECT_EQ(naming, 1) << "one warning names the member";
            EXPECT_TRUE(game.manager->IsRepairNoticeDue());
            // Played on: the repaired record is written back, the copy stays.
            game.manager->WritePreferencesForOnApplicationPaused();
            game.manager->WriteSettingsData();
            // Carries the kept copies over with the records; without them the second start could
            // not show that an older copy survives.
            for (const std::string& key : game.engine.Preferences().KeysWithPrefix(""))
                afterFirst[key] = game.engine.Preferences().GetStoredText(key);
        }

        // A second fault in the same record, in another member.
        json again = json::parse(*EncDec::Decrypt(afterFirst[row.key]));
        // Built on the repaired record, so the first fault is no longer present and only the
        // second member is wrong.
        again[row.second.member] = row.second.value;
        const std::string secondFault = EncDec::Encrypt(again.dump());
        afterFirst[row.key] = secondFault;
        Start game(afterFirst);
        // The first member stays excluded because its repaired value was written back and may
        // differ from the good one.
        ExpectOthersSurvive(*game.manager, row.key, {row.first.member, row.second.member});
        // The order counts too: the older copy comes first.
        EXPECT_EQ(KeptCopies(game.engine.Preferences(), row.key), (std::vector<std::string>{firstFault, secondFault}))
            << "the second fault keeps both copies";
    }
}

TEST(KeptCopies, OnlyTheLastFivePerKeyStay)
{
    std::map<std::string, std::string> values = GoodStore();
    std::vector<std::string> faults;
    for (int fault = 0; fault < 7; ++fault) {
        json damaged = Good(DrennDefines::PPKEY_CLASSIC_MODE_DATA);
        // The number makes each fault's text different. Equal texts encrypt to equal ciphertexts,
        // and the copies could then not be told apart below.
        damaged["ComboCount"] = "fault " + std::to_string(fault);
        faults.push_back(EncDec::Encrypt(damaged.dump()));
        // Overwrites only the record; copies kept by earlier starts remain in the map and go into
        // the next one.
        values[DrennDefines::PPKEY_CLASSIC_MODE_DATA] = faults.back();
        Start game(values);
        game.manager->WritePreferencesForOnApplicationPaused();
        values.clear(); // the store as this start left it, copies dropped included
        for (const std::string& key : game.engine.Preferences().KeysWithPrefix(""))
            values[key] = game.engine.Preferences().GetStoredText(key);
    }
    // One more start, on the repaired record, must neither add a copy nor drop one.
    Start last(values);
    const std::vector<std::string> kept = KeptCopies(last.engine.Preferences(), DrennDefines::PPKEY_CLASSIC_MODE_DATA);
    // Compared by position, not printed whole: each copy is a long Base64 text.
    ASSERT_EQ(kept.size(), 5u);
    // Faults 0 to 6 were stored and the oldest two dropped, so copy 0 is fault 2 and copy 4 is
    // fault 6.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i] == faults[i + 2]) << "copy " << i << " is not fault " << i + 2;
    EXPECT_TRUE(KeptCopies(last.engine.Preferences(), DrennDefines::PPKEY_USER_DATA).empty())
        << "a key's copies are its own";
}

TEST(KeptCopies, ThePlayerIsToldOnceWithWhereTheCopyIs)
{
    std::map<std::string, std::string> values = GoodStore();
    // Here the whole record is unreadable, not just one member.
    values[DrennDefines::PPKEY_USER_DATA] = "not Base64 at all";
    Start game(values);
    std::vector<std::string> told;
    // Added after the start has already read the store, so the notice has to wait in the manager
    // until TellRepairsOnce.
    const int listener =
        UserDataManager::OnDataRepaired.AddListener([&](const std::string& where) { told.push_back(where); });
    game.manager->TellRepairsOnce();
    game.manager->TellRepairsOnce();
    // The event belongs to the class, not to one manager, and the lambda refers to a local vector,
    // so the listener must go before the test ends.
    UserDataManager::OnDataRepaired.RemoveListener(listener);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].empty());

    Start clean(GoodStore());
    // Appends to the same vector, so a notice from the clean start would raise the count to 2.
    const int quiet =
        UserDataManager::OnDataRepaired.AddListener([&](const std::string& where) { told.push_back(where); });
    clean.manager->TellRepairsOnce();
    UserDataManager::OnDataRepaired.RemoveListener(quiet);
    EXPECT_EQ(told.size(), 1u) << "nothing repaired, nothing told";
}
