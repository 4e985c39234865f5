// A wide screen as drawn: a classic round and a journey level side by side
// (board and tray on the left, the top bar on the right), every part on the
// screen and the two halves apart, the board's cells at least as large as on
// a portrait screen of the same height, read back by colour where the layout
// puts them; a resize to portrait and back relays them out at once. And the
// game program's own screenshots at 1920x1080 and 1080x1920.
#include "SdlTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Managers/SceneManager.h"
#include "Platform/Camera.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Rules/Block.h"
#include "Rules/GameBoard.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/SdlResourceStore.h"
#include "UI/AchievementPanel.h"
#include "UI/GamePlayUI.h"
#include "UI/LevelHud.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace SdlTest;

namespace {

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;
using Platform::Node;

// A rectangle of the frame in pixels, y down.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Width() const { return right - left; }
    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (top + bottom) * 0.5f; }
    bool Meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};
using Parts = std::vector<std::pair<const char*, Node*>>;

bool IsRed(Rgba c) { return c.r > 170 && c.r - c.g > 70 && c.r - c.b > 70; }
bool IsBlue(Rgba c) { return c.b > 150 && c.b - c.r > 70; }

class LandscapeRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseDummyDrivers(); }
    void SetUp() override
    {
        sdl = std::make_unique<Platform::Sdl::SdlSystem>(Platform::Sdl::SdlSystem::Mode::Offscreen);
        ASSERT_TRUE(sdl->Ok()) << sdl->Error();
        engine = std::make_unique<Platform::Engine>();
        Platform::SetDataFolderOverride(folder.path.string());
        engine->SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(AssetsRoot()));
        engine->SetPreferences(std::make_unique<Platform::MemoryPreferenceStore>());
        Screen(1920, 1080);
    }
    void TearDown() override
    {
        renderer.reset();
        engine.reset();
        target.reset();
        sdl.reset();
        Platform::SetDataFolderOverride("");
    }
    // The output the game draws into, as a window resize gives it.
    void Screen(int width, int height)
    {
        renderer.reset();
        target = std::make_unique<Platform::Sdl::OffscreenTarget>(width, height);
        ASSERT_TRUE(target->Ok());
        viewport = Platform::Sdl::Renderer::FitViewport(width, height);
        engine->App().SetScreenSize(viewport.width, viewport.height);
    }
    void Draw(int frames)
    {
        if (!renderer) {
            renderer = std::make_unique<Platform::Sdl::Renderer>(target->GetRenderer(), AssetsRoot());
            renderer->UseDirectSurface(target->Surface());
        }
        for (int i = 0; i < frames; ++i) {
            engine->Step(1.0f / 60.0f);
            renderer->Draw(*engine, viewport);
        }
    }
    Box BoxOf(const Node* node) const
    {
        Platform::Vector2 corners[4];
        node->GetWorldCorners(corners);
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const auto& world : corners) {
            const Platform::Vector2 s = engine->MainCamera().WorldToScreenPoint({world.x, world.y, 0});
            const float x = s.x + static_cast<float>(viewport.x);
            const float y = static_cast<float>(viewport.height) - s.y + static_cast<float>(viewport.y);
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
        return box;
    }
    Rgba Pixel(float x, float y) { return Split(target->ReadPixel(static_cast<int>(x), static_cast<int>(y))); }
    int WhitePixels(const Box& box)
    {
        int n = 0;
        for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom); ++y)
            for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right); ++x) {
                const Rgba c = Pixel(static_cast<float>(x), static_cast<float>(y));
                n += c.r > 235 && c.g > 235 && c.b > 235;
            }
        return n;
    }
    // Every part inside the frame, the board's parts left of the top bar's and
    // clear of them, the board above the advert banner's strip.
    void ExpectSideBySide(const Parts& board, const Parts& bar)
    {
        const float width = static_cast<float>(target->Width()), height = static_cast<float>(target->Height());
        const float bannerTop = height * (1.0f - 80.0f / 1280.0f);
        for (const Parts* side : {&board, &bar})
            for (const auto& [name, node] : *side) {
                ASSERT_NE(node, nullptr) << name;
                const Box b = BoxOf(node);
                EXPECT_TRUE(b.left >= -0.5f && b.top >= -0.5f && b.right <= width + 0.5f && b.bottom <= height + 0.5f)
                    << name << " leaves the screen: " << b.left << "," << b.top << " - " << b.right << "," << b.bottom;
            }
        for (const auto& [boardName, boardNode] : board) {
            const Box b = BoxOf(boardNode);
            EXPECT_LE(b.bottom, bannerTop + 0.5f) << boardName << " is under the banner strip";
            EXPECT_LT(b.right, width * 0.5f) << boardName << " is not in the left half";
            for (const auto& [barName, barNode] : bar) {
                EXPECT_FALSE(b.Meets(BoxOf(barNode))) << boardName << " overlaps " << barName;
                EXPECT_LT(b.right, BoxOf(barNode).left) << boardName << " is not left of " << barName;
            }
        }
    }
    // The board's plate and tray, and where the board's cells live.
    Parts BoardParts(UI::GamePlayUI& hud)
    {
        Node* root = hud.GetNode();
        return {{"board plate", root->Find("HudBack/BoardPlate")},
                {"tray", root->Find("HudBack/TrayBackdrop")},
                {"board", root->Find("Board")}};
    }
    void SaveRecord(const char* key, const auto& record)
    {
        engine->Preferences().SetString(key, EncDec::Encrypt(JsonParser::ToJson(record)));
    }

    TestUtil::TempFolder folder;
    std::unique_ptr<Platform::Sdl::SdlSystem> sdl;
    std::unique_ptr<Platform::Sdl::OffscreenTarget> target;
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Platform::Sdl::Renderer> renderer;
    Platform::Sdl::Viewport viewport;
};

