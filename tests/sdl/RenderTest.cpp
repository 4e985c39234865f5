/*
 * Draws small scenes and the demo board into an offscreen target and judges them by the pixels
 * read back. A fixture test builds its nodes, calls Draw, then samples colours with At or compares
 * two frames with DifferingShare. Points are canvas points: the origin is the middle of the
 * 720x1280 frame and y grows upwards. Drawing more frames is also what moves time on for the
 * notices. The viewport test needs no engine and checks plain arithmetic.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "Managers/UserDataManager.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Image.h"
#include "Platform/Material.h"
#include "Sdl/SdlResourceStore.h"
#include "SdlTestSupport.h"
#include "UI/DemoScene.h"
#include "UI/SaveFailureNotice.h"

using namespace Platform;
using namespace SdlTest;

namespace {

class RenderTest : public OffscreenFixture {
protected:
    // The base set-up runs first because the engine used right after it belongs to that fixture.
    // The store goes in before a test asks for a sprite by name.
    void SetUp() override
    {
        OffscreenFixture::SetUp();
        engine->SetResources(std::make_unique<Sdl::SdlResourceStore>(AssetsRoot()));
        canvas = engine->CreateCanvas("Canvas");
    }
    // The position is the rectangle's centre relative to the parent: {-200, 400} with size {200,
    // 100} covers x -300 to -100 and y 350 to 450. Without a sprite name it is a plain block of
    // its colour; tests with a sprite pass white to keep the sprite's own colours.
    Image* Rect(Node* parent, Vector2 pos, Vector2 size, Color color, const char* sprite = nullptr)
    {
        Node* n = parent->CreateChild("Rect");
        n->SetAnchoredPosition(pos);
        n->SetSizeDelta(size);
        auto* image = n->AddComponent<Image>();
        image->SetColor(color);
        if (sprite) image->Sprite = engine->Resources().GetSprite(sprite);
        return image;
    }
    Node* canvas = nullptr;
};

// Share of pixels in a square around a canvas point that differ between two frames.
double DifferingShare(SDL_Surface* a, SDL_Surface* b, Vector2 centre, int half)
{
    // Both surfaces are read as 32-bit pixels in the layout Split takes apart, and the whole
    // square must lie inside both. half must be above 0, or there is nothing to divide by.
    int differ = 0, total = 0;
    // Rows count from the top and columns from the left, hence 640 - y and 360 + x. Centre {100,
    // 200} with half 28 covers columns 432 to 487 and rows 412 to 467.
    for (int y = int(640 - centre.y) - half; y < int(640 - centre.y) + half; ++y)
        for (int x = int(360 + centre.x) - half; x < int(360 + centre.x) + half; ++x) {
            const auto pa = Split(reinterpret_cast<Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch)[x]);
            const auto pb = Split(reinterpret_cast<Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch)[x]);
            // The channel differences are summed: 12 in each gives 36 and still counts as equal,
            // 37 counts as changed. This drops small rounding noise.
            differ += std::abs(pa.r - pb.r) + std::abs(pa.g - pb.g) + std::abs(pa.b - pb.b) > 36;
            ++total;
        }
    return double(differ) / total;
}

} // namespace

TEST_F(RenderTest, DemoBoardDrawsEveryBlockJewelAndGearIntoThePng)
{
    std::set<std::string> keys;
    for (const auto& c : DrennGames::UI::DemoScene::BoardCells()) keys.insert(c.key);
    for (const char* k : {"9",
                          "1",
                          "2",
                          "6",
                          "5",
                          "4",
                          "7",
                          "10",
                          "10_r",
                          "10_o",
                          "10_y",
                          "10_g",
                          "10_b",
                          "10_p",
                          "box_bunny",
                          "box_pengsu",
                          "box_alien1",
                          "box_alien2",
                          "box_koala",
                          "box_kangaroo",
                          "box_elephant_0",
                          "box_elephant_1",
                          "box_chinese_0",
                          "box_chinese_1",
                          "box_dummy_0",
                          "box_dummy_1",
                          "lemon_4_0",
                          "lemon_4_1",
                          "lemon_4_2",
                          "lemon_4_3",
                          "box_rocket"})
        EXPECT_TRUE(keys.count(k)) << k << " is not on the demo board";

    Node* demo = DrennGames::UI::DemoScene::Build(*engine);
    canvas->SetActive(false);
    auto& renderer = Draw();
    EXPECT_EQ(renderer.LastStats().placeholders, 0) << "a sprite of the board did not load";
    const auto png = (std::filesystem::temp_directory_path() / "plorrix_render_test.png").string();
    // IMG_Load has the whole picture in memory when it returns, so the file can be removed before
    // the comparison.
    ASSERT_TRUE(target->SavePng(png));
    SDL_Surface* full = IMG_Load(png.c_str());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->w, 720);
    EXPECT_EQ(full->h, 1280);
    // A PNG may load in another pixel layout, while DifferingShare needs 32-bit values. The copy
    // also keeps the full board once the next Draw replaces the frame.
    SDL_Surface* fullArgb = SDL_ConvertSurfaceFormat(full, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(full);
    std::filesystem::remove(png);

    // The same board with nothing on it: every piece must change its cell.
    for (const char* path : {"Board/Blocks", "Board/Overlays", "Board/Burst", "Board/LineBreaking_Vfx"})
        demo->Find(path)->SetActive(false);
    Draw();
    SDL_Surface* empty = target->Pixels();
    std::vector<std::pair<int, int>> occupied;
    for (const auto& c : DrennGames::UI::DemoScene::BoardCells()) occupied.push_back({c.row, c.column});
    occupied.push_back({4, 5}); // the bubble over an empty cell
    // Each cell is sampled over 56 x 56 = 3136 pixels, and at least 941 of them must differ to
    // pass 0.3.
    for (auto [r, c] : occupied)
        EXPECT_GT(DifferingShare(fullArgb, empty, DrennGames::UI::DemoScene::CellCentre(r, c), 28), 0.3)
            << "cell " << r << "," << c << " looks empty";
    SDL_FreeSurface(fullArgb);
}

TEST_F(RenderTest, FillsGroupsOrderAndGreyscale)
{
    const Color red = Color::FromRgb(0xff0000), blue = Color::FromRgb(0x0000ff);
    // Horizontal fill from the left, half: left half red, right half not.
    auto* h = Rect(canvas, {-200, 400}, {200, 100}, red);
    h->Type = ImageType::Filled;
    h->Method = FillMethod::Horizontal;
    h->SetFillAmount(0.5f);
    // Radial from the top, clockwise, a quarter: the top-right quadrant only.
    auto* radial = Rect(canvas, {200, 400}, {200, 200}, red);
    radial->Type = ImageType::Filled;
    radial->Method = FillMethod::Radial360;
    radial->SetFillAmount(0.25f);
    // Later sibling draws on top.
    Rect(canvas, {-200, 100}, {100, 100}, red);
    Rect(canvas, {-200, 100}, {100, 100}, blue);
    // A group at alpha 0 hides its subtree.
    Node* group = canvas->CreateChild("Group");
    group->AddComponent<CanvasGroup>()->Alpha = 0.0f;
    Rect(group, {200, 100}, {100, 100}, red);
    // The shared material greys out a red block.
    auto grey = std::make_shared<Material>();
    grey->SetFloat(Material::GreyscaleBlend, 1.0f);
    Rect(canvas, {0, -200}, {100, 100}, Color::White(), "9")->Material = grey;
    // The same sprite without the material is the control: it must stay coloured while its
    // neighbour turns grey.
    Rect(canvas, {-200, -200}, {100, 100}, Color::White(), "9");

    Draw();
    const Rgba bg = At(0, 200);
    auto isRed = [](Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    // The bar spans x -300 to -100, so half of it ends at -200, between the two probes.
    EXPECT_TRUE(isRed(At(-250, 400)));
    EXPECT_FALSE(isRed(At(-150, 400)));
    // The four probes sit 50 off the centre {200, 400}, one in each quadrant; a clockwise quarter
    // from the top reaches only {250, 450}.
    EXPECT_TRUE(isRed(At(250, 450)));
    EXPECT_FALSE(isRed(At(150, 450)));
    EXPECT_FALSE(isRed(At(250, 350)));
    EXPECT_FALSE(isRed(At(150, 350)));
    const Rgba top = At(-200, 100);
    EXPECT_EQ(top.b, 255);
    EXPECT_EQ(top.r, 0);
    const Rgba hidden = At(200, 100);
    EXPECT_EQ(hidden.r, bg.r);
    EXPECT_EQ(hidden.g, bg.g);
    const Rgba greyed = At(0, -200 + 30), coloured = At(-200, -200 + 30);
    // Grey means that the channels agree, with 6 left for rounding. The control must keep red more
    // than 80 above green, or a sprite without colour would pass as greyed.
    EXPECT_GT(coloured.r - coloured.g, 80);
    EXPECT_LE(std::abs(greyed.r - greyed.g) + std::abs(greyed.g - greyed.b), 6);
}

TEST_F(RenderTest, MissingSpriteIsOneLogLineAndAMagentaCell)
{
    LogCapture log;
    Rect(canvas, {0, 0}, {100, 100}, Color::White(), "no_such_sprite");
    // Several frames, because the message must not repeat with each one, while the placeholder
    // count stays that of one frame.
    auto& renderer = Draw(3);
    EXPECT_EQ(log.CountMentioning("no_such_sprite"), 1);
    EXPECT_EQ(renderer.LastStats().placeholders, 1);
    const Rgba p = At(0, 0);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 255);
}

TEST(RenderViewport, PortraitIsLetterboxedUpTo4To3AndLandscapeFillsTheOutput)
{
    struct Case {
        int w, h, x, y, vw, vh;
    };
    // Output size, then the expected x, y, width and height. 1440x1080 is exactly 4:3 and gets a
    // 9:16 column: 1080 * 9 / 16 = 607.5, rounded to 608, with (1440 - 608) / 2 = 416 either side.
    // One column more and the whole output is used. 3840x1080 is held to 2.4 times its height,
    // 2592, leaving 624 either side.
    for (const Case c :
         {Case{720, 1280, 0, 0, 720, 1280}, Case{1440, 1080, 416, 0, 608, 1080}, Case{1441, 1080, 0, 0, 1441, 1080},
          Case{1920, 1080, 0, 0, 1920, 1080}, Case{3840, 1080, 624, 0, 2592, 1080},
          Case{1080, 2400, 0, 240, 1080, 1920}, Case{1, 1, 0, 0, 1, 1}}) {
        const auto v = Sdl::Renderer::FitViewport(c.w, c.h);
        EXPECT_EQ(v.x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.vw) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.vh) << c.w << "x" << c.h;
    }
}

// The failed-save notice: a dark strip with light text at the foot of the
// screen while shown, nothing there once it has gone by itself.
TEST_F(RenderTest, RepairNoticeShowsWhereTheCopyIsAndGoes)
{
    // This colour sums to 48 + 80 + 192 = 320 with blue at 192, so bare background cannot pass for
    // the dark strip and does pass the blue checks.
    Rect(canvas, {0, 0}, {720, 1280}, Color::FromRgb(0x3050c0));
    auto* notice = DrennGames::UI::SaveFailureNotice::Build(engine->CreateCanvas("NoticeCanvas"));
    DrennGames::FrameWork::UserDataManager::OnDataRepaired.Invoke("/home/player/.local/share/plorrix/prefs.sqlite3");
    ASSERT_TRUE(notice->IsShowingRepaired());
    EXPECT_NE(notice->repairLabel->GetText().find("prefs.sqlite3"), std::string::npos);
    Draw();
    EXPECT_LT(At(-330, -570).r + At(-330, -570).g + At(-330, -570).b, 150) << "the strip is dark";
    int light = 0;
    // Four rows of 320 samples each; glyphs are thin, so 21 light samples are enough.
    for (float y : {-548.0f, -560.0f, -580.0f, -592.0f})
        for (int x = -320; x < 320; x += 2) {
            const Rgba p = At(float(x), y);
            light += p.r > 180 && p.g > 180 && p.b > 180;
        }
    EXPECT_GT(light, 20) << "its text is drawn";
    EXPECT_GT(At(-300, -500).b, 150) << "nothing above the strip is covered";
    // The cast drops a part of a frame, so two more frames carry the clock past the end of the
    // show time.
    Draw(int(DrennGames::UI::SaveFailureNotice::RepairShowSeconds * 60) + 2);
    EXPECT_GT(At(-330, -570).b, 150) << "gone by itself";
}

TEST_F(RenderTest, SaveFailureNoticeShowsAtTheFootAndGoes)
{
    Rect(canvas, {0, 0}, {720, 1280}, Color::FromRgb(0x3050c0));
    auto* notice = DrennGames::UI::SaveFailureNotice::Build(engine->CreateCanvas("NoticeCanvas"));
    notice->Show("Progress could not be saved. Trying again.");
    Draw();
    const Rgba strip = At(-300, -598);
    EXPECT_LT(strip.r + strip.g + strip.b, 150) << "the strip is dark";
    int light = 0;
    for (int x = -280; x < 280; x += 2) {
        const Rgba p = At(float(x), -598);
        light += p.r > 180 && p.g > 180 && p.b > 180;
    }
    EXPECT_GT(light, 10) << "its text is drawn";
    const Rgba above = At(-300, -540);
    EXPECT_GT(above.b, 150) << "nothing above the strip is covered";
    Draw(int(DrennGames::UI::SaveFailureNotice::ShowSeconds * 60) + 2);
    EXPECT_GT(At(-300, -598).b, 150) << "gone by itself";
}
