#pragma once
// PluginInitializer: starts the attribution and analytics services once per
// run, when the advertising service has finished its own start.
namespace DrennGames::FrameWork {

class PluginInitializer {
public:
    static void Initialize();
    static bool IsInit();
};

} // namespace DrennGames::FrameWork