// A portrait screen's cell at 1080 pixels high: 72 of the 1280-unit canvas.
constexpr float PortraitCellAt1080 = 72.0f * 1080.0f / 1280.0f;

TEST_F(LandscapeRenderTest, ClassicStandsBesideItsTopBarAndRelaysOutOnResize)
{
    UserData user;
    user.IsPlayedTutorial = true;
    SaveRecord(DrennDefines::PPKEY_USER_DATA, user);
    ClassicModeData round;
    round.IsExistPlayData = true;
    round.Score = 420;
    round.ExistBlocks =
        std::vector<ExistBlockData>{ExistBlockData::CreateNormalBlockData(0, 0, Defines::BlockColor::Red, 0),
                                    ExistBlockData::CreateNormalBlockData(7, 7, Defines::BlockColor::Blue, 0)};
    round.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{0, Defines::BlockColor::Green}, {}, {}};
    SaveRecord(DrennDefines::PPKEY_CLASSIC_MODE_DATA, round);
    ClassicScene game;
    SceneAssembly::Options options;
    options.classic = [&game](Node* root) { game = SceneAssembly::BuildClassicGame(root); };
    SceneAssembly::Build(*engine, options);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));
    Draw(60);
    if (const char* out = std::getenv("PLORRIX_KEEP_RENDER")) target->SavePng(std::string(out) + "/landscape.png");

    UI::GamePlayUI& hud = *game.Hud;
    const Parts bar = {{"best score", hud.bestScorePanel},
                       {"pause button", hud.pauseButton->GetNode()},
                       {"score", hud.classicScorePanel},
                       {"combo gauge", hud.comboPanel}};
    ExpectSideBySide(BoardParts(hud), bar);

    Block* topLeft = nullptr;
    Block* bottomRight = nullptr;
    ASSERT_TRUE(game.Board->TryGetBlockByRowColumn(0, 0, topLeft) &&
                game.Board->TryGetBlockByRowColumn(7, 7, bottomRight));
    const Box red = BoxOf(topLeft->GetNode());
    const Box blue = BoxOf(bottomRight->GetNode());
    EXPECT_GE(red.Width(), PortraitCellAt1080) << "the cells are smaller than on a portrait screen of this height";
    EXPECT_TRUE(IsRed(Pixel(red.CentreX(), red.CentreY() + red.Width() * 0.25f)));
    EXPECT_TRUE(IsBlue(Pixel(blue.CentreX(), blue.CentreY() + blue.Width() * 0.25f)));
    // The running score's digits are drawn in the score plate of the right half.
    EXPECT_GT(WhitePixels(BoxOf(hud.classicScorePanel)), 400);

    // Resized to portrait: the board back in the middle at the portrait cell, the bar over it.
    Screen(1080, 1920);
    Draw(1);
    const Box portrait = BoxOf(topLeft->GetNode());
    EXPECT_NEAR(portrait.Width(), 72.0f * 1.5f, 0.5f);
    EXPECT_NEAR(BoxOf(hud.GetNode()->Find("HudBack/BoardPlate")).CentreX(), 540.0f, 1.0f);
    EXPECT_LT(BoxOf(hud.classicScorePanel).bottom, BoxOf(hud.GetNode()->Find("HudBack/BoardPlate")).top);
    EXPECT_TRUE(IsRed(Pixel(portrait.CentreX(), portrait.CentreY() + portrait.Width() * 0.25f)));
    // And wide again: the same side-by-side places.
    Screen(1920, 1080);
    Draw(1);
    const Box again = BoxOf(topLeft->GetNode());
    EXPECT_NEAR(again.left, red.left, 0.5f);
    EXPECT_NEAR(again.top, red.top, 0.5f);
    EXPECT_TRUE(IsRed(Pixel(again.CentreX(), again.CentreY() + again.Width() * 0.25f)));
}

