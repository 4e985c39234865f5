// The art of a scene is made before it plays: hidden parts and other roots
// on the worker while the scene before shows, pop-ups that spring from
// nothing, scale animations, sprite swaps the scene announces, and faces of
// one font at many sizes.
#include <gtest/gtest.h>

#include "Platform/Image.h"
#include "Platform/Text.h"
#include "Platform/Tween.h"
#include "Sdl/FontLibrary.h"
#include "Sdl/Renderer.h"
#include "Sdl/SdlResourceStore.h"
#include "Sdl/SpriteTextures.h"
#include "SdlTestSupport.h"
#include "UI/SettingsSwitches.h"
#include "UI/UiBuilder.h"

using namespace Platform;
using namespace SdlTest;

namespace {

class PictureResidencyTest : public OffscreenFixture {
protected:
    Node* canvas = nullptr;
    void SetUp() override
    {
        OffscreenFixture::SetUp();
        engine->SetResources(std::make_unique<Sdl::SdlResourceStore>(AssetsRoot()));
        canvas = engine->CreateCanvas("Canvas");
    }
    Image* AddImage(Node* parent, const std::string& key, Vector2 size)
    {
        Node* n = parent->CreateChild(key);
        n->SetSizeDelta(size);
        auto* image = n->AddComponent<Image>();
        image->Sprite = engine->Resources().GetSprite(key);
        return image;
    }
    long long DrawnRasters() { return renderer->Sprites().RasterizedWhileDrawing(); }
};

TEST_F(PictureResidencyTest, HiddenPartsAndPopUpsAreMadeWhenTheSceneComesUp)
{
    Node* panel = canvas->CreateChild("Panel");
    AddImage(panel, "panel_bg", {600, 700});
    panel->SetActive(false); // a result panel, not shown yet
    Image* pop = AddImage(canvas, "match_line_0", {250, 100});
    pop->GetNode()->SetLocalScale(0.0f); // springs open later
    AddImage(canvas, "theme1_1", {720, 1280});
    Draw();
    ASSERT_TRUE(renderer->LastStats().prepared);
    renderer->Sprites().FinishAhead(); // the hidden panel is made there
    const long long before = DrawnRasters();

    // The pop-up springs open past its size and settles; the panel opens.
    Tween::Scale(pop->GetNode(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    Draw(40);
    panel->SetActive(true);
    Draw(5);
    EXPECT_EQ(DrawnRasters(), before) << "pictures were rasterised while the scene played";
    EXPECT_EQ(renderer->LastStats().rasterized, 0);
}

TEST_F(PictureResidencyTest, TheNextSceneIsMadeOnTheWorkerAndEnteringItParsesNothing)
{
    AddImage(canvas, "theme1_1", {720, 1280});
    Node* next = engine->CreateCanvas("Next");
    AddImage(next, "theme2_1", {720, 1280});
    AddImage(next, "btn_green", {300, 120});
    Image* fitted = AddImage(next, "logo", {500, 500});
    fitted->PreserveAspect = true; // its size needs the drawing's shape
    Node* panel = next->CreateChild("Panel");
    AddImage(panel, "panel_bg", {600, 700});
    panel->SetActive(false);
    next->SetActive(false);
    engine->SetNextRoots(canvas, {next});
    Node* elsewhere = engine->CreateCanvas("Elsewhere", false); // not said to follow: not made
    AddImage(elsewhere, "theme5_1", {720, 1280});
    Draw();
    // While the first scene shows, the worker reads and makes the rest; the
    // walk that needs the logo's shape is made again once it is read.
    for (int i = 0; i < 5; ++i) {
        renderer->Sprites().FinishAhead();
        Draw(10);
    }
    renderer->Sprites().FinishAhead();
    Draw();
    const long long parsed = renderer->Sprites().ParsedHere();
    canvas->SetActive(false);
    next->SetActive(true);
    Draw(3);
    // Its closed panel is made while it shows.
    renderer->Sprites().FinishAhead();
    Draw();
    panel->SetActive(true);
    Draw(3);
    EXPECT_EQ(renderer->Sprites().ParsedHere(), parsed) << "a drawing was parsed while entering the scene";
    EXPECT_EQ(renderer->LastStats().placeholders, 0);
    EXPECT_EQ(renderer->Sprites().NotReady(), 0) << "a picture was drawn from a stand-in";
    EXPECT_FALSE(renderer->Sprites().Has("theme5_1"));
}

TEST_F(PictureResidencyTest, AnnouncedSwapIsReadyAndTheOldPictureGoes)
{
    Image* backdrop = AddImage(canvas, "theme1_1", {720, 1280});
    backdrop->Upcoming = {engine->Resources().GetSprite("theme2_1")};
    Draw();
    const long long before = DrawnRasters();
    backdrop->Sprite = engine->Resources().GetSprite("theme2_1");
    backdrop->Upcoming = {engine->Resources().GetSprite("theme3_1")};
    Draw(3);
    EXPECT_EQ(DrawnRasters(), before);
    // The next one comes from the worker; the one left behind is let go.
    renderer->Sprites().FinishAhead();
    Draw(3);
    EXPECT_TRUE(renderer->Sprites().Has("theme3_1"));
    EXPECT_FALSE(renderer->Sprites().Has("theme1_1"));
    EXPECT_EQ(DrawnRasters(), before);
}

TEST_F(PictureResidencyTest, SoftwarePathKeepsPixelsOnlyAndFlatArtSmall)
{
    AddImage(canvas, "theme1_1", {720, 1280});
    AddImage(canvas, "dim", {720, 1280}); // one colour all over
    Draw();
    Sdl::SpriteTexture* backdrop = renderer->Sprites().Get("theme1_1", 720, 1280);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_NE(backdrop->main.pixels, nullptr);
    EXPECT_EQ(backdrop->main.texture, nullptr) << "a second copy of the picture was made";
    Sdl::SpriteTexture* dim = renderer->Sprites().Get("dim", 720, 1280);
    ASSERT_NE(dim, nullptr);
    EXPECT_LE(dim->main.width * dim->main.height, 64 * 64);
    // The veil still covers the picture in its colour.
    const Rgba veil = At(0, 0);
    EXPECT_LT(veil.r + veil.g + veil.b, 3 * 90);
}

TEST_F(PictureResidencyTest, ASwitchThatComesUpOffIsMadeAheadInBothLooks)
{
    using DrennGames::UI::SettingsSwitches;
    using DrennGames::UI::SettingSwitch;
    AddImage(canvas, "theme1_1", {720, 1280});
    Node* menu = engine->CreateCanvas("Menu");
    // Built on, as the menu builds its switches; the stored state (off) is drawn as the menu comes up.
    Button* music = DrennGames::UI::UiBuilder::AddButton(menu, "MusicButton", "btn_round_blue", {0, -520}, {112, 112},
                                                         {}, "icon_music_on");
    SettingsSwitches::Draw(music, SettingSwitch::Music, true);
    menu->SetActive(false);
    engine->SetNextRoots(canvas, {menu});
    Draw();
    for (int i = 0; i < 3; ++i) {
        renderer->Sprites().FinishAhead();
        Draw(10);
    }
    const long long parsed = renderer->Sprites().ParsedHere();
    const long long prepared = renderer->Sprites().Prepared();
    canvas->SetActive(false);
    SettingsSwitches::Draw(music, SettingSwitch::Music, false);
    menu->SetActive(true);
    Draw();
    EXPECT_EQ(renderer->Sprites().ParsedHere(), parsed) << "a drawing was parsed while entering the menu";
    EXPECT_EQ(renderer->Sprites().Prepared(), prepared) << "the menu's first frame waited for a picture";
    EXPECT_EQ(renderer->LastStats().rasterized, 0);
}

TEST_F(PictureResidencyTest, OneFaceForEveryTextSize)
{
    fonts = std::make_shared<Sdl::FontLibrary>();
    if (!fonts->HasFont()) GTEST_SKIP() << "no font installed";
    for (int size = 12; size <= 80; size += 4) {
        Node* n = canvas->CreateChild("Text");
        n->SetSizeDelta({600, 100});
        n->SetAnchoredPosition({0, static_cast<float>(size * 6 - 300)});
        auto* text = n->AddComponent<Text>();
        text->Value = "Score " + std::to_string(size);
        text->FontSize = static_cast<float>(size);
        text->Bold = size % 8 == 0;
    }
    Draw();
    EXPECT_EQ(renderer->LastStats().texts, 18);
    EXPECT_LE(fonts->OpenFaces(), 2);
}

} // namespace
