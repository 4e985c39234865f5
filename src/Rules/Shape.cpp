/*
 * Builds a shape from cell nodes, ties its data to them, and lets it be dragged, coloured and
 * returned to the pool. CreatePrefab lays out the nodes once; a copy carries the data without node
 * pointers, and Bind finds its own cells by name when they are first needed. A spawner then
 * assigns a slot with SetContainerTransform, the drag methods move the shape away from that slot
 * and back, and Despawn resets it for its next use.
 */
#include "Rules/Shape.h"

#include <algorithm>

#include "Core/Extensions.h"
#include "Platform/Engine.h"
#include "Platform/Tween.h"
#include "Rules/ContentsServices.h"
#include "Rules/IShapeSpawner.h"

namespace DrennGames {

using namespace Defines;
using Platform::Color;
using Platform::Image;
using Platform::Node;
using Platform::Tween;
using Platform::Vector3;

namespace {
// CreatePrefab names the cells and Bind looks them up by this name, with k as the index in
// ShapeBlocks, so both must keep the same order.
std::string CellName(size_t k) { return "Block_" + std::to_string(k); }
} // namespace

// Copies keep the template's data; their cells are found again by name.
Shape::Shape(const Shape& other)
    : Platform::Cloneable<Shape>(other), ShapeID(other.ShapeID), DefaultColor(other.DefaultColor),
      StartOffsetX(other.StartOffsetX), StartOffSetY(other.StartOffSetY), ShapeBlocks(other.ShapeBlocks)
{
    // The copied pointers refer to the source's cells. Kept, they would make the copy recolour the
    // template instead of itself.
    for (auto& cell : ShapeBlocks) {
        cell.BlockTr = nullptr;
        cell.Image = nullptr;
        cell.ReleaseOutline();
    }
}

Node* Shape::CreatePrefab(Node* parent, const Layout& layout)
{
    Node* root = parent ? parent->CreateChild(layout.Name) : Platform::Engine::Current().CreateRoot(layout.Name);
    root->SetActive(false);
    auto* shape = root->AddComponent<Shape>();
    shape->ShapeID = layout.ShapeID;
    shape->DefaultColor = layout.DefaultColor;
    // In a cell x is the row and y the column. Without given offsets the first cell decides: (1,
    // 2) gives StartOffsetX -1 and StartOffSetY 2.
    const Platform::Vector2Int first = layout.Cells.empty() ? Platform::Vector2Int{} : layout.Cells.front();
    shape->StartOffsetX = layout.StartOffsetX.value_or(-first.x);
    shape->StartOffSetY = layout.StartOffSetY.value_or(first.y);

    int minRow = 0, maxRow = 0, minColumn = 0, maxColumn = 0;
    for (size_t k = 0; k < layout.Cells.size(); ++k) {
        const auto& c = layout.Cells[k];
        // The first cell seeds all four bounds. Without the k == 0 test a shape whose rows start
        // at 2 would keep a minimum of 0 and sit off centre.
        if (k == 0 || c.x < minRow) minRow = c.x;
        if (k == 0 || c.x > maxRow) maxRow = c.x;
        if (k == 0 || c.y < minColumn) minColumn = c.y;
        if (k == 0 || c.y > maxColumn) maxColumn = c.y;
    }
    // Halves are kept on purpose: rows 0 and 1 give 0.5, which puts the root's middle between the
    // two rows.
    const float centreRow = (minRow + maxRow) * 0.5f;
    const float centreColumn = (minColumn + maxColumn) * 0.5f;
    // Three columns are two steps apart from first to last, plus one full cell for the outer
    // edges.
    root->SetSizeDelta({(maxColumn - minColumn) * CellStep + CellSize, (maxRow - minRow) * CellStep + CellSize});
    // First child, so the cells draw above it.
    Node* touch = root->CreateChild(TouchAreaName);
    // Divided by the tray scale because the shape is shrunk there, so at rest the area measures
    // DefaultSlotSide. FitTouchAreaToSlot replaces this once a slot with a size is known.
    touch->SetSizeDelta(Platform::Vector2{DefaultSlotSide, DefaultSlotSide} * (1.0f / inContainerScale));
    touch->AddComponent<Image>()->SetColor({1, 1, 1, 0});
    for (size_t k = 0; k < layout.Cells.size(); ++k) {
        const auto& c = layout.Cells[k];
        Node* cellTr = root->CreateChild(CellName(k));
        cellTr->SetSizeDelta({CellSize, CellSize});
        // Columns grow to the right and rows downwards, hence the minus: with rows 0 and 1, row 0
        // lands at plus half a step.
        cellTr->SetAnchoredPosition({(c.y - centreColumn) * CellStep, -(c.x - centreRow) * CellStep});
        cellTr->AddComponent<Image>();
        Node* outline = cellTr->CreateChild("Outline");
        outline->Stretch();
        outline->AddComponent<Image>()->RaycastTarget = false;
        outline->SetActive(false);
        shape->ShapeBlocks.emplace_back(cellTr, nullptr, c.x, c.y, Defines::BlockType::Normal);
    }
    shape->bound = false;
    return root;
}

void Shape::Bind()
{
    // The search runs once per object; later calls return here, which is why methods that touch
    // cells can call Bind freely.
    if (bound || !GetNode()) return;
    bound = true;
    shapeBlockImages.clear();
    for (size_t k = 0; k < ShapeBlocks.size(); ++k) {
        auto& cell = ShapeBlocks[k];
        cell.BlockTr = node().Find(CellName(k));
        // A cell whose node is not found keeps null pointers, so users must test them. Such a cell
        // is also left out of shapeBlockImages, whose indices then no longer match ShapeBlocks.
        cell.Image = cell.BlockTr ? cell.BlockTr->GetComponent<Image>() : nullptr;
        Node* outline = cell.BlockTr ? cell.BlockTr->Find("Outline") : nullptr;
        cell.SetOutline(outline ? outline->GetComponent<Image>() : nullptr);
        if (cell.Image) shapeBlockImages.push_back(cell.Image);
    }
}

// The shape must have at least one cell: front() on an empty vector is undefined.
const ShapeBlock& Shape::FirstBlock()
{
    Bind();
    return ShapeBlocks.front();
}

const std::vector<Image*>& Shape::ShapeBlockImages()
{
    Bind();
    return shapeBlockImages;
}

void Shape::StopAnimations()
{
    // Tweens are stopped by target: moves and scales run on the node, colour fades on each image,
    // so both have to be killed.
    Tween::Kill(GetNode());
    for (Image* image : ShapeBlockImages()) Tween::Kill(image);
}

// --- tray and drag -------------------------------------------------------------------

void Shape::Appear()
{
    if (!containerTr) return;
    SetBlockImageColors(Color::White());
    // Starts from nothing at the slot and grows to the tray scale; OutBack goes slightly past that
    // size before settling.
    node().SetLocalScale(0.0f);
    node().SetPosition(containerTr->Position());
    Tween::Scale(GetNode(), inContainerScale, AppearSeconds).SetEase(Platform::Ease::OutBack);
}

void Shape::RestoreToContainer()
{
    if (containerTr) node().SetPosition(containerTr->Position());
    node().SetLocalScale(insideShapeSpawnerScale);
}

void Shape::OnShapeSelected(float sizeIncreasedRatio, Vector3 worldPosition, float liftWhileHeld)
{
    if (!shapeSpawner) return;
    // Stored before the move below, which adds it to y, and kept for the later moves of the same
    // drag.
    lift = liftWhileHeld;
    shapeSpawner->OnShapeSelected(this, containerTr);
    // A return tween may still be running from the last release; it would pull the shape back to
    // its slot and shrink it while held.
    Tween::Kill(GetNode());
    node().SetLocalScale(sizeIncreasedRatio);
    MoveShapeInfoToDirectly(worldPosition);
    if (ContentsServices::IsSoundExist()) ContentsServices::PlaySound(SoundKey::ShapeBlockSelected);
}

void Shape::MoveShapeInfoToDirectly(Vector3 worldPosition)
{
    node().SetPosition({worldPosition.x, worldPosition.y + lift, worldPosition.z});
}

void Shape::MoveShapeInfoToLerp(Vector3 worldPosition, float speed)
{
    const Vector3 target{worldPosition.x, worldPosition.y + lift, worldPosition.z};
    const Vector3 current = node().Position();
    if (Vector3::Distance(current, target) < 0.01f) return;
    // Unscaled time keeps the drag moving while game time is paused. At speed 20 and a frame of
    // 0.016 s, t is 0.32; the upper limit of 1 keeps a long frame from carrying the shape past its
    // target.
    const float t = std::clamp(speed * Platform::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    node().SetPosition(Vector3::LerpUnclamped(current, target, t));
}

void Shape::OnShapeInfoSelectEnded()
{
    // A shape without a slot stays where it was let go and only shrinks back.
    if (containerTr) Tween::Move(GetNode(), containerTr->Position(), ReturnSeconds);
    Tween::Scale(GetNode(), insideShapeSpawnerScale, ReturnSeconds);
}

void Shape::SetContainerTransform(Node* slot, IShapeSpawner* spawner)
{
    containerTr = slot;
    shapeSpawner = spawner;
    FitTouchAreaToSlot();
}

void Shape::FitTouchAreaToSlot()
{
    Node* touch = node().Find(TouchAreaName);
    if (!touch || !containerTr) return;
    const Platform::Vector2 slot = containerTr->SizeDelta();
    // A slot without a size leaves the touch area as it is, rather than shrinking it to nothing.
    if (slot.x <= 0 || slot.y <= 0) return;
    // Resting at the tray's scale, the area covers the slot exactly.
    touch->SetSizeDelta(slot * (1.0f / inContainerScale));
}

void Shape::ReleaseContainerTransform()
{
    containerTr = nullptr;
    shapeSpawner = nullptr;
}

void Shape::Despawn()
{
    Bind();
    ContentsServices::Despawn(GetNode());
    for (auto& cell : ShapeBlocks) {
        // The same copy is dealt again later, so white must undo a fade left by
        // SetShapeBlocksColorToGray.
        if (cell.Image) cell.Image->SetColor(Color::White());
        cell.DisableOutline();
        cell.Clear();
    }
    ReleaseContainerTransform();
}

// --- colouring ---------------------------------------------------------------------------

void Shape::SetShapeBlockColors(BlockColor targetColor)
{
    SetAllShapeBlockToNormal(targetColor);
    DefaultColor = targetColor;
}

void Shape::SetAllShapeBlockToNormal(BlockColor color)
{
    Bind();
    const auto* sprite = ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(color));
    for (auto& cell : ShapeBlocks) {
        // A copy may have carried gears before; the gear is cleared here along with the change to
        // a normal block.
        cell.GearType = Defines::GearType::None;
        cell.SetType(Defines::BlockType::Normal, color, sprite);
    }
}

int Shape::RandomShapeBlockIndex(Platform::Random& random)
{
    Bind();
    // Gives an index from 0 to the cell count minus one, drawn from the caller's generator, so it
    // needs at least one cell.
    return random.Range(0, static_cast<int>(ShapeBlocks.size()));
}

void Shape::SetShapeBlockToJewel(BlockColor targetColor, int targetShapeBlockIndex)
{
    Bind();
    const int index = targetShapeBlockIndex;
    // An index outside the cells leaves the shape unchanged, without any report.
    if (index < 0 || index >= static_cast<int>(ShapeBlocks.size())) return;
    auto& cell = ShapeBlocks[static_cast<size_t>(index)];
    cell.GearType = Defines::GearType::None;
    cell.SetType(Defines::BlockType::Jewel, targetColor,
                 ContentsServices::GetSprite(Extensions::ToKeyJewelBlock(targetColor)));
}

void Shape::SetShapeBlockToRocket(int targetShapeBlockIndex)
{
    Bind();
    const int index = targetShapeBlockIndex;
    if (index < 0 || index >= static_cast<int>(ShapeBlocks.size())) return;
    ShapeBlocks[static_cast<size_t>(index)].SetType(
        Defines::GearType::Rocket, ContentsServices::GetSprite(Extensions::ToKey(Defines::GearType::Rocket)));
}

// Cells of Normal, Jewel, Normal give 1 and a pointer to the middle one; no special cell, or two
// of them, gives -1 and null. The pointer leads into ShapeBlocks, so it must not outlive this
// shape.
int Shape::TryGetLevelModeBlock(const ShapeBlock*& shapeBlock)
{
    shapeBlock = nullptr;
    int found = -1;
    for (size_t k = 0; k < ShapeBlocks.size(); ++k) {
        if (ShapeBlocks[k].BlockType == Defines::BlockType::Normal) continue;
        if (found != -1) {
            shapeBlock = nullptr;
            return -1; // more than one special cell: none is reported
        }
        found = static_cast<int>(k);
        shapeBlock = &ShapeBlocks[k];
    }
    return found;
}

void Shape::SetBlockImageColors(Color color)
{
    for (Image* image : ShapeBlockImages()) image->SetColor(color);
}

void Shape::SetShapeBlocksColorToGray()
{
    for (Image* image : ShapeBlockImages()) Tween::ColorTo(image, GrayColor, GraySeconds);
}

void Shape::SetShapeBlockToGear(GearType gearType)
{
    Bind();
    const auto* sprite = ContentsServices::GetSprite(Extensions::ToKey(gearType));
    for (auto& cell : ShapeBlocks) cell.SetType(gearType, sprite);
}

void Shape::ClearAllShapeBlocks()
{
    Bind();
    // The cells are emptied but stay in the list, so their indices remain valid.
    for (auto& cell : ShapeBlocks) {
        cell.Clear();
        cell.SetBlockSprite(nullptr);
    }
}

// The node and images are tween targets and get reused by the pool, so no animation may go on
// after the shape is switched off.
void Shape::OnDisable() { StopAnimations(); }

} // namespace DrennGames
