#include "Frameworks/Managers/UserDataManager.h"

#include "Frameworks/DrennDefines.h"
#include "Platform/Log.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

namespace DrennGames::FrameWork {

using Defines::DrennDefines;

Platform::PreferenceStore& UserDataManager::Store() const { return Platform::Engine::Current().Preferences(); }

template <class T> bool UserDataManager::ReadPreferences(const std::string& key, T& record)
{
    Platform::PreferenceStore& store = Store();
    if (!store.HasKey(key)) return false;
    const std::string stored = store.GetString(key);
    if (stored.empty()) {
        SetAsideUnreadable(key, stored, "the stored value is empty or not text");
        return false;
    }
    const auto plain = EncDec::Decrypt(stored);
    if (!plain) {
        SetAsideUnreadable(key, stored, EncDec::FromBase64(stored) ? "the stored value does not decrypt with the game's key"
                                                                   : "the stored value is not Base64");
        return false;
    }
    auto parsed = JsonParser::FromJson<T>(*plain);
    if (!parsed) {
        SetAsideUnreadable(key, stored, "the decrypted text is not a JSON record");
        return false;
    }
    record = std::move(*parsed);
    return true;
}

template <class T> bool UserDataManager::WritePreferences(const std::string& key, const T& record)
{
    try {
        Store().SetString(key, EncDec::Encrypt(JsonParser::ToJson(record)));
        return true;
    } catch (const Platform::PreferenceStoreError& e) {
        Platform::Log::Error("Save data \"" + key + "\" was not written: " + e.what());
        return false;
    }
}

template bool UserDataManager::ReadPreferences(const std::string&, ::DrennGames::UserData&);
template bool UserDataManager::ReadPreferences(const std::string&, UserSettingsData&);
template bool UserDataManager::ReadPreferences(const std::string&, ClassicModeData&);
template bool UserDataManager::ReadPreferences(const std::string&, JourneyModeData&);
template bool UserDataManager::WritePreferences(const std::string&, const ::DrennGames::UserData&);
template bool UserDataManager::WritePreferences(const std::string&, const UserSettingsData&);
template bool UserDataManager::WritePreferences(const std::string&, const ClassicModeData&);
template bool UserDataManager::WritePreferences(const std::string&, const JourneyModeData&);


void UserDataManager::OnInitialize()
{
    DynamicSingleton::OnInitialize();
    ReadAllUserData();
}

void UserDataManager::OnApplicationPause(bool paused)
{
    if (paused) WritePreferencesForOnApplicationPaused();
}

void UserDataManager::ReadAllUserData()
{
    const bool userRead = ReadPreferences(DrennDefines::PPKEY_USER_DATA, UserData);
    ReadPreferences(DrennDefines::PPKEY_CLASSIC_MODE_DATA, ClassicPlayData);
    ReadPreferences(DrennDefines::PPKEY_JOURNEY_MODE_DATA, JourneyPlayData);
    ReadPreferences(DrennDefines::PPKEY_SETTINGS_DATA, SettingsData);

    isNewUser = !userRead;
    if (!userRead) {
        // A first start: the date is kept from now and stored with the first write.
        UserData.GameStartDate = Platform::DateTime::Now();
        return;
    }
    if (UserData.GameStartDate.IsUnset()) {
        UserData.GameStartDate = UserData.SeasonStartDate.IsUnset() ? Platform::DateTime::Now() : UserData.SeasonStartDate;
        WriteUserData();
    }
    // Whoever has played a season is past the tutorial, whatever older saves say.
    if (!UserData.PlayedSeasons.empty() && (!UserData.IsPlayedTutorial || !UserData.IsUnLockedJourneyMode)) {
        UserData.IsPlayedTutorial = true;
        UserData.IsUnLockedJourneyMode = true;
        WriteUserData();
    }
}

void UserDataManager::SetAsideUnreadable(const std::string& key, const std::string& value, const char* reason)
{
    const std::string backupKey = key + UnreadableSuffix;
    Platform::PreferenceStore& store = Store();
    bool kept = false;
    try {
        if (!store.HasKey(backupKey) || store.GetString(backupKey) != value) store.SetString(backupKey, value);
        kept = true;
    } catch (const Platform::PreferenceStoreError&) {
    }
    Platform::Log::Warning("Save data \"" + key + "\" is unreadable (" + reason + "); using defaults, "
                           + (kept ? "the stored value is kept under \"" + backupKey + "\""
                                   : std::string("the stored value could not be backed up")));
}

void UserDataManager::WriteUserData() { WritePreferences(DrennDefines::PPKEY_USER_DATA, UserData); }
void UserDataManager::WriteClassicModeData() { WritePreferences(DrennDefines::PPKEY_CLASSIC_MODE_DATA, ClassicPlayData); }
void UserDataManager::WriteJourneyModeData() { WritePreferences(DrennDefines::PPKEY_JOURNEY_MODE_DATA, JourneyPlayData); }
void UserDataManager::WriteSettingsData() { WritePreferences(DrennDefines::PPKEY_SETTINGS_DATA, SettingsData); }

void UserDataManager::WriteClassicModePlayData()
{
    WriteRecordPair([this] { WriteClassicModeData(); });
}

void UserDataManager::WriteJourneyModePlayData()
{
    WriteRecordPair([this] { WriteJourneyModeData(); });
}

void UserDataManager::WriteRecordPair(const std::function<void()>& writeModeRecord)
{
    // The mode record and the user record in one transaction: one sync to
    // disk instead of two, and never one without the other after a crash.
    try {
        Platform::PreferenceBatch batch(Store());
        writeModeRecord();
        WriteUserData();
        batch.Commit();
    } catch (const Platform::PreferenceStoreError& e) {
        Platform::Log::Error(std::string("Save data was not written: ") + e.what());
    }
}

void UserDataManager::WritePreferencesForOnApplicationPaused()
{
    WriteClassicModePlayData();
    WriteJourneyModePlayData();
}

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

bool UserDataManager::IsAppOpenAdUser() const
{
    return UserData.GameStartDate.AddDays(1) < Platform::DateTime::Now();
}

bool UserDataManager::IsShowRatePanel() const
{
    if (UserData.IsRatedUser || UserData.Season != 1 || UserData.PlayedSeasons.size() > 1) return false;
    const int level = UserData.Level;
    return level == 5 || level == 11 || level == 21 || level == 41;
}

bool UserDataManager::IsShowInterstitialAdOnLevelMode() const
{
    return UserData.PlayedSeasons.size() >= 2 || UserData.Level > 5;
}

} // namespace DrennGames::FrameWork
