// The first frame's pictures are made side by side (the picture workers and
// the drawing thread) when the frame asks for them: each is there at once,
// at the size asked, with the same pixels as when it is made alone in step,
// and a picture that cannot be made is reported missing as before.
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Sdl/Offscreen.h"
#include "Sdl/SdlSystem.h"
#include "Sdl/SpriteTextures.h"
#include "SdlTestSupport.h"

namespace {

using Platform::Sdl::SpriteTextures;

class FirstFramePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SdlTest::UseDummyDrivers(); }
    void SetUp() override
    {
        sdl = std::make_unique<Platform::Sdl::SdlSystem>(Platform::Sdl::SdlSystem::Mode::Offscreen);
        ASSERT_TRUE(sdl->Ok()) << sdl->Error();
        target = std::make_unique<Platform::Sdl::OffscreenTarget>(64, 64);
        ASSERT_TRUE(target->Ok());
    }
    std::unique_ptr<SpriteTextures> Sprites(bool inStep)
    {
        auto sprites = std::make_unique<SpriteTextures>(target->GetRenderer(), SdlTest::AssetsRoot() + "/sprites");
        sprites->SetSoftware(true);
        sprites->SetInStep(inStep);
        return sprites;
    }
    std::unique_ptr<Platform::Sdl::SdlSystem> sdl;
    std::unique_ptr<Platform::Sdl::OffscreenTarget> target;
};

// Whether two pictures hold the same pixels.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b)
{
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (SDL_memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                       static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(FirstFramePictures, AreMadeAtOnceWithThePixelsOfThePictureMadeAlone)
{
    // The loading screen's art and a few more, at sizes of a 720x1280 window.
    const std::vector<SpriteTextures::Wanted> wanted{
        {"theme1_1", 518, 921}, {"logo", 432, 170}, {"10_r", 64, 64}, {"block_outline", 40, 40}};
    auto together = Sprites(false);
    together->PrepareNow(wanted);
    auto alone = Sprites(true);
    for (const auto& w : wanted) {
        ASSERT_TRUE(together->Has(w.key)) << w.key << " was not made for the frame";
        alone->Prepare(w.key, w.width, w.height);
        // Drawn from a raster of its own size: nothing made or waited for while drawing.
        const long long drawnBefore = together->RasterizedWhileDrawing();
        Platform::Sdl::SpriteTexture* made = together->Get(w.key, w.width, w.height);
        ASSERT_NE(made, nullptr) << w.key;
        EXPECT_EQ(together->RasterizedWhileDrawing(), drawnBefore) << w.key;
        EXPECT_EQ(together->NotReady(), 0) << w.key;
        Platform::Sdl::SpriteTexture* reference = alone->Get(w.key, w.width, w.height);
        ASSERT_NE(reference, nullptr) << w.key;
        EXPECT_TRUE(SamePixels(made->main.pixels, reference->main.pixels)) << w.key;
    }
    EXPECT_EQ(together->Prepared(), alone->Prepared());
}

TEST_F(FirstFramePictures, AMissingOneIsReportedAsBefore)
{
    SdlTest::LogCapture log;
    auto sprites = Sprites(false);
    sprites->PrepareNow({{"no_such_picture", 100, 100}, {"logo", 432, 170}});
    EXPECT_TRUE(sprites->IsMissing("no_such_picture"));
    EXPECT_EQ(log.CountMentioning("no_such_picture"), 1);
    EXPECT_TRUE(sprites->Has("logo"));
}

} // namespace
