#pragma once
// AchievementPanel: the mission keeper and display of the journey HUD. The
// keeping (counts, queries, the two static events OnUpdateCollect and
// OnUpdateScore, progress of a level in progress) is MissionState, which the
// rules see; this panel draws it:
//   score mission    the score section with its bar, which slides to the
//                    score in 0.5 s whenever it changes;
//   collect mission  one slot per target (target picture, the count still
//                    wanted, a check mark once nothing is); each slot grows
//                    in at 1.5 + 0.1 k s (Collect_Start), its count fades in
//                    0.35 s later.
// Collected items reach their slot when the rules play the queue: boxes and
// jewels fly there (0.25 s scale-in out-back, started 0.1 i s apart, 0.5 s
// flight) and the slot punches with one of Collect_0..2; normal blocks and
// the other gears punch at once, silently. The count shown changes at the
// punch, never below 0. Without display parts (tests, the simulator) it is
// the mission state alone.
#include <array>
#include <vector>

#include "Platform/Image.h"
#include "Platform/Text.h"
#include "Platform/Tween.h"
#include "Rules/MissionState.h"

namespace DrennGames::UI {

class ScoreSlider;

class AchievementPanel : public MissionState {
public:
    using ParticleTask = MissionState::ParticleTask;

    static constexpr int SlotCount = 6;
    // Slot pitch of the display; more than four targets share the plate.
    static float SlotPitch(int shown) { return shown <= 4 ? 134.0f : 560.0f / static_cast<float>(shown); }
    static constexpr float SlotGrowDelaySeconds = 1.5f;
    static constexpr float SlotGrowStepSeconds = 0.1f;
    static constexpr float SlotGrowSeconds = 0.35f;
    static constexpr float CountFadeSeconds = 0.2f;
    static constexpr float ScoreSlideSeconds = 0.5f;
    static constexpr float ParticleStepSeconds = 0.1f;
    static constexpr float ParticleScaleInSeconds = 0.25f;
    static constexpr float ParticleLifeSeconds = 0.5f;
    static constexpr float PunchScale = 0.75f;
    static constexpr float PunchSeconds = 0.25f;

    // How a slot answers a collected item.
    enum class EffectKind { None, Punch, FlyThenPunch };
    static EffectKind EffectOf(Defines::BlockType type, Defines::BlockColor color, Defines::GearType gear);

    struct SlotView {
        Platform::Node* root = nullptr;
        Platform::Image* backImage = nullptr; // appears with the target picture
        Platform::Image* targetImage = nullptr;
        Platform::Image* allCollectedImage = nullptr;
        Platform::Text* countText = nullptr;
        int shownRemaining = 0;
        Platform::TweenRef punch;
    };

    // ---- designer data ----
    Platform::Node* ScoreParentRectTr = nullptr;
    Platform::Node* CollectSlotParent = nullptr;
    ScoreSlider* scoreSlider = nullptr;
    Platform::Image* scoreFill = nullptr; // drawn from the slider's edge, 0..1
    std::array<SlotView, SlotCount> slotViews{};
    Platform::Node* particleLayer = nullptr; // where flying items are drawn

    // The count a slot shows (target - collected as of its last punch).
    int ShownRemaining(int slot) const;
    int FlyingCount() const;

    void PlayCollectParticles() override;
    void Update() override;
    void OnDisable() override;

protected:
    void OnMissionSetUp() override;
    void OnProgressRestored() override;

private:
    const Platform::Sprite* TargetSprite(const CollectSlot& slot) const;
    void Punch(int slot, bool withSound);
    void Fly(int slot, Platform::Vector3 from, float delay);
    Platform::Image* TakeParticle();

    std::vector<Platform::Image*> particles;
    std::vector<Platform::TweenRef> running;
    int shownScore = -1;
};

} // namespace DrennGames::UI
