/*
 * Lays out a sample of the game screen from hard-coded texts, sizes and sprite keys. Build creates
 * the canvas and adds backdrop, HUD, board and tray in that order. BoardCells supplies the table
 * of pieces and CellCentre turns a row and column into a canvas position; Build subtracts
 * BoardCentre from it, because the pieces are children of the board node. The file-local helpers
 * wrap UiBuilder and assemble the tray shapes, which share the plain block material with the
 * board.
 */
#include "UI/DemoScene.h"

#include <algorithm>
#include <memory>

#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Material.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "UI/ParticlePresets.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using namespace Platform;

namespace {

Node* AddImage(Node* parent, const std::string& name, const std::string& key, Vector2 position, Vector2 size,
               Color tint = Color::White())
{
    return UiBuilder::AddImage(parent, name, key, position, size, tint)->GetNode();
}

// One tray piece: cells (row, column) of a shape, centred on `centre`.
void AddShape(Node* tray, const std::string& name, Vector2 centre, const std::vector<std::pair<int, int>>& cells,
              const std::string& key, const MaterialPtr& material)
{
    constexpr float pitch = 46.0f;
    // A first pass finds the shape's extent, which both the node size and the centring need.
    // Indices count from 0, so a largest row of 2 and column of 1 mean three rows by two columns,
    // and the node becomes 92 wide and 138 high.
    int maxRow = 0, maxColumn = 0;
    for (auto [r, c] : cells) {
        maxRow = std::max(maxRow, r);
        maxColumn = std::max(maxColumn, c);
    }
    Node* shape = tray->CreateChild(name);
    shape->SetAnchoredPosition(centre);
    shape->SetSizeDelta({pitch * static_cast<float>(maxColumn + 1), pitch * static_cast<float>(maxRow + 1)});
    for (auto [r, c] : cells) {
        // Offsets run from the middle of the shape, with y turned over because rows count
        // downwards. With three rows and two columns, cell (0, 0) lands at (-23, 46) and cell (2,
        // 1) at (23, -46).
        const Vector2 p{(static_cast<float>(c) - maxColumn * 0.5f) * pitch,
                        (maxRow * 0.5f - static_cast<float>(r)) * pitch};
        // Two units less than the pitch leaves a thin gap between neighbours, as CellSpacing does
        // on the board.
        Node* cell = AddImage(shape, "ShapeBlock", key, p, {pitch - 2, pitch - 2});
        cell->GetComponent<Image>()->Material = material;
    }
}
} // namespace

const std::vector<DemoBoardCell>& DemoScene::BoardCells()
{
    // The lambda builds the table on the first call and it is kept until the program ends, so
    // callers may hold on to the returned reference. A cell without an entry, such as (1, 6), is
    // an empty one.
    static const std::vector<DemoBoardCell> cells = [] {
        std::vector<DemoBoardCell> out;
        auto put = [&](int r, int c, const char* key) { out.push_back({r, c, key}); };
        // Row 0: the eight block colours, a full row about to break.
        const char* colours[] = {"9", "1", "2", "6", "5", "4", "7", "10"};
        for (int c = 0; c < 8; ++c) put(0, c, colours[c]);
        const char* jewels[] = {"10_r", "10_o", "10_y", "10_g", "10_b", "10_p"};
        for (int c = 0; c < 6; ++c) put(1, c, jewels[c]);
        put(1, 7, "5");
        const char* dolls[] = {"box_bunny",     "box_pengsu",    "box_alien1",     "box_alien2",
                               "box_koala",     "box_kangaroo",  "box_elephant_0", "box_elephant_1",
                               "box_chinese_0", "box_chinese_1", "box_dummy_0",    "box_dummy_1"};
        // The twelve keys are split over two rows: entries 0 to 5 go to row 2 and, through the
        // offset of 6 in the later loop, entries 6 to 11 go to row 3. Column 6 stays empty in
        // both.
        for (int i = 0; i < 6; ++i) put(2, i, dolls[i]);
        put(2, 7, "9");
        for (int i = 0; i < 6; ++i) put(3, i, dolls[6 + i]);
        put(3, 7, "4");
        // The 2x2 lemon crate: quarters 0 TL, 1 TR, 2 BL, 3 BR.
        put(4, 0, "lemon_4_0");
        put(4, 1, "lemon_4_1");
        put(5, 0, "lemon_4_2");
        put(5, 1, "lemon_4_3");
        put(4, 3, "6");
        put(4, 4, "5");
        put(4, 6, "box_rocket");
        put(4, 7, "2");
        put(5, 3, "9");
        put(5, 4, "9");
        put(5, 5, "1");
        put(5, 7, "7");
        put(6, 1, "4");
        put(6, 2, "4");
        put(6, 3, "4");
        put(6, 6, "6");
        put(6, 7, "6");
        put(7, 0, "10");
        put(7, 1, "10");
        put(7, 3, "2");
        put(7, 4, "2");
        put(7, 5, "2");
        put(7, 7, "5");
        return out;
    }();
    return cells;
}

// Index 3.5 is the middle of eight cells, so the centres lie at half-pitch offsets from
// BoardCentre. Cell (0, 0) gives (-252, 292) and cell (7, 7) gives (252, -212).
Vector2 DemoScene::CellCentre(int row, int column)
{
    return {BoardCentre.x + (static_cast<float>(column) - 3.5f) * CellPitch,
            BoardCentre.y + (3.5f - static_cast<float>(row)) * CellPitch};
}

