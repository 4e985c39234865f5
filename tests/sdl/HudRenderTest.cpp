/*
 * Builds the HUD preview once for each state GamePlayUIPreview lists, draws it offscreen and
 * judges it by the renderer's counts and the log, so a newly listed state is tested too.
 */
#include "SdlTestSupport.h"

#include "../TestNames.h"
#include "Sdl/SdlResourceStore.h"
#include "UI/GamePlayUIPreview.h"

using namespace SdlTest;

namespace {

class HudRenderTest : public OffscreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override
    {
        OffscreenFixture::SetUp();
        engine->SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(AssetsRoot()));
    }
};

// Every picture the HUD and its panels name exists, in every state they are shown in.
TEST_P(HudRenderTest, DrawsWithEverySpriteFound)
{
    // Declared before Build so that lines logged while building count as well as those from
    // drawing.
    LogCapture log;
    ASSERT_TRUE(DrennGames::UI::GamePlayUIPreview::Build(*engine, GetParam()));
    auto& renderer = Draw(40);
    EXPECT_EQ(renderer.LastStats().placeholders, 0) << GetParam();
    // These minimums keep an empty frame, which also has zero placeholders, from passing.
    EXPECT_GT(renderer.LastStats().images, 100);
    EXPECT_GT(renderer.LastStats().texts, 2);
    for (const auto& line : log.lines) ADD_FAILURE() << GetParam() << ": " << line;
}

// GoogleTest accepts only letters, digits and underscores in these names, so the state goes
// through Readable.
INSTANTIATE_TEST_SUITE_P(States, HudRenderTest, ::testing::ValuesIn(DrennGames::UI::GamePlayUIPreview::States()),
                         [](const auto& info) { return TestNames::Readable(info.param); });

TEST(HudPreview, UnknownStateIsRefused)
{
    Platform::Engine engine;
    EXPECT_FALSE(DrennGames::UI::GamePlayUIPreview::Build(engine, "nope"));
}

} // namespace
