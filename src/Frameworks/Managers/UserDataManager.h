#pragma once
// Keeper of the save data. Reads the four encrypted records once at start-up,
// holds them in memory for everything else to read and change, and writes
// them back to the preference store at the moments the game asks for.
//
// An application-wide manager (DynamicSingleton): its OnInitialize reads the
// store the engine hands out (Engine::Preferences), and the engine's notice
// that the application goes to the background writes the play records.
//
// A stored value that cannot be read (empty, not Base64, does not decrypt, does
// not parse) is never fatal and never lost: the record keeps its defaults, the
// value is copied once to "<Key>.unreadable", and one line names key and reason.
#include <string>

#include "Contents/SeasonProgression.h"
#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Entities/UserData.h"
#include "Entities/UserSettingsData.h"
#include "Frameworks/Singleton/DynamicSingleton.h"
#include "Platform/DateTime.h"
#include "Platform/Preferences/PreferenceStore.h"

namespace DrennGames::FrameWork {

class UserDataManager : public DynamicSingleton<UserDataManager> {
public:
    // Binds the rules' door to the managers (ManagerContentsBackend).
    UserDataManager();

    static constexpr const char* UnreadableSuffix = ".unreadable";

    // The base first, then every record is read.
    void OnInitialize() override;
    // Going to the background writes the play records; coming back does nothing.
    void OnApplicationPause(bool paused) override;

    // ---- reading and writing ----
    void ReadAllUserData();
    // False (record untouched) when the key is absent or its value unreadable.
    // Defined for the four records.
    template <class T> bool ReadPreferences(const std::string& key, T& record);
    // False (after logging) when the store refused the write.
    template <class T> bool WritePreferences(const std::string& key, const T& record);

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

    // ---- seasons (UserDataManagerSeason.cpp; rules in Contents/SeasonProgression) ----
    // On the local clock (Platform::DateTime::Now, which --now can set).
    bool IsExpiredSeason() const;
    SeasonProgression::TimeLeft SeasonDateLeft() const;
    // Activates the season after the current one (the game manager's valid numbers).
    void UpdateUserCurrentSeason(bool isSaveWith);
    // Activates a given season; nothing for 0 or less. Saved: journey record, then user record.
    void ChangeActivatedSeason(int targetSeason, bool isSave);
    // The last level of the season is cleared: the season joins ClearedSeasons
    // once, and the first season ever cleared on this installation sends the
    // attribution event "journey_48_clear" (the preference remembers it only
    // once it was sent). The caller writes the records.
    void SetClearedAllLevel();
    // Kept for callers of old: a season is never ended by force.
    void ForceExpireUserCurrentSeason() {}

    // ---- settings switches: flip in memory, return the new value ----
    bool SettingsSoundEnabledChange() { return SettingsData.ChangeSoundOptions(); }
    bool SettingsMusicEnabledChange() { return SettingsData.ChangeMusicOptions(); }
    bool SettingsVibrationEnabledChange() { return SettingsData.ChangeVibrateOptions(); }

    void SetBestScore(int bestScore) { ClassicPlayData.BestScore = bestScore; }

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

    // The records, changed in place by their owners.
    ::DrennGames::UserData UserData;
    UserSettingsData SettingsData;
    ClassicModeData ClassicPlayData;
    JourneyModeData JourneyPlayData;

private:
    // Keeps an unreadable value under "<key>.unreadable" and says why.
    void SetAsideUnreadable(const std::string& key, const std::string& value, const char* reason);

    bool isNewUser = false;
};

} // namespace DrennGames::FrameWork
