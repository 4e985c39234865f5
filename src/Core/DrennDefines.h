#pragma once
// Global constants, shared delays and preference-store keys of the game.
#include <string>

#include "Core/Enums.h"
#include "Platform/WaitForSeconds.h"

namespace DrennGames::Defines {

class DrennDefines {
public:
    static constexpr int SeasonDays = 5;
    static constexpr int AppOpenAdStartDate = 1;
    static constexpr float ReviveWaitSeconds = 5.0f;
    static constexpr float MaxReviveCount = 1.0f;
    static constexpr float ReviveDelaySeconds = 180.0f;
    static constexpr float InterstitialAdsDelaySeconds = 150.0f;
    static constexpr float BannerAdsDelaySeconds = 2.0f;
    static constexpr int JourneyModeUnLockRequiredScore = 800;
    static constexpr int DAY_1_SEC = 86400;
    static constexpr const char* NOTIFICATION_CHANNEL_ID = "Tessoral";
    static constexpr const char* VERSION_CONFIG = "aos_version";
    static constexpr const char* DEBUG_SYMBOL = "DEBUG_MODE";

    // Shared waits; the number is hundredths of a second except the first two.
    static const Platform::WaitForSeconds WAIT_SECONDS_025;
    static const Platform::WaitForSeconds WAIT_SECONDS_3;
    static const Platform::WaitForSeconds WAIT_SECONDS_10;
    static const Platform::WaitForSeconds WAIT_SECONDS_30;
    static const Platform::WaitForSeconds WAIT_SECONDS_50;
    static const Platform::WaitForSeconds WAIT_SECONDS_60;
    static const Platform::WaitForSeconds WAIT_SECONDS_75;
    static const Platform::WaitForSeconds WAIT_SECONDS_100;
    static const Platform::WaitForSeconds WAIT_SECONDS_120;
    static const Platform::WaitForSeconds WAIT_SECONDS_150;
    static const Platform::WaitForSeconds WAIT_BANNER;

    // Preference-store keys.
    static constexpr const char* PPKEY_USER_DATA = "UserData";
    static constexpr const char* PPKEY_CLASSIC_MODE_DATA = "ClassicModeData";
    static constexpr const char* PPKEY_JOURNEY_MODE_DATA = "JourneyModeData";
    static constexpr const char* PPKEY_SETTINGS_DATA = "SettingsData";
    // The daily challenge: the days played, their scores and the streak.
    static constexpr const char* PPKEY_DAILY_CHALLENGE_DATA = "DailyChallengeData";
    static constexpr const char* PPKEY_LANGUAGE_CODE = "LanguageCode";
    static constexpr const char* PPKEY_IS_NOTIFICATION_ENABLED = "isNotificationEnabled";
    static constexpr const char* PPKEY_INTERSTITIAL_SHOWED = "Interstitial_Showed";
    static constexpr const char* PPKEY_SEASON_EVENT_SEND = "SeasonClear_Event_Send";

    // The key of save data and level files. A build setting (PLORRIX_ENC_KEY at
    // configure time) that the environment variable PLORRIX_ENC_KEY overrides.
    static std::string ENC_KEY();

    // Contact and policy addresses shown by the settings panel.
    static constexpr const char* ContactMailAddress = "support@plorrix.games";
    static constexpr const char* PrivacyPolicyUrlKR = "https://plorrix.games/privacy/ko";
    static constexpr const char* PrivacyPolicyUrlEN = "https://plorrix.games/privacy/en";
    static constexpr const char* PrivacyPolicyUrlJP = "https://plorrix.games/privacy/ja";
    static constexpr const char* TermsUrlKR = "https://plorrix.games/terms/ko";
    static constexpr const char* TermsUrlEN = "https://plorrix.games/terms/en";
    static constexpr const char* TermsUrlJP = "https://plorrix.games/terms/ja";
    static constexpr const char* ReviewURL = "market://details?id=games.plorrix.blockpuzzle";
};

} // namespace DrennGames::Defines
