#pragma once
// Shared helpers of the SDL backend tests: headless drivers, log capture,
// an offscreen target with its renderer, pixel reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Sdl/Offscreen.h"
#include "Sdl/Renderer.h"
#include "Sdl/SdlSystem.h"

namespace SdlTest {

inline std::string AssetsRoot() { return std::string(PLORRIX_SOURCE_DIR) + "/assets"; }

// No display and no sound card on CI: force the dummy drivers.
inline void UseDummyDrivers()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture()
    {
        Platform::Log::SetSink([this](Platform::Log::Level, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { Platform::Log::SetSink({}); }
    int CountMentioning(const std::string& word) const
    {
        int n = 0;
        for (const auto& l : lines) n += l.find(word) != std::string::npos;
        return n;
    }
};

struct Rgba {
    int r, g, b, a;
};
inline Rgba Split(unsigned p) { return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24)}; }

// An engine drawn into a 720x1280 software target (1 pixel = 1 canvas unit).
class OffscreenFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseDummyDrivers(); }
    void SetUp() override
    {
        sdl = std::make_unique<Platform::Sdl::SdlSystem>(Platform::Sdl::SdlSystem::Mode::Offscreen);
        ASSERT_TRUE(sdl->Ok()) << sdl->Error();
        target = std::make_unique<Platform::Sdl::OffscreenTarget>(720, 1280);
        ASSERT_TRUE(target->Ok());
        engine = std::make_unique<Platform::Engine>();
        engine->App().SetScreenSize(720, 1280);
    }
    void TearDown() override
    {
        renderer.reset();
        fonts.reset(); // faces close before the font library shuts down
        engine.reset();
        target.reset();
        sdl.reset();
    }
    Platform::Sdl::Renderer& Draw(int frames = 1)
    {
        if (!renderer) {
            renderer = std::make_unique<Platform::Sdl::Renderer>(target->GetRenderer(), AssetsRoot(), fonts);
            if (directSurface) renderer->UseDirectSurface(target->Surface());
        }
        for (int i = 0; i < frames; ++i) {
            engine->Step(1.0f / 60.0f);
            renderer->Draw(*engine, {0, 0, 720, 1280});
        }
        return *renderer;
    }
    // Pixel at canvas point (origin at the centre, y up).
    Rgba At(float cx, float cy) { return Split(target->ReadPixel(int(360 + cx), int(640 - cy))); }

    std::unique_ptr<Platform::Sdl::SdlSystem> sdl;
    std::unique_ptr<Platform::Sdl::OffscreenTarget> target;
    std::unique_ptr<Platform::Engine> engine;
    std::shared_ptr<Platform::Sdl::FontLibrary> fonts;
    std::unique_ptr<Platform::Sdl::Renderer> renderer;
    bool directSurface = true;
};

} // namespace SdlTest
