/*
 * Turns game events into JSON lines and applies one fetched set of remote values. The stage and
 * score reports go through LogEvent, while ad revenue builds its own line; both end in Write,
 * which hands the line to the sink. Init has to come first, because events are dropped until
 * isInit is set. It also starts RemoteConfigAsync, which waits, fetches, stores the values a frame
 * later and passes a valid version number on to the game manager.
 */
#include "Managers/AnalyticsManager.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "Core/DrennDefines.h"
#include "Managers/GameManager.h"
#include "Platform/DataFolder.h"
#include "Platform/TextFile.h"
#include "Services/JsonLinesAnalyticsSink.h"
#include "Services/ServiceLog.h"
#include "Services/ServiceSettings.h"

namespace DrennGames::FrameWork {

using Defines::DrennDefines;

namespace {
// The width is a minimum: Pad(7, 3) gives "007", while Pad(12345, 4) keeps all five digits.
std::string Pad(int value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}
// Season 2, level 15 gives "002_0015"; the zeros make keys sort in number order as long as the
// numbers fit their widths.
std::string StageKey(int season, int level) { return Pad(season, 3) + "_" + Pad(level, 4); }
} // namespace

void AnalyticsManager::Init()
{
    // A repeated call must not start a second fetch.
    if (isInit) return;
    // The local service has no platform dependencies to check: it is usable at
    // once, and crash reports are written by the game's own CrashReporter.
    isInit = true;
    ServiceLog::Info("analytics", "started");
    StartCoroutine(RemoteConfigAsync());
}

// Takes ownership and replaces the previous sink. After a null sink, the next Write creates the
// default one again.
void AnalyticsManager::SetSink(std::unique_ptr<IAnalyticsSink> newSink) { sink = std::move(newSink); }

std::filesystem::path AnalyticsManager::RemoteConfigPath()
{
    const auto& configured = ServiceSettings::Current().RemoteConfigPath;
    return configured.empty() ? Platform::DataFolder() / RemoteConfigFileName : configured;
}

std::optional<std::map<std::string, std::string>> AnalyticsManager::FetchRemoteConfig(const std::filesystem::path& file,
                                                                                      std::string* why)
{
    // Read with a size limit and without blocking: the path may name a FIFO or a device.
    std::string error;
    const auto text = Platform::ReadTextFile(file, RemoteConfigMaxBytes, error);
    if (!text) {
        // The error_code form of exists does not throw; it only serves to tell a missing file from
        // one that could not be read.
        std::error_code ec;
        *why = std::filesystem::exists(file, ec) ? error : "no file \"" + file.string() + "\"";
        return std::nullopt;
    }
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // Unparsable text gives a discarded value, which is not an object either, so this one test
    // covers both cases.
    if (!j.is_object()) {
        *why = "\"" + file.string() + "\" is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : j.items()) {
        // Whole numbers are stored as text, so 106 and "106" both become "106". Fractions,
        // booleans, nulls and nested values are left out without failing the fetch.
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number_integer())
            values[key] = std::to_string(value.get<long long>());
    }
    return values;
}

std::optional<int> AnalyticsManager::ParseVersionValue(const std::string& text)
{
    int version = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    // from_chars skips no spaces, takes no plus sign and stops at the first character that does
    // not fit. Comparing end with the end of the text therefore rejects "106a", and ec rejects a
    // number too large for int. A leading minus is accepted.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return version;
}

