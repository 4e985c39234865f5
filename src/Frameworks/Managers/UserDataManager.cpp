/*
 * Loads the player's records into memory at start-up, corrects what contradicts itself, and writes
 * them back in groups. Reading decodes a value, repairs it and keeps a copy of the stored text
 * whenever it was refused or changed. The named write functions all end in Save, which shares one
 * mask of pending records between calls so that a refused write is carried into the next one.
 * Changes made directly to the records stay in memory until one of these writes runs.
 */
#include "Frameworks/Managers/UserDataManager.h"
#include "Frameworks/Managers/ManagerContentsBackend.h"

#include "Entities/RecordRepair.h"
#include "Frameworks/DrennDefines.h"
#include "Platform/Log.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Utils/RecordCodec.h"

#include <type_traits>

namespace DrennGames::FrameWork {

UserDataManager::UserDataManager() { ManagerContentsBackend::Bind(); }

using Defines::DrennDefines;

Platform::PreferenceStore& UserDataManager::Store() const { return Platform::Engine::Current().Preferences(); }

// Decodes into a separate value and moves it into the record only at the end, so every early
// return leaves the caller's defaults as they were. The key itself is not rewritten here: a
// repaired value is repaired again at each start until the record is next saved.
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
    // A member of the wrong type means the record is not what the game wrote.
    for (const Json::Issue& issue : issues)
        if (issue.What == Json::Issue::Kind::WrongType) {
            SetAsideUnreadable(key, "the record's member " + issue.Describe());
            return false;
        }
    // Both sources of change are gathered in one list, the decoder's remaining issues first and
    // then the repairs, so a single warning covers them all.
    std::vector<std::string> changes;
    changes.reserve(issues.size());
    for (const Json::Issue& issue : issues) changes.push_back(issue.Path + " did not fit its field, brought into it");
    // Only the user record's repair needs the current time. The type is written with its full
    // namespace because inside this class the plain name UserData means the member.
    if constexpr (std::is_same_v<T, ::DrennGames::UserData>) {
        for (auto& change : RecordRepair::Repair(*parsed, Platform::DateTime::Now()))
            changes.push_back(std::move(change));
    } else {
        for (auto& change : RecordRepair::Repair(*parsed)) changes.push_back(std::move(change));
    }
    // The copy is taken from the store, which still holds the original text at this point; it has
    // to happen before anything writes this key again.
    if (!changes.empty()) SetAsideRepaired(key, changes);
    record = std::move(*parsed);
    return true;
}

template <class T>
void UserDataManager::WriteRecord(const std::string& key, const T& record)
{
    Store().SetString(key, RecordCodec::Encode(record));
}

// Writes the record passed in, which need not be the one held by the manager. A failure here is
// not added to pendingRecords, so nothing retries it; Save is the path that does.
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

// The template bodies live in this source file, so other sources can link only to the types
// instantiated here. A new record type needs its own pair of lines.
template bool UserDataManager::ReadPreferences(const std::string&, ::DrennGames::UserData&);
template bool UserDataManager::ReadPreferences(const std::string&, UserSettingsData&);
template bool UserDataManager::ReadPreferences(const std::string&, ClassicModeData&);
template bool UserDataManager::ReadPreferences(const std::string&, JourneyModeData&);
template bool UserDataManager::WritePreferences(const std::string&, const ::DrennGames::UserData&);
template bool UserDataManager::WritePreferences(const std::string&, const UserSettingsData&);
template bool UserDataManager::WritePreferences(const std::string&, const ClassicModeData&);
template bool UserDataManager::WritePreferences(const std::string&, const JourneyModeData&);

