// The game in a desktop window, or one offscreen frame as a PNG for review.
// Until the game scenes land, the only scene is the demo board.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Frameworks/Extensions.h"
#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/Sdl/DemoScene.h"
#include "Platform/Sdl/GameWindow.h"
#include "Platform/Sdl/Offscreen.h"
#include "Platform/Sdl/Renderer.h"
#include "Platform/Sdl/SdlResourceStore.h"
#include "UI/GamePlayUIPreview.h"

namespace {

namespace fs = std::filesystem;

// The shipped data folder: next to the program when installed, else the
// source tree's assets/ (developer builds).
std::string DefaultDataDir(const char* argv0)
{
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/plorrix"})
        if (fs::is_directory(candidate / "sprites", ec)) return candidate.string();
#ifdef PLORRIX_SOURCE_ASSETS
    return PLORRIX_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

bool ParseSize(const std::string& text, int& w, int& h)
{
    return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Plorrix: a block-placement puzzle game"};
    std::string dataDir;
    std::string screenshot;
    int frames = 30;
    std::string scene = "demo";
    uint64_t seed = 0;
    std::string size = "720x1280";
    app.add_option("--data-dir", dataDir, "Game data folder (sprites/, sounds/, text assets)")->check(CLI::ExistingDirectory);
    auto* shot = app.add_option("--screenshot", screenshot, "Render offscreen (no display needed) and write this PNG");
    app.add_option("--frames", frames, "Frames to run before the screenshot")->check(CLI::Range(1, 100000))->needs(shot);
    std::vector<std::string> scenes{"demo"};
    for (const std::string& state : DrennGames::UI::GamePlayUIPreview::States()) scenes.push_back(state);
    app.add_option("--scene", scene, "Scene to show (demo, or a HUD and panel preview)")
        ->check(CLI::IsMember(scenes))
        ->capture_default_str();
    app.add_option("--seed", seed, "Seed of the game's random generator")->needs(shot);
    app.add_option("--size", size, "Screenshot size in pixels, WIDTHxHEIGHT")->needs(shot)->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    if (dataDir.empty()) dataDir = DefaultDataDir(argv[0]);
    int width = 0, height = 0;
    if (!ParseSize(size, width, height)) {
        std::fprintf(stderr, "plorrix: --size wants WIDTHxHEIGHT, e.g. 1080x1920\n");
        return 2;
    }

    DrennGames::Extensions::SetRandomSeed(seed);
    Platform::Engine engine;
    engine.EffectsRandom().SetSeed(seed ^ 0x5EEDull);
    engine.SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(dataDir));
    engine.App().TargetFrameRate = 120;

    if (!screenshot.empty()) {
        Platform::Sdl::ScreenshotOptions options;
        options.width = width;
        options.height = height;
        options.frames = frames;
        engine.App().SetScreenSize(Platform::Sdl::Renderer::FitViewport(width, height).width,
                                   Platform::Sdl::Renderer::FitViewport(width, height).height);
        if (scene == "demo") Platform::Sdl::DemoScene::Build(engine);
        else DrennGames::UI::GamePlayUIPreview::Build(engine, scene);
        std::string error;
        if (!Platform::Sdl::RenderScreenshot(engine, dataDir, screenshot, options, &error)) {
            std::fprintf(stderr, "plorrix: %s\n", error.c_str());
            return 1;
        }
        std::printf("plorrix: wrote %s (%dx%d, %d frames)\n", screenshot.c_str(), width, height, frames);
        return 0;
    }

    Platform::Sdl::GameWindow window(engine, dataDir);
    std::string error;
    if (!window.Open("Plorrix", &error)) {
        std::fprintf(stderr,
                     "plorrix: cannot open the game window: %s.\n"
                     "plorrix: no display? Render offscreen instead: plorrix --screenshot out.png\n",
                     error.c_str());
        return 1;
    }
    if (scene == "demo") Platform::Sdl::DemoScene::Build(engine);
    else DrennGames::UI::GamePlayUIPreview::Build(engine, scene);
    return window.Run();
}
