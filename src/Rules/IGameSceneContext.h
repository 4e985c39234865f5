#pragma once
// IGameSceneContext: what the board rules ask of the live game scene
// controller. The scene controller implements it and registers itself in
// Inst while it is alive; the rules test Inst before every call, so they run
// without a scene (tests, the level editor, the simulator). The reports of a
// placement come in this order: UpdateScore, OnActiveComboCountImage (classic,
// lines cleared), EnableMatchImage, UpdatePlayData, SavePlayData.
#include "Core/Enums.h"
#include "Platform/Node.h"
#include "Platform/Vector.h"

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

    // --- the round flow --------------------------------------------------------------------
    virtual Defines::GameMode GetMode() const { return Defines::GameMode::Classic; }
    virtual int CurrentScore() const { return 0; }
    virtual void UpdateScore(int /*shapeBlockCount*/, int /*totalLineClearCount*/, int /*currentComboCount*/,
                             Platform::Vector2 /*position*/)
    {}
    virtual void OnActiveComboCountImage(int /*currentComboCount*/, Platform::Vector2 /*position*/) {}
    virtual void EnableMatchImage(int /*matchLinesCount*/, Platform::Vector2 /*position*/) {}
    virtual void UpdatePlayData() {}
    // The in-memory record to storage: after every placement, so a crash or a
    // kill loses at most the placement being resolved.
    virtual void SavePlayData() {}
    // No offered shape fits any more.
    virtual void OnGameOver() {}
    // Journey: the mission of the level is complete (input is already locked).
    virtual void OnGameClear() {}
    // A rocket collect target turns rocket spawning on with its chance.
    virtual void SetRocketSpawn(bool /*isSpawnRocket*/, float /*rocketSpawnChance*/) {}
};

} // namespace DrennGames
