#pragma once
// AttributionService: the install-attribution reports (the season-cleared
// event, the interstitial-count events and every paid impression). Local
// form: one JSON line per report in the data folder's "attribution.jsonl"
// (the same stamped, rotated lines as analytics). Started once per run by
// PluginInitializer; reports before that are dropped.
#include <memory>
#include <string>

#include "Services/IAnalyticsSink.h"

namespace DrennGames::FrameWork {

struct AdRevenueRecord {
    std::string Platform;
    std::string Currency = "USD";
    double Revenue = 0.0;
    std::string AdUnitId;
    std::string NetworkName;
    std::string AdType;
};

class AttributionService {
public:
    static constexpr const char* FileName = "attribution.jsonl";
    // Data sharing is not limited: nothing here leaves the machine.
    static void Start();
    static bool IsStarted();
    static void TrackEvent(const std::string& name);
    static void TrackAdRevenue(const AdRevenueRecord& record);
    // "journey_48_clear" on the first season cleared of this installation
    // (remembered under "SeasonClear_Event_Send"); later seasons send nothing.
    static void SendSeasonClearedOnce();
    // Tests read the reports from their own sink.
    static void SetSink(std::unique_ptr<IAnalyticsSink> sink);
};

} // namespace DrennGames::FrameWork