TEST_F(LandscapeRenderTest, JourneyLevelStandsBesideItsMissionAndButtons)
{
    // Season 1 level 1: a cup of eight blocks on the bottom rows, three of them red.
    UserData user;
    user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
    user.Season = 1;
    user.Level = 1;
    user.PlayedSeasons = {1};
    user.SeasonStartDate = Platform::DateTime::Now().AddDays(-1);
    user.GameStartDate = user.SeasonStartDate;
    SaveRecord(DrennDefines::PPKEY_USER_DATA, user);
    LevelScene game;
    SceneAssembly::Options options;
    options.journey = [&game](Node* root) {
        LevelSceneOptions o;
        o.GameHud = true;
        game = LevelScene::Build(root, o);
    };
    SceneAssembly scene = SceneAssembly::Build(*engine, options);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    auto& main = *scene.mainRoot->GetComponent<MainSceneBase>();
    main.OnJourneyButton();
    Draw(10);
    main.OnLevelPlayButton();
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f));
    Draw(200);
    if (const char* out = std::getenv("PLORRIX_KEEP_RENDER"))
        target->SavePng(std::string(out) + "/landscape-journey.png");

    UI::GamePlayUI& hud = *game.Hud;
    const Parts bar = {{"mission", &game.LevelHud->missionDisplay->node()},
                       {"level caption", hud.levelCaptionPanel},
                       {"back button", hud.backToMainButton->GetNode()},
                       {"pause button", hud.pauseButton->GetNode()}};
    ExpectSideBySide(BoardParts(hud), bar);

    const auto face = [&](int row, int column) {
        Block* cell = nullptr;
        EXPECT_TRUE(game.Board->TryGetBlockByRowColumn(row, column, cell));
        const Box b = BoxOf(cell->GetNode());
        return std::pair{b, Pixel(b.CentreX(), b.CentreY() + b.Width() * 0.25f)};
    };
    const auto [emptyBox, empty] = face(0, 0);
    EXPECT_GE(emptyBox.Width(), PortraitCellAt1080);
    EXPECT_FALSE(IsRed(empty));
    // The first level's blocks stand at these cells (red, orange and yellow
    // faces, all bright against the dark empty cells), and no others.
    const std::set<std::pair<int, int>> blocks = {{5, 2}, {5, 5}, {6, 2}, {6, 5}, {7, 2}, {7, 3}, {7, 4}, {7, 5}};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(face(row, column).second.r > 150, blocks.count({row, column}) == 1) << row << "," << column;
    EXPECT_TRUE(IsRed(face(6, 2).second));
    // "Level 1" over the mission, in the right half.
    EXPECT_GT(WhitePixels(BoxOf(hud.levelCaptionPanel)), 300);
}

#ifdef PLORRIX_GAME_PROGRAM

// The widest run of the board plate's dark blue along a row of the upper
// three quarters (below, the backdrop's gradient darkens as far): the
// plate's width in pixels.
int PlateWidth(const std::string& png)
{
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 0;
    int widest = 0;
    for (int y = 0; y < s->h * 3 / 4; y += 4) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        int run = 0;
        for (int x = 0; x < s->w; ++x) {
            const Rgba c = Split(row[x]);
            run = c.b < 160 && c.b > c.r + 50 ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    SDL_FreeSurface(s);
    return widest;
}

TEST(LandscapeProgram, ClassicScreenshotAt1920x1080HasCellsNoSmallerThanPortraitScaledToItsHeight)
{
    TestUtil::TempFolder out;
    const auto shot = [&](const std::string& size) {
        std::string png = (out.path / (size + ".png")).string();
        // No time limit of our own: a sanitizer build on a busy machine takes its time.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY PLORRIX_DATA_DIR='" +
                                    (out.path / "data").string() + "' '" + PLORRIX_GAME_PROGRAM + "' --screenshot '" +
                                    png + "' --scene classic --size " + size;
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << size;
        return png;
    };
    const int wide = PlateWidth(shot("1920x1080"));
    const int tall = PlateWidth(shot("1080x1920"));
    ASSERT_GT(tall, 0);
    // The plate is 616 units around the board's 8 cells of 72.
    const auto cell = [](double plate) { return plate * 72.0 / 616.0; };
    EXPECT_NEAR(cell(tall), 108.0, 2.0) << "the portrait plate was not measured";
    EXPECT_GE(cell(wide), cell(tall) * 1080.0 / 1920.0);
}

#endif

} // namespace
