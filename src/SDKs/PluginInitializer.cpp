/*
 * Starts attribution and then analytics at most once per engine run, by remembering the generation
 * in which it did so.
 */
#include "SDKs/PluginInitializer.h"

#include "Frameworks/Managers/AnalyticsManager.h"
#include "Platform/Engine.h"
#include "SDKs/AttributionService.h"

namespace DrennGames::FrameWork {

namespace {
int g_initGeneration = -1; // the run (Engine) in which the services were started
}

bool PluginInitializer::IsInit() { return g_initGeneration == Platform::Engine::Generation(); }

void PluginInitializer::Initialize()
{
    if (IsInit()) return;
    // Recorded before either start, so a call made during them returns at once.
    g_initGeneration = Platform::Engine::Generation();
    AttributionService::Start();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Init();
}

} // namespace DrennGames::FrameWork
