/*
 * Brings an engine to the common starting state of a run: crash reporting first, then random seed,
 * resources, frame rate, data path and language. Reports of an earlier run are handled before this
 * run's reporter is installed.
 */
#include "GameRun.h"

#include <memory>

#include "common/ProgramVersion.h"

#include "Localization/LocalizationManager.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Sdl/SdlResourceStore.h"
#include "Sdl/SdlSystem.h"
#include "Services/CrashReporter.h"

namespace PlorrixGame {

void SetUpEngine(Platform::Engine& engine, const RunOptions& options)
{
    // Crash reports go to the state folder; a report of the last run is told
    // now, also one an older version left in the data folder.
    DrennGames::FrameWork::CrashReporter::ReportPrevious(Platform::StateFolder());
    // When both names lead to the same folder, it is looked through only once.
    if (Platform::StateFolder() != Platform::DataFolder())
        DrennGames::FrameWork::CrashReporter::ReportPrevious(Platform::DataFolder());
    engine.App().Version = PlorrixVersion::Code;
    DrennGames::FrameWork::CrashReporter::Install(Platform::StateFolder(), PlorrixVersion::Text);
    // The effects generator starts from a number other than the run's seed itself; seed 0, for
    // example, becomes 0x5EED.
    engine.EffectsRandom().SetSeed(options.seed ^ 0x5EEDull);
    engine.SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(options.assetsDir));
    engine.App().TargetFrameRate = 120;
    engine.App().PersistentDataPath = Platform::DataFolder().string();
    engine.App().SystemLanguage = Platform::Sdl::SdlSystem::PreferredLanguage();
    // An empty option leaves the override untouched. "ko" selects 0, "ja" selects 1 and any other
    // text selects 2 without an error.
    if (!options.lang.empty())
        DrennGames::FrameWork::LocalizationManager::OverrideLanguage() = options.lang == "ko"   ? 0
                                                                         : options.lang == "ja" ? 1
                                                                                                : 2;
}

} // namespace PlorrixGame