Platform::Routine AnalyticsManager::RemoteConfigAsync()
{
    // Fetch, always from the source (no cache), then activate.
    co_await Platform::WaitForSecondsRealtime(FetchSeconds);
    std::string why;
    const auto fetched = FetchRemoteConfig(RemoteConfigPath(), &why);
    if (!fetched) {
        ServiceLog::Info("remote-config", "fetch failed, nothing changes: " + why);
        co_return;
    }
    co_await Platform::NextFrame();
    // The whole map is replaced, so a key absent from the fetched file does not linger from
    // before.
    RemoteConfigValues = *fetched;
    isRemoteConfigActivated = true;
    ServiceLog::Info("remote-config", "activated " + std::to_string(fetched->size()) + " values");
    const auto it = RemoteConfigValues.find(DrennDefines::VERSION_CONFIG);
    // A missing or empty version is a normal case and ends here without a log line, unlike a
    // malformed one.
    if (it == RemoteConfigValues.end() || it->second.empty()) co_return;
    const auto version = ParseVersionValue(it->second);
    if (!version) {
        ServiceLog::Info("remote-config", "\"aos_version\" is not a whole number; ignored");
        co_return;
    }
    ServiceLog::Info("remote-config", "\"aos_version\" = " + std::to_string(*version));
    if (GameManager::IsExist()) GameManager::Instance()->CheckAppVersion(*version);
}

void AnalyticsManager::SendEventOnPlayLevel(int season, int level)
{
    LogEvent("play_stage", {{"play_level", "play_" + StageKey(season, level)}});
}

void AnalyticsManager::SendEventOnClearedLevel(int season, int level, int blockPlacedCount)
{
    // Season 1, level 23 with 7 blocks gives "clear_001_0023" and "cplace_007_001_0023".
    LogEvent("clear_stage", {{"clear_level", "clear_" + StageKey(season, level)},
                             {"cplace", "cplace_" + Pad(blockPlacedCount, 3) + "_" + StageKey(season, level)}});
}

void AnalyticsManager::SendEventOnFailedLevel(int season, int level, int blockPlacedCount)
{
    LogEvent("fail_stage", {{"fail_level", "fail_" + StageKey(season, level)},
                            {"fplace", "fplace_" + Pad(blockPlacedCount, 3) + "_" + StageKey(season, level)}});
}

void AnalyticsManager::SendEventOnClassicModePlay(int score)
{
    LogEvent("classic_score", {{"score", "score_" + std::to_string(score)}});
}

void AnalyticsManager::SendEventAdRevenuePaid(const std::string& adPlatform, const std::string& adSource,
                                              const std::string& adUnitName, const std::string& adFormat, double value,
                                              const std::string& currency)
{
    if (!isInit) {
        DropBeforeInit("ad_impression");
        return;
    }
    // The ordered type keeps insertion order, so "event" comes before "params" in the line.
    nlohmann::ordered_json line;
    line["event"] = "ad_impression";
    // Built here rather than through LogEvent because value has to stay a JSON number, and
    // LogEvent takes text parameters only.
    line["params"] = {{"ad_platform", adPlatform}, {"ad_source", adSource}, {"ad_unit_name", adUnitName},
                      {"ad_format", adFormat},     {"value", value},        {"currency", currency}};
    Write(line.dump());
}

void AnalyticsManager::LogEvent(const std::string& name, const Parameters& parameters)
{
    if (!isInit) {
        DropBeforeInit(name);
        return;
    }
    nlohmann::ordered_json line;
    line["event"] = name;
    // Set to an object first, so an event without parameters is written with {} instead of lacking
    // "params".
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) line["params"][key] = value;
    Write(line.dump());
}

void AnalyticsManager::DropBeforeInit(const std::string& name)
{
    // One flag serves all event names: only the first dropped event is logged, whichever it is.
    if (toldDrop) return;
    toldDrop = true;
    ServiceLog::Info("analytics", "\"" + name + "\" dropped: the service is not started (later drops are not told)");
}

void AnalyticsManager::Write(const std::string& line)
{
    // The default sink is created on the first line written, so a sink set before that takes its
    // place and the default is not built.
    if (!sink)
        sink = std::make_unique<JsonLinesAnalyticsSink>(JsonLinesAnalyticsSink::DefaultPath(),
                                                        ServiceSettings::Current().AnalyticsMaxBytes);
    sink->Write(line);
}

} // namespace DrennGames::FrameWork
