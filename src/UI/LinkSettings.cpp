/*
 * Reads the link addresses from a JSON asset, keeps them for the engine run, picks one by language
 * and hands an address to the platform if its form is accepted. A failed load still returns an
 * object with empty fields, so callers need no error path: an empty address fails IsOpenable and
 * Open returns false.
 */
#include "UI/LinkSettings.h"

#include <nlohmann/json.hpp>

#include <cstring>

#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Resources.h"

namespace DrennGames::UI {

LinkSettings LinkSettings::Load(Platform::IResourceStore& resources)
{
    LinkSettings links;
    const auto text = resources.LoadText(AssetName);
    if (!text) {
        Platform::Log::Warning(std::string("links: \"") + AssetName + "\" is missing; no page or mail can be opened");
        return links;
    }
    // With exceptions turned off, broken text gives a discarded value. That is not an object, so
    // it ends in the same warning as a valid array or number.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        Platform::Log::Warning(std::string("links: \"") + AssetName + "\" is not a JSON object");
        return links;
    }
    // A member of another type, such as a number or null, is skipped like an absent one, since get
    // would throw on it.
    auto read = [&doc](const char* name, std::string& into) {
        const auto it = doc.find(name);
        if (it != doc.end() && it->is_string()) into = it->get<std::string>();
    };
    read("ContactMailAddress", links.ContactMailAddress);
    read("PrivacyPolicyUrlKR", links.PrivacyPolicyUrlKR);
    read("PrivacyPolicyUrlEN", links.PrivacyPolicyUrlEN);
    read("PrivacyPolicyUrlJP", links.PrivacyPolicyUrlJP);
    read("TermsUrlKR", links.TermsUrlKR);
    read("TermsUrlEN", links.TermsUrlEN);
    read("TermsUrlJP", links.TermsUrlJP);
    read("ReviewURL", links.ReviewURL);
    return links;
}

const LinkSettings& LinkSettings::Current()
{
    static int generation = -1;
    static LinkSettings links;
    // The generation is recorded only when an engine exists to load from; otherwise the old
    // contents are returned and the next call tries again. A reload assigns to the same object, so
    // references handed out earlier see the new values.
    if (generation != Platform::Engine::Generation() && Platform::Engine::HasCurrent()) {
        generation = Platform::Engine::Generation();
        links = Load(Platform::Engine::Current().Resources());
    }
    return links;
}

const std::string& LinkSettings::PrivacyPolicyUrl(int languageCode) const
{
    return languageCode == 0 ? PrivacyPolicyUrlKR : languageCode == 1 ? PrivacyPolicyUrlJP : PrivacyPolicyUrlEN;
}

const std::string& LinkSettings::TermsUrl(int languageCode) const
{
    return languageCode == 0 ? TermsUrlKR : languageCode == 1 ? TermsUrlJP : TermsUrlEN;
}

bool LinkSettings::IsOpenable(const std::string& url)
{
    // Unsigned matters: as negative signed values, UTF-8 bytes would count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    auto starts = [&url](const char* scheme) { return url.rfind(scheme, 0) == 0 && url.size() > std::strlen(scheme); };
    return starts("https://") || starts("http://") || starts("mailto:");
}

bool LinkSettings::Open(Platform::Application& app, const std::string& url)
{
    if (!IsOpenable(url)) {
        Platform::Log::Warning("links: not opened, not an http(s) or mailto address: \"" + url + "\"");
        return false;
    }
    app.OpenURL(url);
    return true;
}

} // namespace DrennGames::UI
