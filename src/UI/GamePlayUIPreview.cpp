/*
 * Lays a still board and tray of plain sprites into the real HUD, then starts one named state for
 * a capture. The order is fixed: the name is checked, the HUD is built on a new canvas, scores and
 * an empty combo gauge are set, board and tray are filled, and last a single branch starts the
 * chosen pop-up or panel. The pieces are images, not game blocks, so no game logic acts on them.
 */
#include "UI/GamePlayUIPreview.h"

#include <algorithm>

#include "Localization/LocalizationManager.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Resources.h"
#include "UI/GamePlayUI.h"
#include "UI/GamePlayUIBuilder.h"
#include "UI/IGameSceneUIContext.h"
#include "UI/RatePanel.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"

namespace DrennGames::UI {

using Platform::Image;
using Platform::Node;
using Platform::Vector2;
using Platform::Vector3;

namespace {
// 576 / 8 = 72 units a cell; images are drawn 2 units smaller, at 70, which leaves a thin gap
// between neighbours.
constexpr float Pitch = GamePlayUILayout::BoardSpan / 8.0f;

Vector2 CellCentre(int row, int column)
{
    // Row 0 is the top row because y points up: row 0, column 0 gives (-252, 252) and row 7,
    // column 7 gives (252, -252).
    return {(static_cast<float>(column) - 3.5f) * Pitch, (3.5f - static_cast<float>(row)) * Pitch};
}

void AddImage(Platform::Engine& engine, Node* parent, const std::string& key, Vector2 position, float side)
{
    Node* n = parent->CreateChild(key);
    n->SetAnchoredPosition(position);
    n->SetSizeDelta({side, side});
    n->AddComponent<Image>()->Sprite = engine.Resources().GetSprite(key);
}

// A mid-game board: a few settled pieces, rows 5 and 6 nearly full.
void BuildBoard(Platform::Engine& engine, Node* board, const std::string& emptyKey)
{
    const char* rows[8] = {
        "........", "..44....", "..4...9.", "66....99", "6..22..1", "7777.511", "55.1.1.1", "5..1...2",
    };
    // The whole grid of empty cells goes in first, so that the pieces, added later under the same
    // parent, draw over it.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) AddImage(engine, board, emptyKey, CellCentre(r, c), Pitch - 2);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const char cell = rows[r][c];
            if (cell == '.') continue;
            // The digit in the map is itself the sprite key.
            AddImage(engine, board, std::string(1, cell), CellCentre(r, c), Pitch - 2);
        }
}

void BuildTray(Platform::Engine& engine, Node* tray)
{
    const float pitch = 46.0f;
    auto shape = [&](float x, const std::vector<std::pair<int, int>>& cells, const char* key) {
        // The largest row and column centre the shape on x, which needs cells counted from 0. The
        // shape at -220 has maxColumn 2 and maxRow 1, so its columns sit at -266, -220 and -174
        // and its rows at 23 and -23.
        int maxRow = 0, maxColumn = 0;
        for (auto [r, c] : cells) {
            maxRow = std::max(maxRow, r);
            maxColumn = std::max(maxColumn, c);
        }
        for (auto [r, c] : cells)
            AddImage(engine, tray, key,
                     {x + (static_cast<float>(c) - maxColumn * 0.5f) * pitch,
                      (maxRow * 0.5f - static_cast<float>(r)) * pitch},
                     pitch - 2);
    };
    shape(-220, {{0, 0}, {1, 0}, {1, 1}, {1, 2}}, "4");
    shape(0, {{0, 0}, {0, 1}, {0, 2}}, "6");
    shape(220, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, "2");
}

// The settled record shows what a first 800-point round earns.
struct PreviewController : IGameSceneUIContext {
    void OnRevive() override {}
    void EnableResultWithGameOverEffect() override {}
    void OnStartNewGame(bool) override {}
    void ChangeSceneToMain() override {}
    Defines::EventType GetEventType() override { return Defines::EventType::None; }
    bool IsSuccessUnlockJourneyMode() override { return true; }
};

Vector3 WorldOf(Node* board, int row, int column)
{
    // Pop-ups are placed by world position, while CellCentre is local to the board node.
    const Vector2 p = board->TransformPoint(CellCentre(row, column));
    return {p.x, p.y, 0};
}
} // namespace

const std::vector<std::string>& GamePlayUIPreview::States()
{
    // A name added here needs its own branch in Build; without one, Build would return true and
    // show just the plain HUD.
    static const std::vector<std::string> states{"hud", "combo", "revive", "result", "record", "pause", "quit", "rate"};
    return states;
}

bool GamePlayUIPreview::Build(Platform::Engine& engine, const std::string& state)
{
    const auto& states = States();
    // Tested before anything is created, so an unknown name leaves the engine untouched.
    if (std::find(states.begin(), states.end(), state) == states.end()) return false;
    FrameWork::LocalizationManager::Create(engine);
    Node* canvas = engine.CreateCanvas("PreviewCanvas");
    GamePlayUIBuilder::Parts parts = GamePlayUIBuilder::Build(engine, canvas);
    GamePlayUI& ui = *parts.ui;
    ui.Initialize();
    ui.SetBestScoreText(3120);
    ui.SetCurrentScoreText(2480);
    ui.SetComboCountText(0);
    ui.SetComboImages(0, 3, false);
    // The combo state picks its empty-cell sprite here, since its ChangeThemeUI calls get an empty
    // block list and so cannot reach these images.
    BuildBoard(engine, parts.boardRoot, state == "combo" ? "theme3_0" : "theme1_0");
    BuildTray(engine, parts.trayRoot);

    if (state == "hud") {
        ui.SetComboCountText(3);
        ui.SetComboImages(2, 3, false);
        ui.PlayFloatingTextAsync(60, 40, WorldOf(parts.boardRoot, 4, 3), 0.0f);
    } else if (state == "combo") {
        // Fifth combo at full duration: theme 2 of the streak, combo and line pop-ups.
        std::vector<Block*> none;
        ui.ChangeThemeUI(false, none);
        ui.ChangeThemeUI(false, none);
        ui.SetComboCountText(15);
        ui.SetComboImages(3, 3, false);
        ui.IncrementCurrentScore(2480, 2604, false);
        ui.PlayComboCountImage(15, WorldOf(parts.boardRoot, 3, 4));
        ui.PlayMatchLineImageTween(3, WorldOf(parts.boardRoot, 6, 3));
    } else if (state == "revive") {
        ui.revivePanel->ReviveProcessAsync();
    } else if (state == "result") {
        ui.EnableClassicModeResultPanelAsync(2480, 3120, 0.0f);
    } else if (state == "record") {
        // Static because Inst keeps the pointer after Build returns, while the result may still be
        // playing in later frames.
        static PreviewController controller;
        IGameSceneUIContext::Inst = &controller;
        // 3560 beats the best of 3120, where the plain result state stays below it with 2480.
        ui.EnableClassicModeResultPanelAsync(3560, 3120, 0.0f);
    } else if (state == "pause") {
        ui.OnButtonEnableOptionPanel();
    } else if (state == "quit") {
        ui.ActiveQuitPanel();
    } else if (state == "rate") {
        parts.ratePanel->EnablePanel();
        parts.ratePanel->OnButtonSetRateCount(4);
    }
    return true;
}

} // namespace DrennGames::UI