bool UserDataManager::Save(unsigned records)
{
    // Records left from a failed save join this one. If Classic | User (5) was refused, a later
    // Save(Settings) writes 5 | 2 = 7, that is all three.
    const unsigned writing = records | pendingRecords;
    try {
        Platform::PreferenceStore::Batch batch(Store());
        // One fixed order; each record once, however many callers asked for it.
        if (writing & Classic) WriteRecord(DrennDefines::PPKEY_CLASSIC_MODE_DATA, ClassicPlayData);
        if (writing & Journey) WriteRecord(DrennDefines::PPKEY_JOURNEY_MODE_DATA, JourneyPlayData);
        if (writing & User) WriteRecord(DrennDefines::PPKEY_USER_DATA, UserData);
        if (writing & Settings) WriteRecord(DrennDefines::PPKEY_SETTINGS_DATA, SettingsData);
        batch.Commit();
    } catch (const Platform::PreferenceStoreError& e) {
        // The whole mask is kept because the group is stored together or not at all. The values
        // are not kept, so the retry writes whatever the records hold by then.
        pendingRecords = writing;
        Platform::Log::Error(std::string("Save data was not written (it is tried again at the next save): ") +
                             e.what());
        if (!isSaveFailureTold) {
            isSaveFailureTold = true;
            OnSaveFailed.Invoke("Progress could not be saved. Trying again.");
        }
        return false;
    }
    if (pendingRecords != 0) Platform::Log::Info("Save data written again after an earlier failure");
    // Reached only after the commit, so the pending mask is cleared and the player may be told
    // again should a later save fail.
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

// Reads all four records before correcting any, since the tutorial check below compares the user
// record with the classic one. The corrections to the user record are saved only if it was read;
// otherwise they stay in memory until the next write.
void UserDataManager::ReadAllUserData()
{
    const bool userRead = ReadPreferences(DrennDefines::PPKEY_USER_DATA, UserData);
    ReadPreferences(DrennDefines::PPKEY_CLASSIC_MODE_DATA, ClassicPlayData);
    ReadPreferences(DrennDefines::PPKEY_JOURNEY_MODE_DATA, JourneyPlayData);
    ReadPreferences(DrennDefines::PPKEY_SETTINGS_DATA, SettingsData);

    // A user record that is present but unreadable also counts as a new user, because
    // ReadPreferences returns false for both cases.
    isNewUser = !userRead;
    // The tutorial deals its lessons in waves 0 to 2; a round saved past them
    // was played after it, whatever the user record says or whether it was lost.
    // (A tutorial over such a round would have no lesson to deal.)
    if (!UserData.IsPlayedTutorial && ClassicPlayData.IsExistPlayData && ClassicPlayData.WaveCount > 2) {
        UserData.IsPlayedTutorial = true;
        if (userRead) WriteUserData();
    }
    if (!userRead) {
        // A first start: the date is kept from now and stored with the first write.
        UserData.GameStartDate = Platform::DateTime::Now();
        return;
    }
    // A record without a start date takes the season's start date as the nearest known one, or the
    // present if that is unset too. IsAppOpenAdUser counts from this date.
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

bool UserDataManager::KeepCopy(const std::string& key, const std::string& backupKey)
{
    Platform::PreferenceStore& store = Store();
    try {
        // The value as stored, whatever its kind: a number or blob is kept too.
        const std::string value = store.GetStoredText(key);
        // An identical backup is not written again, which spares a write at each start while the
        // same bad value stays stored. A different value replaces the earlier backup.
        if (!store.HasKey(backupKey) || store.GetString(backupKey) != value) store.SetString(backupKey, value);
        return true;
    } catch (const Platform::PreferenceStoreError&) {
        return false;
    }
}

void UserDataManager::SetAsideUnreadable(const std::string& key, const std::string& reason)
{
    const std::string backupKey = key + UnreadableSuffix;
    const bool kept = KeepCopy(key, backupKey);
    Platform::Log::Warning("Save data \"" + key + "\" is unreadable (" + reason + "); using defaults, " +
                           (kept ? "the stored value is kept under \"" + backupKey + "\""
                                 : std::string("the stored value could not be backed up")));
}

void UserDataManager::SetAsideRepaired(const std::string& key, const std::vector<std::string>& changes)
{
    const std::string backupKey = key + RepairedSuffix;
    const bool kept = KeepCopy(key, backupKey);
    std::string list;
    for (const std::string& change : changes) list += (list.empty() ? "" : "; ") + change;
    Platform::Log::Warning("Save data \"" + key + "\" held values the game cannot play (" + list + "); repaired, " +
                           (kept ? "the stored value is kept under \"" + backupKey + "\""
                                 : std::string("the stored value could not be backed up")));
}

void UserDataManager::WriteUserData() { Save(User); }
void UserDataManager::WriteClassicModeData() { Save(Classic); }
void UserDataManager::WriteJourneyModeData() { Save(Journey); }
void UserDataManager::WriteSettingsData() { Save(Settings); }
// The play data and the user record go into one save, so the store cannot end up with a new round
// beside an old user record.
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

// True once more than one full day has passed since the start date; at exactly one day it is still
// false.
bool UserDataManager::IsAppOpenAdUser() const { return UserData.GameStartDate.AddDays(1) < Platform::DateTime::Now(); }

// Asks only in season 1, with at most one season played and no rating given, and only while the
// level is exactly 5, 11, 21 or 41. Level 6 gives false.
bool UserDataManager::IsShowRatePanel() const
{
    if (UserData.IsRatedUser || UserData.Season != 1 || UserData.PlayedSeasons.size() > 1) return false;
    const int level = UserData.Level;
    return level == 5 || level == 11 || level == 21 || level == 41;
}

// Level 5 in a first season gives false and level 6 gives true; from the second played season on
// the level no longer matters.
bool UserDataManager::IsShowInterstitialAdOnLevelMode() const
{
    return UserData.PlayedSeasons.size() >= 2 || UserData.Level > 5;
}

} // namespace DrennGames::FrameWork
