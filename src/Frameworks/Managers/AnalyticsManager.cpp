/*
 * Turns game progress into single-line JSON records and hands them to a sink, and delivers one
 * remote version number to the game manager. The stage and score reports build their text values
 * and go through LogEvent, while advert revenue and attribution build their own objects; all of
 * them end in Write. Init must come first, since each report is dropped until it has set isInit.
 * Init also starts the delayed routine that reads the version.
 */
#include "Frameworks/Managers/AnalyticsManager.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "Frameworks/DrennDefines.h"
#include "Frameworks/Managers/GameManager.h"
#include "Frameworks/Managers/JsonLinesAnalyticsSink.h"

namespace DrennGames::FrameWork {

using Defines::DrennDefines;

namespace {
// Pads with zeros to at least the given width and never cuts: Pad(7, 3) gives "007", Pad(1234, 3)
// gives "1234".
std::string Pad(int value, int width)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    return buffer;
}
std::string StageKey(int season, int level) { return Pad(season, 3) + "_" + Pad(level, 4); }
} // namespace

void AnalyticsManager::Init()
{
    if (isInit) return;
    // The local service has no platform dependencies to check: it is usable at once.
    isInit = true;
    // The flag is already set here, so reports are accepted during the fetch delay and a second
    // Init cannot start another routine.
    StartCoroutine(RemoteConfigAsync());
}

void AnalyticsManager::SetSink(std::unique_ptr<IAnalyticsSink> newSink) { sink = std::move(newSink); }

Platform::Routine AnalyticsManager::RemoteConfigAsync()
{
    co_await Platform::WaitForSecondsRealtime(FetchSeconds);
    isRemoteConfigActivated = true;
    // The values are looked up only after the delay, so entries put into RemoteConfigValues before
    // then still count. A missing or empty version ends the routine, yet the configuration stays
    // marked as activated.
    const auto it = RemoteConfigValues.find(DrennDefines::VERSION_CONFIG);
    if (it == RemoteConfigValues.end() || it->second.empty()) co_return;
    const std::string& text = it->second;
    int version = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    // The whole text must be one number that fits an int: "12" passes, "12a" stops before the end,
    // and an oversized number sets ec.
    if (ec != std::errc{} || end != text.data() + text.size()) co_return;
    if (GameManager::IsExist()) GameManager::Instance()->CheckAppVersion(version);
}

void AnalyticsManager::SendEventOnPlayLevel(int season, int level)
{
    LogEvent("play_stage", {{"play_level", "play_" + StageKey(season, level)}});
}

void AnalyticsManager::SendEventOnClearedLevel(int season, int level, int blockPlacedCount)
{
    // Season 1, level 12 with 7 blocks placed gives "clear_001_0012" and "cplace_007_001_0012".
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
                                              const std::string& adUnitName, const std::string& adFormat,
                                              double value, const std::string& currency)
{
    if (!isInit) return;
    // Built here rather than through LogEvent because Parameters holds only strings, and value has
    // to stay a JSON number.
    nlohmann::ordered_json line;
    line["event"] = "ad_impression";
    line["params"] = {{"ad_platform", adPlatform}, {"ad_source", adSource}, {"ad_unit_name", adUnitName},
                      {"ad_format", adFormat},     {"value", value},         {"currency", currency}};
    Write(line.dump());
}

void AnalyticsManager::LogEvent(const std::string& name, const Parameters& parameters)
{
    if (!isInit) return;
    nlohmann::ordered_json line;
    line["event"] = name;
    // Starting from an object makes an event without parameters write {} instead of null. A
    // repeated key keeps its last value.
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) line["params"][key] = value;
    Write(line.dump());
}

bool AnalyticsManager::SendAttributionEvent(const std::string& name)
{
    if (!isInit) return false;
    nlohmann::ordered_json line;
    line["attribution"] = name;
    Write(line.dump());
    return true;
}

void AnalyticsManager::Write(const std::string& line)
{
    // The default file sink is made only when a line is written and none was set, so a sink passed
    // to SetSink beforehand is used instead.
    if (!sink) sink = std::make_unique<JsonLinesAnalyticsSink>(JsonLinesAnalyticsSink::DefaultPath());
    sink->Write(line);
}

} // namespace DrennGames::FrameWork
