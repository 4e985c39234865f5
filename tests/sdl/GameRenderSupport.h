#pragma once
// What the tests that render the whole game and read it back by colour
// share: the game's own assets and a data folder of the test's, records
// written the way the game writes them, the classic scene, a cell by row
// and column, colour means, and PLORRIX_KEEP_RENDER to keep a frame for a look.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "Managers/SceneManager.h"
#include "Platform/Camera.h"
#include "Platform/DataFolder.h"
#include "Rules/GameBoard.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/SdlResourceStore.h"
#include "SdlTestSupport.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

namespace SdlTest {

struct Mean {
    double r = 0, g = 0, b = 0;
    bool IsGrey() const { return std::max({r, g, b}) - std::min({r, g, b}) < 14; }
    bool IsWhite() const { return r > 225 && g > 225 && b > 225; }
    // Clearly red: the red block's face, not white, not blue.
    bool IsRed() const { return r > 170 && r - g > 70 && r - b > 70; }
    bool IsBlue() const { return b > 150 && b - r > 70; }
    bool IsGreen() const { return g > 150 && g - r > 60 && g - b > 40; }
};

// A blue checkerboard that no 2x2 square fits, the square in the tray.
inline DrennGames::ClassicModeData DeadCheckerboardRound(int score, int reviveCount)
{
    constexpr int Square2 = 7; // the 2x2 square of the catalogue
    DrennGames::ClassicModeData round;
    round.IsExistPlayData = true;
    round.Score = score;
    round.ReviveCount = reviveCount;
    std::vector<DrennGames::ExistBlockData> board;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 2 == 0)
                board.push_back(
                    DrennGames::ExistBlockData::CreateNormalBlockData(r, c, DrennGames::Defines::BlockColor::Blue, 0));
    round.ExistBlocks = board;
    round.SpawnedShapeDatas =
        std::vector<DrennGames::SpawnedShapesData>{{Square2, DrennGames::Defines::BlockColor::Red}, {}, {}};
    return round;
}

class GameRenderFixture : public OffscreenFixture {
protected:
    void SetUp() override
    {
        OffscreenFixture::SetUp();
        Platform::SetDataFolderOverride(folder.path.string());
        engine->SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(AssetsRoot()));
    }
    void TearDown() override
    {
        OffscreenFixture::TearDown();
        Platform::SetDataFolderOverride("");
    }
    template <class T>
    void Save(const char* key, const T& record)
    {
        engine->Preferences().SetString(key, DrennGames::EncDec::Encrypt(DrennGames::JsonParser::ToJson(record)));
    }
    // A returning player with a saved round; the game is started and brought to Classic.
    void StartRound(const DrennGames::ClassicModeData& round)
    {
        DrennGames::UserData user;
        user.IsPlayedTutorial = true;
        Save(DrennGames::Defines::DrennDefines::PPKEY_USER_DATA, user);
        Save(DrennGames::Defines::DrennDefines::PPKEY_CLASSIC_MODE_DATA, round);
        DrennGames::FrameWork::SceneAssembly::Options options;
        options.classic = [this](Platform::Node* root) {
            game = DrennGames::FrameWork::SceneAssembly::BuildClassicGame(root);
        };
        DrennGames::FrameWork::SceneAssembly::Build(*engine, options);
        ASSERT_TRUE(DrennGames::FrameWork::SceneAssembly::RunUntilScene(
            *engine, DrennGames::Defines::SceneType::MainScene, 10.0f));
        DrennGames::FrameWork::SceneManager::Instance()->ChangeScene(DrennGames::Defines::SceneType::ClassicModeScene,
                                                                     true);
        ASSERT_TRUE(DrennGames::FrameWork::SceneAssembly::RunUntilScene(
            *engine, DrennGames::Defines::SceneType::ClassicModeScene, 5.0f));
    }
    DrennGames::Block* Cell(int row, int column) const
    {
        DrennGames::Block* cell = nullptr;
        game.Board->TryGetBlockByRowColumn(row, column, cell);
        return cell;
    }
    Platform::Vector2 Screen(Platform::Vector3 world) const { return engine->MainCamera().WorldToScreenPoint(world); }
    Rgba PixelAt(Platform::Vector2 screen)
    {
        return Split(target->ReadPixel(static_cast<int>(screen.x), static_cast<int>(1280 - screen.y)));
    }
    // Mean colour of a small patch in the lower left of a cell's face, clear
    // of the mark in its middle.
    Mean FaceAt(Platform::Vector3 centre, float side)
    {
        const Platform::Vector2 s = Screen(centre);
        const int x0 = static_cast<int>(s.x - side * 0.32f), y0 = static_cast<int>(1280 - s.y + side * 0.08f);
        Mean m;
        int n = 0;
        for (int y = y0; y < y0 + 6; ++y)
            for (int x = x0; x < x0 + 6; ++x) {
                const Rgba p = Split(target->ReadPixel(x, y));
                m.r += p.r;
                m.g += p.g;
                m.b += p.b;
                ++n;
            }
        m.r /= n;
        m.g /= n;
        m.b /= n;
        return m;
    }
    float CellSide() const { return Cell(0, 0)->CellSize().x; }
    void Keep(const char* name)
    {
        // PLORRIX_KEEP_RENDER=folder keeps the frames a test reads, for a look.
        if (const char* out = std::getenv("PLORRIX_KEEP_RENDER")) target->SavePng(std::string(out) + "/" + name);
    }

    TestUtil::TempFolder folder;
    DrennGames::FrameWork::ClassicScene game;
};

} // namespace SdlTest
