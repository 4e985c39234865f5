#pragma once
// PluginInitializer: starts the attribution service once per run, when the
// advertising service has finished its own start (the analytics start then
// too, through the advertising service's onSetUpFinished).
namespace DrennGames::FrameWork {

class PluginInitializer {
public:
    static void Initialize();
    static bool IsInit();
};

} // namespace DrennGames::FrameWork
