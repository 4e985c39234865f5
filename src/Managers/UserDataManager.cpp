/*
 * Moves the player's records between memory and the preference store, repairing on the way in and
 * grouping writes on the way out. At start-up ReadAllUserData decodes and repairs the records
 * through ReadPreferences, then settles flags and dates that depend on more than one field or
 * record. Later changes are made in memory and reach the store through Save, which takes a set of
 * record flags and carries over whatever an earlier failed save left. A stored value that is
 * unreadable or needed repair is copied under a dated key first, and the player's notice waits
 * until TellRepairsOnce is called.
 */
#include "Managers/UserDataManager.h"
#include "Managers/ManagerContentsBackend.h"

#include "Core/DrennDefines.h"
#include "Entities/RecordRepair.h"
#include "Platform/Log.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Utils/RecordCodec.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <type_traits>

namespace DrennGames::FrameWork {

UserDataManager::UserDataManager() { ManagerContentsBackend::Bind(); }

using Defines::DrennDefines;

Platform::PreferenceStore& UserDataManager::Store() const { return Platform::Engine::Current().Preferences(); }

// Decoding and repair work on a separate parsed value, and the caller's record is assigned only at
// the end, so a false result cannot leave it half filled. Decoding issues and rule repairs go into
// one list of changes, which decides whether a copy is kept.
template <class T>
bool UserDataManager::ReadPreferences(const std::string& key, T& record)
{
    Platform::PreferenceStore& store = Store();
    if (!store.HasKey(key)) return false;
    const std::string stored = store.GetString(key);
    std::string error;
    std::vector<Json::Issue> issues;
    auto parsed = RecordCodec::Decode<T>(stored, error, &issues);
    if (!parsed) {
        SetAsideUnreadable(key, error);
        return false;
    }
    // Each bad member is repaired on its own; the record keeps the rest.
    std::vector<std::string> changes;
    changes.reserve(issues.size());
    for (const Json::Issue& issue : issues) {
        std::string change =
            issue.Path + (issue.What == Json::Issue::Kind::WrongType ? " had the wrong type, set to its default"
                                                                     : " did not fit its field, brought into it");
        // The same message is listed once, even when several issues share a path and a kind.
        if (std::find(changes.begin(), changes.end(), change) == changes.end()) changes.push_back(std::move(change));
    }
    // Repair of the user record also needs the current time, while the other records are repaired
    // from their own values. The choice is made at compile time because each call must match its
    // own signature.
    if constexpr (std::is_same_v<T, ::DrennGames::UserData>) {
        for (auto& change : RecordRepair::Repair(*parsed, Platform::DateTime::Now()))
            changes.push_back(std::move(change));
    } else {
        for (auto& change : RecordRepair::Repair(*parsed)) changes.push_back(std::move(change));
    }
    // The copy has to be made while the store still holds the original text. The repaired record
    // is not written here; it replaces the stored value at the next write of this record.
    if (!changes.empty()) SetAsideRepaired(key, changes);
    record = std::move(*parsed);
    return true;
}

template <class T>
void UserDataManager::WriteRecord(const std::string& key, const T& record)
{
    Store().SetString(key, RecordCodec::Encode(record));
}

// Unlike Save, a failure here is only logged: the record is not added to pendingRecords, so no
// later save picks it up by itself.
template <class T>
bool UserDataManager::WritePreferences(const std::string& key, const T& record)
{
    try {
        Platform::PreferenceStore::Batch batch(Store());
        WriteRecord(key, record);
        batch.Commit();
        return true;
    } catch (const Platform::PreferenceStoreError& e) {
        Platform::Log::Error("Save data \"" + key + "\" was not written: " + e.what());
        return false;
    }
}

// The template bodies live in this source file, so other files can link only against the types
// listed here. A new record type needs its own pair of lines.
template bool UserDataManager::ReadPreferences(const std::string&, ::DrennGames::UserData&);
template bool UserDataManager::ReadPreferences(const std::string&, UserSettingsData&);
template bool UserDataManager::ReadPreferences(const std::string&, ClassicModeData&);
template bool UserDataManager::ReadPreferences(const std::string&, JourneyModeData&);
template bool UserDataManager::WritePreferences(const std::string&, const ::DrennGames::UserData&);
template bool UserDataManager::WritePreferences(const std::string&, const UserSettingsData&);
template bool UserDataManager::WritePreferences(const std::string&, const ClassicModeData&);
template bool UserDataManager::WritePreferences(const std::string&, const JourneyModeData&);

bool UserDataManager::Save(unsigned records, Platform::PreferenceStore::Durability durability)
{
    // Records left by a failed save join this one. For example, a failed Save(Classic | User)
    // leaves 4 | 1 = 5, and a following Save(Settings) then writes 5 | 2 = 7, that is all three.
    const unsigned writing = records | pendingRecords;
    try {
        Platform::PreferenceStore::Batch batch(Store(), durability);
        // One fixed order; each record once, however many callers asked for it.
        if (writing & Classic) WriteRecord(DrennDefines::PPKEY_CLASSIC_MODE_DATA, ClassicPlayData);
        if (writing & Journey) WriteRecord(DrennDefines::PPKEY_JOURNEY_MODE_DATA, JourneyPlayData);
        if (writing & User) WriteRecord(DrennDefines::PPKEY_USER_DATA, UserData);
        if (writing & Settings) WriteRecord(DrennDefines::PPKEY_SETTINGS_DATA, SettingsData);
        batch.Commit();
    } catch (const Platform::PreferenceStoreError& e) {
        // Nothing of the group counts as stored, so the whole union stays pending, including
        // records that were already waiting.
        pendingRecords = writing;
        Platform::Log::Error(std::string("Save data was not written (it is tried again at the next save): ") +
                             e.what());
        if (!isSaveFailureTold) {
            // Set before the event is raised, so a listener that saves and fails again does not
            // tell the player twice.
            isSaveFailureTold = true;
            OnSaveFailed.Invoke("Progress could not be saved. Trying again.");
        }
        return false;
    }
    if (pendingRecords != 0) Platform::Log::Info("Save data written again after an earlier failure");
    pendingRecords = 0;
    isSaveFailureTold = false;
    return true;
}

void UserDataManager::OnInitialize()
{
    DynamicSingleton::OnInitialize();
    ReadAllUserData();
}

void UserDataManager::OnApplicationPause(bool paused)
{
    if (paused) WritePreferencesForOnApplicationPaused();
}

// The classic record must be loaded before the tutorial check below, which reads its wave count.
// Only the result for the user record is kept, since it decides whether this is a new user.
void UserDataManager::ReadAllUserData()
{
    const bool userRead = ReadPreferences(DrennDefines::PPKEY_USER_DATA, UserData);
    ReadPreferences(DrennDefines::PPKEY_CLASSIC_MODE_DATA, ClassicPlayData);
    ReadPreferences(DrennDefines::PPKEY_JOURNEY_MODE_DATA, JourneyPlayData);
    ReadPreferences(DrennDefines::PPKEY_SETTINGS_DATA, SettingsData);
    ReadDailyData();

    // An unreadable user record also returns false, so that player counts as new just like one
    // with no record at all.
    isNewUser = !userRead;
    // The tutorial deals its lessons in waves 0 to 2; a round saved past them
    // was played after it, whatever the user record says or whether it was lost.
    // (A tutorial over such a round would have no lesson to deal.)
    if (!UserData.IsPlayedTutorial && ClassicPlayData.IsExistPlayData && ClassicPlayData.WaveCount > 2) {
        UserData.IsPlayedTutorial = true;
        // Without a stored user record the flag stays in memory for now, so the record is not
        // written before its start date is set below.
        if (userRead) WriteUserData();
    }
    if (!userRead) {
        // A first start: the date is kept from now and stored with the first write.
        UserData.GameStartDate = Platform::DateTime::Now();
        return;
    }
    // A stored record without a start date takes the season's start as the closest known date, or
    // the present when that is unset too. It is written at once so the date does not move at the
    // next start.
    if (UserData.GameStartDate.IsUnset()) {
        UserData.GameStartDate =
            UserData.SeasonStartDate.IsUnset() ? Platform::DateTime::Now() : UserData.SeasonStartDate;
        WriteUserData();
    }
    // Whoever has played a season is past the tutorial, whatever older saves say.
    if (!UserData.PlayedSeasons.empty() && (!UserData.IsPlayedTutorial || !UserData.IsUnLockedJourneyMode)) {
        UserData.IsPlayedTutorial = true;
        UserData.IsUnLockedJourneyMode = true;
        WriteUserData();
    }
}

namespace {

// The wall clock in UTC, to the millisecond: when a copy was made, whatever the game's clock says.
std::string UtcStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below one second is kept: 1234567 ms since the epoch gives 567.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    // The tm fields count years from 1900 and months from 0, so 124 and 0 print as 2024-01.
    // Zero-padded fields of fixed width make the text order of the stamps their time order.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace

// A store that refuses the query gives an empty list, which the caller cannot tell from having no
// copies.
std::vector<std::string> UserDataManager::KeptCopyKeys(const std::string& key) const
{
    try {
        return Store().KeysWithPrefix(key + KeptSuffix);
    } catch (const Platform::PreferenceStoreError&) {
        return {};
    }
}

std::string UserDataManager::KeepCopy(const std::string& key)
{
    Platform::PreferenceStore& store = Store();
    try {
        // The value as stored, whatever its kind: a number or blob is kept too.
        const std::string value = store.GetStoredText(key);
        const std::string stamped = key + KeptSuffix + UtcStamp();
        std::string copyKey = stamped;
        // Two faults in one millisecond still keep two copies.
        for (int n = 2; store.HasKey(copyKey); ++n) copyKey = stamped + "-" + std::to_string(n);
        // The new copy and the removal of old ones form one batch, so older copies are not dropped
        // unless the new one is stored.
        Platform::PreferenceStore::Batch batch(store);
        store.SetString(copyKey, value);
        std::vector<std::string> kept = store.KeysWithPrefix(key + KeptSuffix);
        // Oldest first by time stamp; only the oldest beyond the last few go.
        for (size_t i = 0; i + KeptCopies < kept.size(); ++i) store.DeleteKey(kept[i]);
        batch.Commit();
        return copyKey;
    } catch (const Platform::PreferenceStoreError&) {
        return {};
    }
}

// The notice becomes due even when no copy could be made, because the player's record has fallen
// back to defaults either way. The log line tells which of the two happened.
void UserDataManager::SetAsideUnreadable(const std::string& key, const std::string& reason)
{
    const std::string copyKey = KeepCopy(key);
    repairNoticeDue = true;
    Platform::Log::Warning("Save data \"" + key + "\" is unreadable (" + reason + "); using defaults, " +
                           (!copyKey.empty() ? "the stored value is kept under \"" + copyKey + "\""
                                             : std::string("the stored value could not be backed up")));
}

void UserDataManager::SetAsideRepaired(const std::string& key, const std::vector<std::string>& changes)
{
    const std::string copyKey = KeepCopy(key);
    repairNoticeDue = true;
    std::string list;
    for (const std::string& change : changes) list += (list.empty() ? "" : "; ") + change;
    Platform::Log::Warning("Save data \"" + key + "\" held values the game cannot play (" + list + "); repaired, " +
                           (!copyKey.empty() ? "the stored value is kept under \"" + copyKey + "\""
                                             : std::string("the stored value could not be backed up")));
}

void UserDataManager::KeepRepairedCopy(const std::string& key, const std::vector<std::string>& changes)
{
    // A record that was never stored has no text to keep, so nothing is copied or logged and no
    // notice becomes due.
    if (!changes.empty() && Store().HasKey(key)) SetAsideRepaired(key, changes);
}

void UserDataManager::TellRepairsOnce()
{
    if (!repairNoticeDue) return;
    // Cleared before the event is raised, so a listener that calls back in does not repeat the
    // notice.
    repairNoticeDue = false;
    const std::string where = Store().Location();
    OnDataRepaired.Invoke(where.empty() ? std::string("the save data") : where);
}

void UserDataManager::WriteUserData() { Save(User); }
void UserDataManager::WriteClassicModeData() { Save(Classic); }
void UserDataManager::WriteJourneyModeData() { Save(Journey); }
void UserDataManager::WriteSettingsData() { Save(Settings); }
// One save for both records, so the stored round and the user record cannot end up from different
// moments.
void UserDataManager::WriteClassicModePlayData() { Save(Classic | User); }
void UserDataManager::WriteJourneyModePlayData() { Save(Journey | User); }
void UserDataManager::WritePreferencesForOnApplicationPaused() { SaveAll(); }

void UserDataManager::UpdateUserLevelClearFxPlayed()
{
    UserData.IsAllLevelClearFxPlayed = true;
    WriteUserData();
}

void UserDataManager::UpdateUserIsRated()
{
    UserData.IsRatedUser = true;
    WriteUserData();
}

void UserDataManager::UpdateUserPlayedTutorial()
{
    UserData.IsPlayedTutorial = true;
    WriteUserData();
}

void UserDataManager::UpdateUserTutorialEnded()
{
    UserData.IsPlayedTutorial = true;
    WriteUserData();
}

void UserDataManager::UpdateUserUnlockedJourneyMode()
{
    UserData.IsUnLockedJourneyMode = true;
    WriteUserData();
}

// True once more than one full day has passed since the start date: a start on Monday at 10:00
// gives true only after Tuesday 10:00, not at that exact moment.
bool UserDataManager::IsAppOpenAdUser() const { return UserData.GameStartDate.AddDays(1) < Platform::DateTime::Now(); }

// Limited to players who have not rated, are in season 1 and have at most one played season. The
// levels are matched exactly, so level 11 qualifies and level 12 does not.
bool UserDataManager::IsShowRatePanel() const
{
    if (UserData.IsRatedUser || UserData.Season != 1 || UserData.PlayedSeasons.size() > 1) return false;
    const int level = UserData.Level;
    return level == 5 || level == 11 || level == 21 || level == 41;
}

// Either condition is enough: level 5 with one played season gives false, level 6 gives true, and
// from two played seasons on the level no longer matters.
bool UserDataManager::IsShowInterstitialAdOnLevelMode() const
{
    return UserData.PlayedSeasons.size() >= 2 || UserData.Level > 5;
}

} // namespace DrennGames::FrameWork
