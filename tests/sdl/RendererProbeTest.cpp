#include <gtest/gtest.h>

#include "Sdl/RendererProbe.h"

using Platform::Sdl::RendererProbe;

TEST(RendererProbeTest, AnswerLineReadsBackAndJunkIsNoAnswer)
{
    for (const auto& [software, why] :
         std::vector<std::pair<bool, std::string>>{{true, "OpenGL on llvmpipe (LLVM 15.0.6, 256 bits)"},
                                                   {false, "GPU renderer opengl (Mesa Intel(R) UHD Graphics 620)"},
                                                   {true, ""}}) {
        const auto back = RendererProbe::Parse(RendererProbe::Format({software, why}));
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->software, software) << why;
        EXPECT_EQ(back->why, why);
    }
    // A driver name with a line break stays one line.
    EXPECT_EQ(RendererProbe::Parse(RendererProbe::Format({true, "two\nlines"}))->why, "two lines");
    for (const char* junk : {"", "\n", "Software yes\n", "gpu", "softwareOpenGL\n", "MESA: warning\nsoftware x\n"})
        EXPECT_FALSE(RendererProbe::Parse(junk)) << junk;
}

TEST(RendererProbeTest, AProgramThatDoesNotAnswerIsNotAsked)
{
    // This test binary never calls RunIfAsked: starting it again would run the tests.
    EXPECT_FALSE(RendererProbe::Ask());
}
