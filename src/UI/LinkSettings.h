#pragma once
// LinkSettings: the addresses the panels open (support mail, the policy and
// terms pages per language, the store review page), read from the game data
// file "config/links.json" so they change without a build and no network is
// needed to play. A missing file or member leaves that address empty, and
// an empty address is never opened (Open logs it).
#include <string>

namespace Platform {
class Application;
class IResourceStore;
} // namespace Platform

namespace DrennGames::UI {

struct LinkSettings {
    std::string ContactMailAddress;
    std::string PrivacyPolicyUrlKR, PrivacyPolicyUrlEN, PrivacyPolicyUrlJP;
    std::string TermsUrlKR, TermsUrlEN, TermsUrlJP;
    std::string ReviewURL;

    static constexpr const char* AssetName = "config/links.json";
    static LinkSettings Load(Platform::IResourceStore& resources);
    // The settings of the running engine's game data, read once per run.
    static const LinkSettings& Current();

    // By language code 0 Korean, 1 Japanese, anything else English.
    const std::string& PrivacyPolicyUrl(int languageCode) const;
    const std::string& TermsUrl(int languageCode) const;

    // Only http(s) and mailto addresses without spaces or control
    // characters; anything else is logged and not opened.
    static bool IsOpenable(const std::string& url);
    static bool Open(Platform::Application& app, const std::string& url);
};

} // namespace DrennGames::UI
