#pragma once
// IShapeSpawnerContext: what the tray spawner reads from the live game scene
// controller: the running score (classic tier, journey score missions), and
// in journey mode the failures of the level, the rocket settings and the
// mission progress. The controller registers itself in Inst while it is
// alive; without one the spawner deals as at score 0 and decorates nothing.
#include <vector>

#include "Core/Enums.h"

namespace DrennGames {

class IShapeSpawnerContext {
public:
    virtual ~IShapeSpawnerContext() = default;

    // The live controller, or null. Set by the controller (or a test).
    static inline IShapeSpawnerContext* Inst = nullptr;

    virtual int CurrentScore() const = 0;
    // Journey only: failures of the current level in this run.
    virtual int CurrentFailedCount() const { return 0; }
    virtual bool IsSpawnRocket() const { return false; }
    virtual float RocketSpawnChance() const { return 0.0f; }
    // Journey collect missions: items collected so far, and the jewel colours
    // whose targets are already met.
    virtual int GetAllCurrentCollectCount() const { return 0; }
    virtual std::vector<Defines::BlockColor> GetCollectCompletedJewelColors() const { return {}; }
};

} // namespace DrennGames
