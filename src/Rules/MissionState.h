#pragma once
// MissionState: the keeper of a journey level's mission. It counts what
// the hits collect (OnUpdateCollect, raised by the board for every collected
// item) and follows the score (OnUpdateScore, raised by the scene controller
// after each placement), answers whether the mission is done or how far it
// has come, and hands its counts out and back for a level in progress.
// Counting is immediate; the collect effects wait in particlesTaskList until
// the journey rules ask the display to play them.
//
// It listens to the two static events only between Initialize and its
// destruction (or the next Initialize), so a stale keeper never counts. The
// HUD's AchievementPanel is this state with its display on top; the rules
// (the board, the journey controller) only ever see the state.
#include <functional>
#include <utility>
#include <vector>

#include "Core/Enums.h"
#include "Entities/Achievement.h"
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Vector.h"
#include "Rules/CollectSlot.h"

namespace DrennGames {

class MissionState : public Platform::Component {
public:
    // (block type, block colour, gear type, world position of the cell)
    static inline Platform::Event<Defines::BlockType, Defines::BlockColor, Defines::GearType, Platform::Vector3>
        OnUpdateCollect;
    // The journey score after a placement.
    static inline Platform::Event<int> OnUpdateScore;

    // One queued collect effect: the slot that counted and where the item was.
    struct ParticleTask {
        int SlotIndex = -1;
        Platform::Vector3 Position{};
    };

    MissionState() = default;
    MissionState(const MissionState&) = delete;
    MissionState& operator=(const MissionState&) = delete;
    ~MissionState() override;

    // Sets up the mission of a level; null is an error (std::invalid_argument),
    // a mission type other than score or collect is not implemented.
    void Initialize(const Achievement* achieveData);

    // The event handlers.
    void UpdateScore(int score);
    void UpdateCollect(Defines::BlockType type, Defines::BlockColor color, Defines::GearType gearType,
                       Platform::Vector3 position);

    // --- queries ------------------------------------------------------------------
    int GetAllCurrentCollectCount() const;
    bool IsAchievementCompleted() const;
    bool IsReachedAchievement(float targetRatio) const;
    std::vector<Defines::BlockColor> GetCollectCompletedJewelColors() const;
    std::vector<const CollectSlot*> GetActiveSlots() const;

    // --- progress of a level in progress ---------------------------------------------
    std::vector<int> TempGetAchievementData() const;
    void UpdateAchievementData(const std::vector<int>& tempDatas);

    // --- collect effects ----------------------------------------------------------------
    const std::vector<ParticleTask>& ParticlesTaskList() const { return particlesTaskList; }
    // Hands the queued effects to the display (or to nobody) and empties the queue.
    std::vector<ParticleTask> TakeParticlesTasks() { return std::exchange(particlesTaskList, {}); }
    // Played by the mission display; until it exists the queue is simply handed on.
    std::function<void(std::vector<ParticleTask>)> OnPlayCollectParticles;
    virtual void PlayCollectParticles();

    // --- state ------------------------------------------------------------------------------
    Defines::AchievementType AchievementType = Defines::AchievementType::ScoreReached;
    int TargetScore = 0;
    int CurrentScore = 0;
    const std::vector<CollectSlot>& SpawnedCollectSlots() const { return spawnedCollectSlots; }
    // A collect target for rockets switches rocket spawning on with its chance.
    bool IsSpawnRocket() const { return isSpawnRocket; }
    float RocketSpawnChance() const { return rocketSpawnChance; }
    bool IsInitialized() const { return isInitialized; }

    void OnDestroy() override { Unsubscribe(); }

protected:
    // The display on top redraws after a set-up and after restored counts.
    virtual void OnMissionSetUp() {}
    virtual void OnProgressRestored() {}

private:
    void Unsubscribe();

    std::vector<CollectSlot> spawnedCollectSlots;
    std::vector<ParticleTask> particlesTaskList;
    int scoreListenerId = 0;
    int collectListenerId = 0;
    bool isSpawnRocket = false;
    float rocketSpawnChance = 0.0f;
    bool isInitialized = false;
};

} // namespace DrennGames
