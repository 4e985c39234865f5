// GamePlay's keys: a shape picked up, moved and placed by keyboard (or pad)
// goes through the drag's own steps, so the preview, the placement and the
// saved round are those of a drag.
#include <limits>

#include "Platform/Camera.h"
#include "Platform/Engine.h"
#include "Rules/ContentsServices.h"
#include "Rules/GamePlay.h"

namespace DrennGames {

using Platform::Key;
using Platform::Vector3;

void GamePlay::OnEnable() { node().GetEngine().GetInput().AddKeyHandler(GetNode(), this); }

Shape* GamePlay::TrayShapeInSlot(int slot) const { return spawner ? spawner->GetShapeInSlot(slot) : nullptr; }

bool GamePlay::OnKeyDown(const Platform::KeyPress& press)
{
    if (currentShape && !isHeldByKey) return false; // a finger has it
    if (press.key == Key::Escape) {
        if (!IsHeldByKey()) return false; // back, as ever
        LetGoCurrentShape();
        isHeldByKey = false;
        UnLockUIClose();
        return true;
    }
    if (isLockedInput) return false;
    if (!isPlaceableShape) {
        // The last placement is still resolving: the key counts once it is done.
        pendingKeys.push_back(press);
        return true;
    }
    switch (press.key) {
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3: {
        const int slot = static_cast<int>(press.key) - static_cast<int>(Key::Digit1);
        Shape* shape = TrayShapeInSlot(slot);
        if (!shape || !IsReachable(*shape)) return false;
        if (shape != currentShape) PickUpByKey(shape);
        return true;
    }
    case Key::Tab: return CycleByKey(press.shift ? -1 : 1);
    case Key::Left: return IsHeldByKey() && (MoveHeldByKey(0, -1), true);
    case Key::Right: return IsHeldByKey() && (MoveHeldByKey(0, 1), true);
    case Key::Up: return IsHeldByKey() && (MoveHeldByKey(-1, 0), true);
    case Key::Down: return IsHeldByKey() && (MoveHeldByKey(1, 0), true);
    case Key::Enter:
    case Key::Space:
        if (!IsHeldByKey()) return false;
        isHeldByKey = false;
        ReleaseShape();
        return true;
    default: return false;
    }
}

bool GamePlay::CycleByKey(int direction)
{
    int from = -1;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
        if (currentShape && TrayShapeInSlot(slot) == currentShape) from = slot;
    if (from < 0 && direction < 0) from = IClassicSpawner::SlotCount;
    // The next waiting shape that can be picked up; the held one when none can.
    for (int step = 1; step <= IClassicSpawner::SlotCount; ++step) {
        const int slot = ((from + direction * step) % IClassicSpawner::SlotCount + IClassicSpawner::SlotCount) %
                         IClassicSpawner::SlotCount;
        Shape* shape = TrayShapeInSlot(slot);
        if (!shape || shape == currentShape) continue;
        if (PickUpByKey(shape)) return true;
    }
    // Taken while the tray is in reach, so Tab never walks through a panel over it.
    if (currentShape) return true;
    for (int slot = 0; slot < IClassicSpawner::SlotCount; ++slot)
        if (Shape* shape = TrayShapeInSlot(slot); shape && IsReachable(*shape)) return true;
    return false;
}

bool GamePlay::IsKeyPlaceable(const BoardGrid& grid, const std::vector<GridCell>& footprint, GridCell anchor) const
{
    std::vector<GridCell> cells;
    if (!grid.TryGetCells(anchor, footprint, cells)) return false;
    if (!isTutorialMode) return true;
    std::vector<int> rows;
    std::vector<int> columns;
    grid.FullLinesThrough(cells, rows, columns);
    return ClassicTutorial::IsPlaceableAtTutorial(spawner ? spawner->GetWaveCount() : 0, static_cast<int>(rows.size()),
                                                  static_cast<int>(columns.size()));
}

bool GamePlay::IsReachable(Shape& shape) const
{
    if (!Platform::Engine::HasCurrent() || shape.ShapeBlocks.empty() || !shape.FirstBlock().BlockTr) return false;
    auto& engine = Platform::Engine::Current();
    const Platform::Vector2 screen = engine.MainCamera().WorldToScreenPoint(shape.FirstBlock().BlockTr->Position());
    const Platform::Node* hit = engine.GetInput().Raycast(screen);
    // The held shape's touch area may lie over the tray; it is no panel.
    const Shape* under = hit ? hit->GetComponentInParent<Shape>() : nullptr;
    return under && (under == &shape || under == currentShape);
}

bool GamePlay::PickUpByKey(Shape* shape)
{
    if (isLockedInput || !shape || (currentShape && !isHeldByKey) || !IsReachable(*shape)) return false;
    const BoardGrid grid = ReadGrid(false);
    const std::vector<GridCell> footprint = ShapeFootprint(*shape);
    if (footprint.empty()) return false;
    // Nearest the centre: the footprint's middle against the board's middle
    // (in half cells, so it stays whole); the first in row-major order on a tie.
    int sumRow = 0;
    int sumColumn = 0;
    for (const GridCell& offset : footprint) {
        sumRow += offset.Row;
        sumColumn += offset.Column;
    }
    const long n = static_cast<long>(footprint.size());
    std::optional<GridCell> best;
    long bestDistance = std::numeric_limits<long>::max();
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c) {
            if (!IsKeyPlaceable(grid, footprint, {r, c})) continue;
            const long dr = 2 * (r * n + sumRow) - (grid.Rows() - 1) * n;
            const long dc = 2 * (c * n + sumColumn) - (grid.Columns() - 1) * n;
            const long distance = dr * dr + dc * dc;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = GridCell{r, c};
            }
        }
    if (!best) {
        // Fits nowhere: it stays, and says so.
        if (shape != currentShape && shape->GetNode()) {
            Platform::Tween::Kill(shape->GetNode());
            shape->RestoreToContainer();
            Platform::Tween::PunchPosition(shape->GetNode(), {RefuseShakeDistance, 0.0f, 0.0f}, RefuseShakeSeconds);
        }
        if (ContentsServices::IsSoundExist()) ContentsServices::PlaySound(Defines::SoundKey::ShapeBlockPlaceFailed);
        return false;
    }
    if (currentShape) {
        // Another shape was held by key: it goes back first.
        LetGoCurrentShape();
        UnLockUIClose();
    }
    if (!SelectShape(shape, shape->GetNode()->Position())) return false;
    isHeldByKey = true;
    HoldByKeyAt(*best);
    return true;
}

