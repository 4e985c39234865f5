#include "Services/PluginInitializer.h"

#include "Platform/Engine.h"
#include "Services/AttributionService.h"

namespace DrennGames::FrameWork {

namespace {
int g_initGeneration = -1; // the run (Engine) in which the services were started
}

bool PluginInitializer::IsInit() { return g_initGeneration == Platform::Engine::Generation(); }

void PluginInitializer::Initialize()
{
    if (IsInit()) return;
    g_initGeneration = Platform::Engine::Generation();
    AttributionService::Start();
}

} // namespace DrennGames::FrameWork
