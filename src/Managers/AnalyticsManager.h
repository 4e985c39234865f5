#pragma once
// AnalyticsManager (DynamicSingleton): the game's progress reports and the
// one remote-configuration value, "aos_version". Local stand-in for the
// analytics and remote-configuration services: events become JSON lines
// {"event": name, "params": {...}} in a sink (by default "analytics.jsonl"
// in the data folder, stamped and rotated). The remote values are fetched
// FetchSeconds after Init from a JSON file (the settings' path, else the data
// folder's "remote_config.json"), activated a frame later and kept in
// RemoteConfigValues; a missing or broken file changes nothing (one log
// line). Every report made before Init is dropped, as with the real
// service. When "aos_version" is a non-empty integer and the game manager
// exists, CheckAppVersion is called; any other value is ignored.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Singleton/DynamicSingleton.h"
#include "Services/IAnalyticsSink.h"

namespace DrennGames::FrameWork {

class AnalyticsManager : public DynamicSingleton<AnalyticsManager> {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* RemoteConfigFileName = "remote_config.json";
    static constexpr size_t RemoteConfigMaxBytes = size_t{1} << 20; // far above a few keys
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
    // One event with text parameters.
    void LogEvent(const std::string& name, const Parameters& parameters);

    static std::filesystem::path RemoteConfigPath();
    // The file's text and whole-number values, or nothing (why says what was wrong).
    static std::optional<std::map<std::string, std::string>> FetchRemoteConfig(const std::filesystem::path& file,
                                                                               std::string* why);
    // "106" -> 106; anything but a plain whole number -> nothing.
    static std::optional<int> ParseVersionValue(const std::string& text);

private:
    Platform::Routine RemoteConfigAsync();
    void DropBeforeInit(const std::string& name);
    void Write(const std::string& line);

    bool isInit = false;
    bool isRemoteConfigActivated = false;
    bool toldDrop = false;
    std::unique_ptr<IAnalyticsSink> sink;
};

} // namespace DrennGames::FrameWork