Node* DemoScene::Build(Engine& engine)
{
    Node* canvas = engine.CreateCanvas("DemoCanvas");
    // 72 less 2 gives pictures of 70 units, placed at a pitch of 72.
    const float cell = CellPitch - CellSpacing;

    // Backdrop, stretched over the whole canvas.
    Node* backdrop = AddImage(canvas, "Backdrop", "theme1_1", {}, {});
    backdrop->Stretch();

    // HUD: best score (left), score (centre), combo gauge, pause button.
    Node* hud = canvas->CreateChild("Hud");
    hud->Stretch();
    AddImage(hud, "BestPlate", "theme1_4", {-230, 575}, {210, 77});
    UiBuilder::AddText(hud, "BestText", "12,800", {-210, 573}, {150, 60}, 34, true, Color::FromRgb(0xffe27a));
    UiBuilder::AddText(hud, "ScoreText", "2,480", {0, 490}, {420, 110}, 92, true);
    AddImage(hud, "Pause", "icon_pause", {300, 580}, {72, 72});
    Node* gauge = AddImage(hud, "GaugeFrame", "gauge_frame", {0, 410}, {360, 52});
    Node* fill = AddImage(gauge, "GaugeFill", "gauge_fill_1", {}, {344, 40});
    auto* fillImage = fill->GetComponent<Image>();
    // The horizontal fill cuts the picture's width, so an amount of 0.62 shows about 213 of its
    // 344 units.
    fillImage->Type = ImageType::Filled;
    fillImage->Method = FillMethod::Horizontal;
    fillImage->SetFillAmount(0.62f);
    AddImage(gauge, "GaugeCover", "gauge_cover_1", {}, {344, 40});
    UiBuilder::AddText(gauge, "ComboText", "COMBO 3", {0, 0}, {340, 44}, 26, true);

    // Board: plate, empty cells, then the pieces on top.
    Node* board = canvas->CreateChild("Board");
    board->SetAnchoredPosition(BoardCentre);
    // Eight cells at a pitch of 72 make 576. The plate is 616, so it reaches 20 units beyond the
    // cells on each side.
    board->SetSizeDelta({576, 576});
    AddImage(board, "Plate", "theme1_2", {}, {616, 616});
    Node* cells = board->CreateChild("Cells");
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) AddImage(cells, "Empty", "theme1_0", CellCentre(r, c) - BoardCentre, {cell, cell});

    // Every block shares one material, as the game's do; the full top row
    // glows through its own copy.
    auto blockMaterial = std::make_shared<Material>("Block");
    // The glow needs a material of its own because a value set on a material reaches the images
    // that point to it; on the shared one it would light the whole board and the first two tray
    // shapes.
    auto glowMaterial = std::make_shared<Material>("BlockGlow");
    glowMaterial->SetFloat(Material::OutlineGlow, 0.9f);
    glowMaterial->SetFloat(Material::OutlineWidth, 7.0f);
    glowMaterial->SetColor(Material::OutlineColor, Color::FromRgb(0xfff3a0));
    Node* blocks = board->CreateChild("Blocks");
    for (const DemoBoardCell& bc : BoardCells()) {
        Node* n = AddImage(blocks, "Cell_" + std::to_string(bc.row) + "_" + std::to_string(bc.column), bc.key,
                           CellCentre(bc.row, bc.column) - BoardCentre, {cell, cell});
        n->GetComponent<Image>()->Material = bc.row == 0 ? glowMaterial : blockMaterial;
    }
    // Overlays: ice over two blocks, bubbles over an empty cell and a block.
    Node* overlays = board->CreateChild("Overlays");
    auto overlay = [&](int r, int c, const char* key) {
        AddImage(overlays, key, key, CellCentre(r, c) - BoardCentre, {cell, cell});
    };
    overlay(4, 3, "ice1");
    overlay(4, 4, "ice2");
    overlay(4, 5, "bubble");
    overlay(5, 5, "bubble");

    // The line beam and a burst of sparks over the breaking row.
    Node* beam = AddImage(board, "LineBreaking_Vfx", "LineBreaking_Vfx",
                          CellCentre(0, 0) - BoardCentre + Vector2{252, 0}, {600, 56}, Color::FromRgb(0xfff3a0, 0.4f));
    (void)beam;
    // Cell (0, 0) lies 252 units left of the board's middle, so adding 252 puts the burst at the
    // centre of the top row, where the beam also sits.
    Node* burst = board->CreateChild("Burst");
    burst->SetAnchoredPosition(CellCentre(0, 0) - BoardCentre + Vector2{252, 0});
    auto* sparks = burst->AddComponent<ParticleEmitter>();
    ParticlePresets::LineSparks(*sparks);
    sparks->Play();

    // Tray of three shapes; the last one fits nowhere, so it is greyed.
    Node* tray = canvas->CreateChild("Tray");
    tray->SetAnchoredPosition({0, -450});
    tray->SetSizeDelta({680, 220});
    AddImage(tray, "TrayBackdrop", "theme1_6", {}, {680, 220});
    // A third material keeps the greyscale on the last shape while the other two keep the normal
    // block look.
    auto greyMaterial = std::make_shared<Material>("BlockGrey");
    greyMaterial->SetFloat(Material::GreyscaleBlend, 1.0f);
    AddShape(tray, "Shape0", {-220, 0}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, "1", blockMaterial);
    AddShape(tray, "Shape1", {0, 0}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, "4", blockMaterial);
    AddShape(tray, "Shape2", {220, 0}, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}, "7", greyMaterial);

    UiBuilder::AddText(canvas, "Caption", "Classic  ·  클래식  ·  クラシック", {0, -590}, {680, 50}, 28, false,
                       Color::FromRgb(0xc9d0ff));
    return canvas;
}

} // namespace DrennGames::UI
