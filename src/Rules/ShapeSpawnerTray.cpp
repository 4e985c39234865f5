#include "Rules/ShapeSpawnerTray.h"

#include "Rules/Shape.h"

namespace DrennGames {

Shape* ShapeSpawnerTray::GetShapeInSlot(int slot) const
{
    if (slot < 0 || slot >= SlotCount) return nullptr;
    Platform::Node* container = shapeContainerTrs[static_cast<size_t>(slot)];
    if (!container) return nullptr;
    // Straight over the list: this runs for every move a bot weighs.
    for (const auto& spawned : spawnedShapeList)
        if (spawned.IsActive() && spawned.shape->ContainerTr() == container) return spawned.shape;
    return nullptr;
}

void ShapeSpawnerTray::ForceTray(const Ids& ids, const Colors& colors)
{
    DespawnAllShapes();
    const Ids spawned = SpawnShapeFromIds(ids, &colors, false);
    StartAppear(spawned, 0.0f);
}

} // namespace DrennGames
