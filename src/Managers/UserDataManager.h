#pragma once
// Keeper of the save data. Reads the four encrypted records once at start-up,
// holds them in memory for everything else to read and change, and writes
// them back to the preference store at the moments the game asks for.
//
// An application-wide manager (DynamicSingleton): its OnInitialize reads the
// store the engine hands out (Engine::Preferences), and the engine's notice
// that the application goes to the background writes the play records.
//
// A stored value that cannot be read at all (empty, not text, too large, not
// Base64, does not decrypt, does not parse) is never fatal and never lost: the
// record keeps its defaults, the value is copied under a dated key and one
// line names key and reason. A record that reads but has members of the wrong
// type or out of range (the records' field tables) or values the rules cannot
// play (RecordRepair) keeps every other member: only those are repaired, the
// stored text is copied under a dated key, and one line names each member.
// The last KeptCopies copies per key stay ("<Key>.kept.<UTC time>"); a later
// fault never replaces an earlier copy, only the oldest goes. The player is
// told once, the next time the main menu shows (OnDataRepaired).
//
// The records written at one moment are one save (Save): kept all together or
// not at all. A save the store refuses (a full disk, a vanished folder) keeps
// its records pending; the next save writes them too, and the player is told
// once (OnSaveFailed) until a save succeeds again.
#include <algorithm>
#include <string>
#include <vector>

#include "Core/Singleton/DynamicSingleton.h"
#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/RecordLimits.h"
#include "Entities/UserData.h"
#include "Entities/UserSettingsData.h"
#include "Platform/DateTime.h"
#include "Platform/Event.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Rules/DailyChallenge.h"
#include "Rules/SeasonProgression.h"

namespace DrennGames::FrameWork {

class UserDataManager : public DynamicSingleton<UserDataManager> {
public:
    // Binds the rules' door to the managers (ManagerContentsBackend).
    UserDataManager();

    // "<Key>.kept.<UTC time>": the stored text of a record that was set aside or repaired.
    static constexpr const char* KeptSuffix = ".kept.";
    static constexpr int KeptCopies = 5;
    // The kept copies of a record's key, oldest first.
    std::vector<std::string> KeptCopyKeys(const std::string& key) const;

    // The records, as flags for Save.
    enum Record : unsigned { User = 1u, Settings = 2u, Classic = 4u, Journey = 8u };
    // What leaving the game or going to the background writes.
    static constexpr unsigned PlayRecords = Classic | Journey | User;

    // The base first, then every record is read.
    void OnInitialize() override;
    // Going to the background writes the play records; coming back does nothing.
    void OnApplicationPause(bool paused) override;

    // ---- reading and writing ----
    void ReadAllUserData();
    // False (record untouched) when the key is absent or its value unreadable.
    // Defined for the four records.
    template <class T>
    bool ReadPreferences(const std::string& key, T& record);
    // One record as a save of its own; false (after logging) when the store refused it.
    template <class T>
    bool WritePreferences(const std::string& key, const T& record);

    // Writes the given records (Record flags) and any left over from a failed
    // save in one all-or-none group; false when the store refused it.
    bool Save(unsigned records,
              Platform::PreferenceStore::Durability durability = Platform::PreferenceStore::Durability::Durable);
    // The round in play after a placement, a revive or a step of a level:
    // written at once without waiting for the disk (kept through a crash or
    // a kill; see PreferenceStore::Durability), so a frame never stalls on it.
    bool SaveRound(Record record)
    {
        return !RoundWrites || Save(record, Platform::PreferenceStore::Durability::KillSafe);
    }
    // Whether SaveRound writes. The simulator's rounds are never resumed, and
    // writing each of its placements would cost more than playing them.
    bool RoundWrites = true;
    // Quit and pause: the classic, journey and user records, one save.
    bool SaveAll() { return Save(PlayRecords); }
    // Records a failed save left unwritten (Record flags); 0 when all are stored.
    unsigned PendingRecords() const { return pendingRecords; }
    // Raised once per run of failed saves with a short line for the player.
    static inline Platform::Event<const std::string&> OnSaveFailed;

    // A repair found after start-up (a tray shape the catalogue does not
    // have): keeps a dated copy of the key's stored text and logs the changes.
    void KeepRepairedCopy(const std::string& key, const std::vector<std::string>& changes);
    // Whether some save data was repaired or set aside and the player has not been told.
    bool IsRepairNoticeDue() const { return repairNoticeDue; }
    // Tells the player once (OnDataRepaired, with where the copies are kept); the main menu calls it.
    void TellRepairsOnce();
    // Raised by TellRepairsOnce with the file that holds the kept copies.
    static inline Platform::Event<const std::string&> OnDataRepaired;