bool GamePlay::MoveHeldByKey(int rowStep, int columnStep)
{
    if (!IsHeldByKey() || (rowStep == 0 && columnStep == 0)) return false;
    const BoardGrid grid = ReadGrid(false);
    const std::vector<GridCell> footprint = ShapeFootprint(*currentShape);
    GridCell at = keyAnchor;
    for (;;) {
        at = {at.Row + rowStep, at.Column + columnStep};
        if (at.Row < 0 || at.Column < 0 || at.Row >= grid.Rows() || at.Column >= grid.Columns()) return false;
        if (IsKeyPlaceable(grid, footprint, at)) break;
    }
    HoldByKeyAt(at);
    return true;
}

void GamePlay::HoldByKeyAt(GridCell anchor)
{
    keyAnchor = anchor;
    const Block* cell = CellAt(anchor);
    if (!cell || !currentShape) return;
    DragShapeTo(PointerWorldForCell(*cell), false);
}

void GamePlay::RunPendingKeys()
{
    if (pendingKeys.empty() || !isPlaceableShape) return;
    std::vector<Platform::KeyPress> keys;
    keys.swap(pendingKeys);
    for (size_t i = 0; i < keys.size(); ++i) {
        OnKeyDown(keys[i]);
        if (!isPlaceableShape) {
            // Resolving again: the rest waits for the next turn.
            pendingKeys.insert(pendingKeys.begin(), keys.begin() + static_cast<long>(i) + 1, keys.end());
            return;
        }
    }
}

} // namespace DrennGames
