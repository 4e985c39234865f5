#pragma once
// What one run of `plorrix` was asked for, once the command line is read,
// and the engine that the window and the screenshot both start from.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Engine.h"

namespace PlorrixGame {

struct RunOptions {
    std::chrono::steady_clock::time_point started;
    std::string assetsDir;
    std::string dataDir;
    std::string screenshot;
    int frames = 30;
    std::string scene;
    uint64_t seed = 0;
    int bestScore = 1280;
    int width = 0;
    int height = 0;
    // Whether --size was given (with a window: its size).
    bool sized = false;
    bool autoplay = false;
    int journeySeason = 0;
    int journeyLevelNumber = 0;
    std::string lang;
    std::string frameLog;
    std::vector<std::string> pressKeys;
    std::string replayArg;
    bool fullscreenFlag = false;
    bool windowedFlag = false;

    bool Offscreen() const { return !screenshot.empty(); }
};

// The engine's services, clock seeds, crash reports and language, the same
// for the window and the screenshot; the save data is left to each.
void SetUpEngine(Platform::Engine& engine, const RunOptions& options);

} // namespace PlorrixGame