    void WriteUserData();
    void WriteClassicModeData();
    void WriteJourneyModeData();
    void WriteSettingsData();
    void WriteClassicModePlayData();
    void WriteJourneyModePlayData();
    void WritePreferencesForOnApplicationPaused();

    // ---- changers: set one user flag and write the user record ----
    void UpdateUserLevelClearFxPlayed();
    void UpdateUserIsRated();
    void UpdateUserPlayedTutorial();
    void UpdateUserTutorialEnded();
    void UpdateUserUnlockedJourneyMode();

    // ---- seasons (UserDataManagerSeason.cpp; rules in Rules/SeasonProgression) ----
    // On the local clock (Platform::DateTime::Now, which --now can set).
    bool IsExpiredSeason() const;
    SeasonProgression::TimeLeft SeasonDateLeft() const;
    // Activates the season after the current one (the game manager's valid numbers).
    void UpdateUserCurrentSeason(bool isSaveWith);
    // Activates a given season; nothing for 0 or less. Saved: journey record, then user record.
    void ChangeActivatedSeason(int targetSeason, bool isSave);
    // The last level of the season is cleared: the season joins ClearedSeasons
    // once (the caller sends the attribution event and writes the records).
    void SetClearedAllLevel();
    // Kept for callers of old: a season is never ended by force.
    void ForceExpireUserCurrentSeason() {}

    // ---- settings switches: flip in memory, return the new value ----
    bool SettingsSoundEnabledChange() { return SettingsData.ChangeSoundOptions(); }
    bool SettingsMusicEnabledChange() { return SettingsData.ChangeMusicOptions(); }
    bool SettingsVibrationEnabledChange() { return SettingsData.ChangeVibrateOptions(); }

    void SetBestScore(int bestScore) { ClassicPlayData.BestScore = std::clamp(bestScore, 0, RecordLimits::MaxScore); }

    // ---- queries ----
    bool IsNewUser() const { return isNewUser; }
    bool IsAppOpenAdUser() const;
    bool IsEnableSound() const { return SettingsData.IsSoundEnabled; }
    bool IsEnableMusic() const { return SettingsData.IsMusicEnabled; }
    bool IsEnableHaptics() const { return SettingsData.IsHapticEnabled; }
    bool IsAllLevelClearedThisSeason() const { return UserData.IsAllLevelCleared; }
    bool IsTutorialPlayedUser() const { return UserData.IsPlayedTutorial; }
    bool IsUnlockedJourneyMode() const { return UserData.IsUnLockedJourneyMode; }
    bool IsShowRatePanel() const;
    bool IsShowInterstitialAdOnLevelMode() const;

    // The engine's store, looked up at every use so a store installed later counts.
    Platform::PreferenceStore& Store() const;

    // ---- daily challenge (UserDataManagerDaily.cpp) ----
    // Today on the game's clock (Platform::DateTime::Now, which --now sets).
    static DailyChallenge::Day Today();
    // Read with the other records; written after every daily round that ends.
    void ReadDailyData();
    bool WriteDailyData();
    // A daily round of `day` ended with `score`: true when it counted for the
    // day (the first), false for practice. Written at once.
    bool FinishDailyRound(const DailyChallenge::Day& day, int score);
    DailyChallenge::Record DailyData;
    // The daily round in play, in memory only: it never takes the classic
    // round's place in the save (and is not resumed after the game closes).
    ClassicModeData DailyPlayData;

    // The records, changed in place by their owners.
    ::DrennGames::UserData UserData;
    UserSettingsData SettingsData;
    ClassicModeData ClassicPlayData;
    JourneyModeData JourneyPlayData;

private:
    // Keeps an unreadable value under a dated key and says why.
    void SetAsideUnreadable(const std::string& key, const std::string& reason);
    // Keeps the stored text of a repaired value under a dated key and says what changed.
    void SetAsideRepaired(const std::string& key, const std::vector<std::string>& changes);
    // Copies the key's stored value under a new dated key and drops the
    // copies beyond KeptCopies; the new key, or "" when the store refused.
    std::string KeepCopy(const std::string& key);
    template <class T>
    void WriteRecord(const std::string& key, const T& record);

    bool isNewUser = false;
    unsigned pendingRecords = 0;
    bool isSaveFailureTold = false;
    bool repairNoticeDue = false;
};

} // namespace DrennGames::FrameWork
