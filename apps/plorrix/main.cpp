// The game in a desktop window, or offscreen frames written as a PNG for review.
//   plorrix                       the game: start-up, then the classic tutorial
//                                 (first launch) or the main menu
//   plorrix --screenshot out.png  the same scenes rendered offscreen, no display
//   plorrix --show-reminder       the daily reminder if it is due (the user
//                                 timer's job); never opens a window
#include <CLI/CLI.hpp>

#include "common/DataLocation.h"
#include "common/PlorrixCli.h"
#include "common/ProgramVersion.h"

#include "GameRun.h"
#include "ReminderCommands.h"
#include "ReplayWatch.h"
#include "ScreenshotCommand.h"
#include "WindowCommand.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Core/Extensions.h"
#include "Platform/ClockOverride.h"
#include "Platform/DataFolder.h"
#include "Rules/RoundSeed.h"
#include "Sdl/RendererProbe.h"
#include "Services/ServiceSettings.h"
#include "Services/SystemdUserTimer.h"
#include "UI/GamePlayUIPreview.h"

namespace {

// Both numbers must be read and lie in 1 to 8192: 720x1280 passes, while 720 alone yields one
// number and 0x600 a zero width, so both fail. w and h may have been written even when the result
// is false.
bool ParseSize(const std::string& text, int& w, int& h)
{
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

} // namespace

// Reads the command line, settles the process-wide state (clock, data folder, services, seeds) and
// hands a finished RunOptions to one command, whose exit code it returns. Later steps rely on
// earlier ones, so moving one can change which folder or seed the next one sees.
static int Run(int argc, char** argv)
{
    PlorrixGame::RunOptions run;
    // Taken before the options are parsed, so that the seconds in the frame log count that work
    // too.
    run.started = std::chrono::steady_clock::now();
    // The window's renderer question, asked of this program in a child process.
    if (const auto probed = Platform::Sdl::RendererProbe::RunIfAsked()) return *probed;
    // The options below are bound to fields of run and to locals, which get their values only when
    // Parse runs. Those variables must therefore live until then, and their values mean nothing
    // but defaults before it.
    CLI::App app{"Plorrix: a block-placement puzzle game", "plorrix"};
    std::string size = "720x1280";
    std::string now;
    app.add_option("--data-dir", run.dataDir,
                   "Folder of the save data (default: $PLORRIX_DATA_DIR, else the XDG data folder)");
    app.add_option("--assets-dir", run.assetsDir,
                   "Game data folder (sprites/, sounds/, text assets); default $PLORRIX_ASSETS_DIR, else "
                   "share/plorrix beside the program's bin/ folder")
        ->check(CLI::ExistingDirectory);
    // Kept because other options refer to it: needs(shot) refuses them without --screenshot, and
    // excludes(shot) refuses them with it.
    auto* shot =
        app.add_option("--screenshot", run.screenshot, "Render offscreen (no display needed) and write this PNG");
    app.add_option("--keys", run.pressKeys,
                   "Screenshots: keys pressed in the scene before it is taken, by name, a third of a second apart "
                   "(e.g. --keys Down Tab Return; Shift+Tab)")
        ->needs(shot);
    app.add_option("--frames", run.frames, "Frames (1/60 s each) to run in the scene before the screenshot")
        ->check(PlorrixCli::Between(1, 100000))
        ->needs(shot)
        ->capture_default_str();
    std::vector<std::string> scenes{
        "start",           "initialize",     "main",           "classic",        "daily",          "tutorial",
        "tutorial2",       "tutorial3",      "demo",           "interstitial",   "rewarded",       "banner",
        "journey",         "gallery",        "complete-view",  "celebration",    "mission-intro",  "journey-level",
        "journey-cleared", "journey-result", "journey-reward", "journey-failed", "journey-revive", "consent"};
    // The preview names come from GamePlayUIPreview itself, so a state added there is accepted
    // here without a second list. The loop must stay ahead of IsMember(scenes), which has to see
    // the full list.
    for (const std::string& state : DrennGames::UI::GamePlayUIPreview::States()) scenes.push_back(state);
    app.add_option("--scene", run.scene,
                   "Scene: start (the start-up as a player sees it), initialize, main, classic, daily (the daily "
                   "challenge), tutorial (tutorial2, "
                   "tutorial3: its later lessons), interstitial, rewarded, banner (the house adverts), consent (the "
                   "start-up with the advert consent form), demo "
                   "(a still board of every block and gear), a HUD and panel preview (hud, combo, revive, "
                   "result, ...), or a journey state (journey, gallery, complete-view, celebration, mission-intro, "
                   "journey-level, journey-cleared, journey-result, journey-reward, journey-failed, journey-revive). "
                   "Default: start "
                   "in the window, main for screenshots")
        ->check(CLI::IsMember(scenes));
    // Kept for its count, which tells an explicit --seed 0 from no --seed at all.
    auto* seedOption = app.add_option(
        "--seed", run.seed,
        "Seed of this run: round n is dealt from it and n (default: a fresh seed per round; 0 for screenshots)");
    app.add_option("--best-score", run.bestScore, "Best classic score of the screenshot's save data")
        ->needs(shot)
        ->check(PlorrixCli::Between(0, 100000000))
        ->capture_default_str();
    std::string adProvider;
    // Lies outside the accepted range of 0 to 1 and so marks the option as not given; 0 remains a
    // real choice.
    double adFailRate = -1;
    std::string remoteConfig;
    app.add_option("--ad-provider", adProvider, "Advert service: house (our own adverts) or none (every load fails)")
        ->check(CLI::IsMember({"house", "none"}));
    std::string consentRegion;
    app.add_option("--consent-region", consentRegion,
                   "Whether the advert consent rules apply: auto (from the desktop's region), yes, no")
        ->check(CLI::IsMember({"auto", "yes", "no"}));
    app.add_option("--ad-fail-rate", adFailRate, "Share of advert loads the house service fails on purpose (tests)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--remote-config", remoteConfig,
                   "Remote configuration file (default: remote_config.json in the data folder)");
    bool showReminder = false;
    app.add_flag(DrennGames::FrameWork::SystemdUserTimer::ShowReminderFlag, showReminder,
                 "Show the daily reminder if it is due, then exit (the user timer runs this; no window)")
        ->excludes(shot);
    bool removeReminder = false;
    app.add_flag(DrennGames::FrameWork::SystemdUserTimer::RemoveReminderFlag, removeReminder,
                 "Remove the daily reminder's systemd user timers of every data folder, then exit (before an "
                 "uninstall; the next start with reminders on writes it again)")
        ->excludes(shot);
    auto* fullscreenOption = app.add_flag("--fullscreen", run.fullscreenFlag,
                                          "This run in desktop full screen (F11 or Alt+Enter switch it)");
    // As the two flags exclude each other, at most one is true. RunWindow passes no preference to
    // the window when neither is.
    app.add_flag("--windowed", run.windowedFlag, "This run in a window, whatever the last run ended in")
        ->excludes(fullscreenOption);
    app.add_option("--frame-log", run.frameLog,
                   "In the window: one line per frame into this file (seconds since start, the frame's work in ms, "
                   "the scene shown)");
    app.add_flag("--autoplay", run.autoplay, "A built-in bot plays the classic rounds (demos, soak runs)");
    app.add_option("--now", now,
                   "Start the game's clock at this local date and time, YYYY-MM-DDTHH:MM:SS (seasons run on it; "
                   "default: the real clock)");
    // The range starts at 1 here and for --level, which leaves 0 free to mean not given;
    // ScreenshotStore then picks a value by scene.
    app.add_option("--season", run.journeySeason,
                   "Journey screenshots: the season being played (default 1, 2 for the gallery)")
        ->needs(shot)
        ->check(PlorrixCli::Between(1, 999));
    app.add_option("--level", run.journeyLevelNumber, "Journey screenshots: the level of that season (default 4)")
        ->needs(shot)
        ->check(PlorrixCli::Between(1, 9999));
    app.add_option("--lang", run.lang, "Language of this run (ko, ja, en); the stored choice stays as it is")
        ->check(CLI::IsMember({"ko", "ja", "en"}));
    std::string replayCode;
    auto* replayOption = app.add_option("--replay", run.replayArg,
                                        "Watch a replay: a replay file, last (the newest round of the data folder's "
                                        "replays/) or best (its best classic round); with --screenshot, its frame "
                                        "after --frames");
    app.add_option("--replay-code", replayCode, "Watch a round from a shared replay code (PX1-...)")
        ->excludes(replayOption);
    auto* sizeOption =
        app.add_option("--size", size, "Screenshot size in pixels, WIDTHxHEIGHT (with a window: its size)")
            ->capture_default_str();
    PlorrixCli::AddVersionFlag(app, "plorrix");
    // A code of 0 or more ends the program with it; a negative one means that the run goes on.
    if (const int code = PlorrixCli::Parse(app, argc, argv); code >= 0) return code;

    // Comes before the search for game data, so timers can be removed when that data is already
    // gone. The data folder override is not set yet, hence the folder is passed along.
    if (removeReminder) return PlorrixGame::RemoveReminderTimers(run.dataDir);
    // The folder found replaces the one typed, so that every later step reads the same assets.
    if (const auto data = PlorrixData::LocateForProgram(run.assetsDir); data.folder) {
        run.assetsDir = data.folder->string();
    } else {
        std::fprintf(stderr, "%s\n", PlorrixData::NotFoundMessage("plorrix", data).c_str());
        return PlorrixCli::Failed;
    }
    if (!now.empty()) {
        const auto at = Platform::ClockOverride::ParseLocal(now);
        if (!at) {
            std::fprintf(stderr, "plorrix: --now wants a local date and time YYYY-MM-DDTHH:MM:SS, not \"%s\"\n",
                         now.c_str());
            return PlorrixCli::Usage;
        }
        // The clock runs on from there, as the real one would.
        Platform::ClockOverride::Start(*at, true);
    }
    // Also parses the default text, so width and height are filled in on every run that gets past
    // here.
    if (!ParseSize(size, run.width, run.height)) {
        std::fprintf(stderr, "plorrix: --size wants WIDTHxHEIGHT, e.g. 1080x1920\n");
        return PlorrixCli::Usage;
    }
    // The default size parses like a typed one, so only the count shows whether the player asked.
    // RunWindow passes 0 by 0 to the window when not.
    run.sized = sizeOption->count() > 0;
    const bool offscreen = run.Offscreen();
    if (run.scene.empty()) run.scene = offscreen ? "main" : "start";
    // One draw gives 32 bits, so two make up the 64. The second is widened first, because shifting
    // a 32-bit value by 32 is undefined. Screenshots keep the seed that run started with.
    if (seedOption->count() == 0 && !offscreen)
        run.seed = std::random_device{}() | (uint64_t{std::random_device{}()} << 32);
    // Must come before the replay is loaded, since last and best are looked up in the data folder.
    if (!run.dataDir.empty()) Platform::SetDataFolderOverride(run.dataDir);
    // A replay to watch, read before anything else: it may name the data folder's replays.
    std::optional<DrennGames::Replay> watched;
    // With neither option given, watched stays empty, which the code below and both commands take
    // as an ordinary game.
    if (!run.replayArg.empty() || !replayCode.empty()) {
        std::string why;
        int code = PlorrixCli::Failed;
        // On failure Load supplies the text and may replace the exit code, which starts out as
        // Failed.
        watched = PlorrixReplay::Load(run.replayArg, replayCode, why, code);
        if (!watched) {
            std::fprintf(stderr, "plorrix: %s\n", why.c_str());
            return code;
        }
        // A journey attempt is watched only on the level it was played on, as it still is.
        if (watched->IsJourney() && !PlorrixReplay::Level(*watched, run.assetsDir, why)) {
            std::fprintf(stderr, "plorrix: %s\n", why.c_str());
            return PlorrixCli::Failed;
        }
    }
    // Made only after the replay is loaded, because it redirects the data folder and last or best
    // would then be sought in the new one. Being a local of Run, it is removed after RunScreenshot
    // has returned, on the error paths too.
    std::optional<PlorrixGame::ScratchDataFolder> scratch;
    if (offscreen && run.dataDir.empty()) scratch.emplace();

    {
        using DrennGames::FrameWork::ServiceSettings;
        // The file is read first and the command line laid over it, so only options that were
        // given replace its values. In a screenshot without --data-dir the folder read is the
        // scratch one, not the player's.
        ServiceSettings::LoadFromDataFolder();
        if (!adProvider.empty()) ServiceSettings::Current().AdProvider = adProvider;
        if (adFailRate >= 0) ServiceSettings::Current().AdLoadFailRate = adFailRate;
        if (!consentRegion.empty()) ServiceSettings::Current().ConsentRegion = consentRegion;
        // The consent form's picture: the start-up of a player in a consent region.
        if (offscreen && run.scene == "consent") ServiceSettings::Current().ConsentRegion = "yes";
        if (!remoteConfig.empty()) ServiceSettings::Current().RemoteConfigPath = remoteConfig;
        // A watched round is not the player's: no advert interrupts it.
        if (watched) ServiceSettings::Current().AdProvider = "none";
        // Folds both halves of the seed into 32 bits, so the upper half counts too: 0x100000005
        // gives 5 xor 1, which is 4. Seeds below 2^32 pass unchanged.
        ServiceSettings::Current().AdRandomSeed = static_cast<unsigned>(run.seed ^ (run.seed >> 32));
    }

    // Waits until here so that the clock, the data folder and the service settings are in place.
    // The flag excludes --screenshot, so no scratch folder is in use.
    if (showReminder) return PlorrixGame::ShowReminder(run.assetsDir);

    // Rounds follow from --seed and their number in this run (screenshots: seed 0);
    // without it every round gets a fresh seed.
    const bool seeded = seedOption->count() > 0 || offscreen;
    // A window without --seed passes nullopt although run.seed holds a random number by then; that
    // number still seeds the effects and the adverts.
    DrennGames::RoundSeed::SetRunSeed(seeded ? std::optional<uint64_t>(run.seed) : std::nullopt);
    DrennGames::Extensions::EffectsRandom().SetSeed(run.seed);
    // Both commands take run as const, so every option must have its final value by this point.
    return offscreen ? PlorrixGame::RunScreenshot(run, watched) : PlorrixGame::RunWindow(run, watched);
}

// Any error that escapes ends the program with one line and exit 1, never an abort.
int main(int argc, char** argv)
{
    return PlorrixCli::Guarded("plorrix", [&] { return Run(argc, argv); });
}
