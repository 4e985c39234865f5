#pragma once
// ServiceSettings: what the advertising, analytics and reminder services are
// told from outside the code. Nothing here is a built-in key: identifiers come
// from the data folder's "services.json" (optional) and the command line; the
// one secret, the mediation SDK key, only from the environment
// (PLORRIX_AD_SDK_KEY), and it is never written to the log.
// Values are plain data; none of them is ever handed to a shell.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DrennGames::FrameWork {

struct ServiceSettings {
    // "house": our own cards, no network; "none": every load fails (a run
    // without adverts, and the failure paths in a real window).
    std::string AdProvider = "house";
    // Share of advert loads the house service fails on purpose, 0..1 (tests, soak runs).
    double AdLoadFailRate = 0.0;
    unsigned AdRandomSeed = 1;
    // House advert timings, seconds of real time.
    float AdInitSeconds = 0.2f;
    float AdLoadSeconds = 0.5f;
    float InterstitialCountdownSeconds = 3.0f;
    float RewardedSeconds = 5.0f;
    // After its countdown an advert nobody closes leaves by itself, so
    // unattended runs (autoplay, tests) go on.
    float AdAutoCloseSeconds = 2.0f;
    float AppOpenShowSeconds = 2.0f;

    // Whether the player is under advert consent rules: "auto" (from the
    // desktop's region: the EEA, the United Kingdom, Switzerland), "yes", "no".
    std::string ConsentRegion = "auto";
    // A locale such as "de_DE.UTF-8" names a region under consent rules.
    static bool IsConsentRegionLocale(const std::string& locale);
    // The setting resolved against the desktop's locale (LC_ALL, LC_MESSAGES, LANG).
    bool InConsentRegion() const;

    std::string SdkKey; // from the environment only
    std::string BannerAdUnitId = "house-banner";
    std::string InterstitialAdUnitId = "house-interstitial";
    std::string RewardedAdUnitId = "house-rewarded";
    std::string AppOpenAdUnitId = "house-app-open";
    std::vector<std::string> TestDeviceIds;

    // Empty: the data folder's "remote_config.json".
    std::filesystem::path RemoteConfigPath;
    // The analytics file is moved aside ("analytics.1.jsonl") past this size.
    std::uintmax_t AnalyticsMaxBytes = std::uintmax_t{1024} * 1024;

    // Where a user timer for the daily reminder may be written; empty: the
    // XDG config folder's systemd/user. "off" writes none.
    std::string SystemdUserDir;

    static ServiceSettings& Current();
    // Reads "services.json" of the data folder over the defaults and the SDK
    // key from the environment; a missing file is normal, a bad one is logged.
    static void LoadFromDataFolder();
    // Back to the defaults (tests).
    static void Reset();
};

} // namespace DrennGames::FrameWork
