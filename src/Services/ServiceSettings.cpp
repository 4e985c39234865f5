/*
 * Holds the one shared settings object and fills it from the environment and "services.json".
 * LoadFromDataFolder writes over whatever Current holds, key by key, so a key that is absent or of
 * the wrong type keeps its earlier value. InConsentRegion reads the result later and turns the
 * consent setting into yes or no, looking at the locale variables when the setting gives no direct
 * answer.
 */
#include "Services/ServiceSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "Platform/DataFolder.h"
#include "Platform/Log.h"
#include "Platform/TextFile.h"

namespace DrennGames::FrameWork {

ServiceSettings& ServiceSettings::Current()
{
    static ServiceSettings settings;
    return settings;
}

void ServiceSettings::Reset() { Current() = ServiceSettings{}; }

namespace {
template <class T>
void Take(const nlohmann::json& j, const char* key, T& into)
{
    const auto it = j.find(key);
    if (it == j.end()) return;
    try {
        // get builds the whole value before it is assigned, so a list with one bad element leaves
        // the old list untouched.
        into = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Platform::Log::Warning(std::string("services.json: \"") + key + "\" has the wrong type; the default stays");
    }
}
} // namespace

bool ServiceSettings::IsConsentRegionLocale(const std::string& locale)
{
    // "ll_CC" with an optional ".codeset" and "@modifier".
    const size_t underscore = locale.find('_');
    // Two characters must follow the underscore: "de_DE" has it at 2 and a size of 5, which just
    // passes. "C" and "POSIX" have none and count as outside.
    if (underscore == std::string::npos || locale.size() < underscore + 3) return false;
    const std::string region = locale.substr(underscore + 1, 2);
    static const char* const regions[] = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE",
                                          "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT",
                                          "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};
    for (const char* r : regions)
        if (region == r) return true;
    return false;
}

bool ServiceSettings::InConsentRegion() const
{
    if (ConsentRegion == "yes") return true;
    if (ConsentRegion == "no") return false;
    // The first variable that is set and not empty decides alone: LC_ALL=C answers false even when
    // LANG is "de_DE.UTF-8".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return IsConsentRegionLocale(value);
    return false;
}

void ServiceSettings::LoadFromDataFolder()
{
    ServiceSettings& s = Current();
    // Read before the file is looked for, because a missing or bad file returns early and the key
    // must be taken all the same.
    if (const char* key = std::getenv("PLORRIX_AD_SDK_KEY")) s.SdkKey = key;
    const auto file = Platform::DataFolder() / "services.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string error;
    const auto text = Platform::ReadTextFile(file, 1u << 20, error);
    if (!text) {
        Platform::Log::Warning(error + "; the service settings stay at their defaults");
        return;
    }
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Platform::Log::Warning("services.json is not a JSON object; the service settings stay at their defaults");
        return;
    }
    Take(j, "ad_provider", s.AdProvider);
    Take(j, "ad_load_fail_rate", s.AdLoadFailRate);
    Take(j, "banner_ad_unit", s.BannerAdUnitId);
    Take(j, "interstitial_ad_unit", s.InterstitialAdUnitId);
    Take(j, "rewarded_ad_unit", s.RewardedAdUnitId);
    Take(j, "app_open_ad_unit", s.AppOpenAdUnitId);
    Take(j, "test_device_ids", s.TestDeviceIds);
    // Read as text first, so that an absent or empty entry leaves RemoteConfigPath as it was.
    std::string remote;
    Take(j, "remote_config_path", remote);
    if (!remote.empty()) s.RemoteConfigPath = remote;
    Take(j, "systemd_user_dir", s.SystemdUserDir);
    Take(j, "consent_region", s.ConsentRegion);
    // The last test catches NaN, which passes both range checks. A rate out of range becomes 0 and
    // is not clamped: 1.5 gives 0, not 1.
    if (s.AdLoadFailRate < 0 || s.AdLoadFailRate > 1 || s.AdLoadFailRate != s.AdLoadFailRate) s.AdLoadFailRate = 0;
}

} // namespace DrennGames::FrameWork
