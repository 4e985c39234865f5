// The size a scene lays a sprite out at is read from the drawing's root
// element without parsing it: for every shipped drawing it is the size the
// full parse gives, and a root element it cannot read plainly is left to
// the parse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Sdl/SvgRasterizer.h"
#include "SdlTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Platform::Sdl::SvgRasterizer;

TEST(SvgSize, EveryShippedDrawingReadsAsTheParseSizesIt)
{
    int drawings = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SdlTest::AssetsRoot() + "/sprites")) {
        if (entry.path().extension() != ".svg") continue;
        ++drawings;
        const std::string path = entry.path().string();
        std::string why;
        const auto parsed = SvgRasterizer::Load(path, &why);
        ASSERT_TRUE(parsed) << path << ": " << why;
        const auto read = SvgRasterizer::IntrinsicSize(path);
        ASSERT_TRUE(read) << path;
        EXPECT_FLOAT_EQ(read->x, parsed->Width()) << path;
        EXPECT_FLOAT_EQ(read->y, parsed->Height()) << path;
    }
    EXPECT_GT(drawings, 100);
}

struct RootCase {
    const char* name;
    const char* text;
    float width, height; // 0: whatever the parse makes of it
};

class SvgRoot : public ::testing::TestWithParam<RootCase> {};

TEST_P(SvgRoot, SizeIsTheParsesSize)
{
    const RootCase& c = GetParam();
    const fs::path path = fs::temp_directory_path() / (std::string("plorrix-svg-size-") + c.name + ".svg");
    std::ofstream(path) << c.text;
    const auto read = SvgRasterizer::IntrinsicSize(path.string());
    const auto parsed = SvgRasterizer::Load(path.string(), nullptr);
    fs::remove(path);
    ASSERT_TRUE(read);
    ASSERT_TRUE(parsed);
    EXPECT_FLOAT_EQ(read->x, parsed->Width());
    EXPECT_FLOAT_EQ(read->y, parsed->Height());
    if (c.width > 0) {
        EXPECT_FLOAT_EQ(read->x, c.width);
        EXPECT_FLOAT_EQ(read->y, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roots, SvgRoot,
    ::testing::Values(
        RootCase{"Plain", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"64\"><rect/></svg>", 128,
                 64},
        RootCase{"Pixels", "<svg xmlns=\"http://www.w3.org/2000/svg\" width='12.5px' height = '40px'><rect/></svg>",
                 12.5f, 40},
        RootCase{"DeclarationAndComment",
                 "<?xml version=\"1.0\"?>\n<!-- a <note> -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                 "width=\"30\" height=\"20\"><rect/></svg>",
                 30, 20},
        // stroke-width is not width: the root's own width comes after it.
        RootCase{
            "OtherWidthFirst",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" stroke-width=\"3\" width=\"50\" height=\"70\"><rect/></svg>", 50,
            70},
        // Units other than pixels and a missing size are the parse's to work out.
        RootCase{"Points", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30pt\" height=\"15pt\"><rect/></svg>", 0,
                 0},
        RootCase{"ViewBoxOnly",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 90 45\">"
                 "<rect width=\"90\" height=\"45\"/></svg>",
                 0, 0}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.name); });

TEST(SvgSize, NoFileHasNoSize) { EXPECT_FALSE(SvgRasterizer::IntrinsicSize("/nonexistent/picture.svg")); }

} // namespace
