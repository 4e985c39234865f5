#pragma once
// IGameSceneContext: what the board rules ask of the live game scene
// controller. The scene controller implements it and registers itself in
// Inst while it is alive; the rules test Inst before every call, so they run
// without a scene (tests, the level editor, the simulator).
#include "Platform/Node.h"

namespace DrennGames {

class IGameSceneContext {
public:
    virtual ~IGameSceneContext() = default;

    // The live controller, or null. Set by the controller (or a test).
    static inline IGameSceneContext* Inst = nullptr;

    // Bubble overlays take part in the journey bubble animation.
    virtual void AddBubbleRectTr(Platform::Node* bubbleRectTr) = 0;
    virtual void RemoveBubbleRectTr(Platform::Node* bubbleRectTr) = 0;

    // Combo display: (duration left, maximum duration, combo count, theme change allowed).
    virtual void OnUpdateCombo(int comboDurationCount, int maxComboDurationCount, int currentComboCount,
                               bool isChangeThemeUI) = 0;
    // The combo lapsed: back to the board's normal theme.
    virtual void RestoreThemeUI(bool isPlayWithParticle) = 0;

    // Journey: the mission of the level is complete (input is already locked).
    virtual void OnGameClear() {}
    // No offered shape fits any more (the rules have locked input).
    virtual void OnGameOver() {}
    // A rocket collect target turns rocket spawning on with its chance.
    virtual void SetRocketSpawn(bool /*isSpawnRocket*/, float /*rocketSpawnChance*/) {}
};

} // namespace DrennGames
