/*
 * Turns each report into one JSON object and hands it as text to a sink, by default a JSON-lines
 * file in the state folder. TrackEvent and TrackAdRevenue build the line and Write decides whether
 * it goes out; the season event adds a stored mark so that it is not sent twice. The started mark
 * and the sink each remember the engine generation they belong to, so both lapse by themselves
 * when a new run begins.
 */
#include "Services/AttributionService.h"

#include <nlohmann/json.hpp>

#include "Core/DrennDefines.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Services/JsonLinesAnalyticsSink.h"
#include "Services/ServiceLog.h"
#include "Services/ServiceSettings.h"

namespace DrennGames::FrameWork {

namespace {
// Start() in generation 3 leaves 3 here; once the engine is at 4, IsStarted() is false until
// Start() is called again.
int g_startedGeneration = -1;
std::unique_ptr<IAnalyticsSink> g_sink;
int g_sinkGeneration = -1; // a sink belongs to one run (a new test, a new data folder)

void Write(const nlohmann::ordered_json& line)
{
    if (!AttributionService::IsStarted()) return;
    // A sink from SetSink is kept for its own generation; after that the file sink replaces it.
    if (!g_sink || g_sinkGeneration != Platform::Engine::Generation()) {
        g_sinkGeneration = Platform::Engine::Generation();
        g_sink = std::make_unique<JsonLinesAnalyticsSink>(Platform::StateFolder() / AttributionService::FileName,
                                                          ServiceSettings::Current().AnalyticsMaxBytes);
    }
    g_sink->Write(line.dump());
}
} // namespace

void AttributionService::Start()
{
    if (IsStarted()) return;
    g_startedGeneration = Platform::Engine::Generation();
    ServiceLog::Info("attribution", "started");
}

bool AttributionService::IsStarted() { return g_startedGeneration == Platform::Engine::Generation(); }

void AttributionService::SetSink(std::unique_ptr<IAnalyticsSink> sink)
{
    g_sink = std::move(sink);
    g_sinkGeneration = Platform::Engine::Generation();
}

void AttributionService::TrackEvent(const std::string& name)
{
    nlohmann::ordered_json line;
    line["attribution"] = name;
    Write(line);
}

void AttributionService::TrackAdRevenue(const AdRevenueRecord& record)
{
    nlohmann::ordered_json line;
    line["attribution"] = "ad_revenue";
    line["params"] = {{"platform", record.Platform}, {"currency", record.Currency},   {"revenue", record.Revenue},
                      {"ad_unit", record.AdUnitId},  {"network", record.NetworkName}, {"ad_type", record.AdType}};
    Write(line);
}

void AttributionService::SendSeasonClearedOnce()
{
    // Not started: nothing is sent, so nothing is marked as sent either.
    if (!Platform::Engine::HasCurrent() || !IsStarted()) return;
    Platform::PreferenceStore& store = Platform::Engine::Current().Preferences();
    if (store.GetInt(Defines::DrennDefines::PPKEY_SEASON_EVENT_SEND, 0) == 1) return;
    // Sent before it is marked, so a stop between the two repeats the event rather than losing it.
    TrackEvent("journey_48_clear");
    store.SetInt(Defines::DrennDefines::PPKEY_SEASON_EVENT_SEND, 1);
    ServiceLog::Info("attribution", "season cleared: \"journey_48_clear\" sent");
}

} // namespace DrennGames::FrameWork
