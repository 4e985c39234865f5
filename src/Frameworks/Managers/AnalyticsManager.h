#pragma once
// AnalyticsManager (DynamicSingleton): the game's progress reports and the
// one remote-configuration value, "aos_version". Local stand-in for the
// analytics and remote-configuration services: events become JSON lines
// {"event": name, "params": {...}} in a sink (by default "analytics.jsonl"
// in the data folder); the remote values are those in RemoteConfigValues,
// "fetched" FetchSeconds after Init and then activated. Every report made
// before Init is dropped, as with the real service. When "aos_version" is a
// non-empty integer and the game manager exists, CheckAppVersion is called.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Frameworks/Managers/IAnalyticsSink.h"
#include "Frameworks/Singleton/DynamicSingleton.h"

namespace DrennGames::FrameWork {

class AnalyticsManager : public DynamicSingleton<AnalyticsManager> {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    float FetchSeconds = 0.1f;
    std::map<std::string, std::string> RemoteConfigValues;

    void Init();
    bool IsInit() const { return isInit; }
    bool IsRemoteConfigActivated() const { return isRemoteConfigActivated; }
    void SetSink(std::unique_ptr<IAnalyticsSink> sink);

    void SendEventOnPlayLevel(int season, int level);
    void SendEventOnClearedLevel(int season, int level, int blockPlacedCount);
    void SendEventOnFailedLevel(int season, int level, int blockPlacedCount);
    void SendEventOnClassicModePlay(int score);
    void SendEventAdRevenuePaid(const std::string& adPlatform, const std::string& adSource,
                                const std::string& adUnitName, const std::string& adFormat, double value,
                                const std::string& currency);
    // An event for the attribution service (a line {"attribution": name});
    // false when it was dropped because the services are not started yet.
    bool SendAttributionEvent(const std::string& name);
    // One event with text parameters.
    void LogEvent(const std::string& name, const Parameters& parameters);

private:
    Platform::Routine RemoteConfigAsync();
    void Write(const std::string& line);

    bool isInit = false;
    bool isRemoteConfigActivated = false;
    std::unique_ptr<IAnalyticsSink> sink;
};

} // namespace DrennGames::FrameWork
