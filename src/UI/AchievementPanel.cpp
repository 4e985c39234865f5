/*
 * Draws the state of a mission and lets the numbers on screen trail the real ones until each
 * effect arrives. OnMissionSetUp clears the previous mission's effects and lays out either the
 * score bar or the target slots. For collected items, PlayCollectParticles takes the queued tasks,
 * EffectOf picks the effect, and a flight ends in the same Punch that the other items get
 * directly. Update slides the score bar instead. Flights and delayed calls are kept in one list,
 * and their pictures come from a reused pool; both are cleared on set-up and on disable.
 */
#include "UI/AchievementPanel.h"

#include <algorithm>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Rules/ContentsServices.h"
#include "UI/ScoreSlider.h"

namespace DrennGames::UI {

using namespace Defines;
using Platform::Tween;

// Colour decides for jewels alone and gear for gears alone. None also means that the item leaves
// the shown count as it is, because the count is lowered in Punch.
AchievementPanel::EffectKind AchievementPanel::EffectOf(BlockType type, BlockColor color, GearType gear)
{
    if (type == BlockType::Normal) return EffectKind::Punch;
    if (type == BlockType::Jewel) {
        switch (color) {
        case BlockColor::Red:
        case BlockColor::Orange:
        case BlockColor::Yellow:
        case BlockColor::Green:
        case BlockColor::Blue:
        case BlockColor::Purple: return EffectKind::FlyThenPunch;
        default: return EffectKind::None;
        }
    }
    if (type == BlockType::Gear) {
        if (gear == GearType::None) return EffectKind::None;
        // These gears are settled before IsDollBoxType is asked, so its answer cannot make them
        // fly.
        if (gear == GearType::Bubble || gear == GearType::Ice1Layer || gear == GearType::Ice2Layer ||
            gear == GearType::Rocket)
            return EffectKind::Punch;
        return Extensions::IsDollBoxType(gear) || gear == GearType::BoxLemon ? EffectKind::FlyThenPunch
                                                                             : EffectKind::Punch;
    }
    return EffectKind::None;
}

int AchievementPanel::ShownRemaining(int slot) const
{
    if (slot < 0 || slot >= SlotCount) return 0;
    return slotViews[static_cast<size_t>(slot)].shownRemaining;
}

// A particle counts from the moment Fly takes it, including its start delay, until it lands or is
// cleared.
int AchievementPanel::FlyingCount() const
{
    int n = 0;
    for (const Platform::Image* p : particles) n += p->GetNode()->ActiveSelf() ? 1 : 0;
    return n;
}

const Platform::Sprite* AchievementPanel::TargetSprite(const CollectSlot& slot) const
{
    switch (slot.BlockType) {
    case BlockType::Gear: return ContentsServices::GetSprite(Extensions::ToIconKey(slot.GearType));
    case BlockType::Jewel: return ContentsServices::GetSprite(Extensions::ToKeyJewelBlock(slot.BlockColor));
    case BlockType::Normal: return ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(slot.BlockColor));
    default: throw ArgumentOutOfRangeException("BlockType", "a collect target must be a block, a jewel or a gear");
    }
}

void AchievementPanel::OnMissionSetUp()
{
    // Pending flights and delayed calls punch a slot by its index, so they are killed before the
    // same indexes stand for new targets.
    for (Platform::TweenRef& t : running) t.Kill();
    running.clear();
    for (Platform::Image* p : particles) p->GetNode()->SetActive(false);
    if (ScoreParentRectTr) ScoreParentRectTr->SetActive(false);
    if (CollectSlotParent) CollectSlotParent->SetActive(false);
    // -1 keeps Update from sliding the bar; a score mission sets 0 below, so a score other than 0
    // starts a slide on the next Update.
    shownScore = -1;
    if (AchievementType == AchievementType::ScoreReached) {
        if (ScoreParentRectTr) ScoreParentRectTr->SetActive(true);
        if (scoreSlider) scoreSlider->InitializeScoreSlider(TargetScore);
        shownScore = 0;
        return;
    }
    const auto& slots = SpawnedCollectSlots();
    const int count = static_cast<int>(std::min(slots.size(), slotViews.size()));
    for (size_t k = 0; k < slotViews.size(); ++k) {
        SlotView& view = slotViews[k];
        view.punch.Kill();
        if (!view.root) continue;
        const bool shown = k < slots.size() && slots[k].IsShown;
        view.root->SetActive(shown);
        if (!shown) continue;
        const float pitch = SlotPitch(count);
        // Slots are centred around x = 0. Three slots have pitch 134 and sit at -134, 0 and 134;
        // five have pitch 112, run from -224 to 224 and are scaled by 112 / 134, about 0.84.
        view.root->SetAnchoredPosition({(static_cast<float>(k) - (static_cast<float>(count) - 1) * 0.5f) * pitch,
                                        view.root->AnchoredPosition().y});
        view.root->SetLocalScale(count <= 4 ? 1.0f : pitch / 134.0f);
        const CollectSlot& slot = slots[k];
        view.shownRemaining = std::max(0, slot.TargetCollectCount - slot.CurrentCollectCount);
        if (view.targetImage) {
            view.targetImage->Sprite = TargetSprite(slot);
            view.targetImage->GetNode()->SetActive(true);
            view.targetImage->GetNode()->SetLocalScale(0.0f);
        }
        if (view.allCollectedImage) view.allCollectedImage->GetNode()->SetActive(false);
        if (view.countText) {
            view.countText->SetText(std::to_string(view.shownRemaining));
            view.countText->GetNode()->SetActive(true);
            view.countText->SetAlpha(0.0f);
        }
        // Slot 2 starts to grow at 1.5 + 0.2 = 1.7 s; its count starts to fade in when the picture
        // is full size, at 2.05 s.
        const float grow = SlotGrowDelaySeconds + SlotGrowStepSeconds * static_cast<float>(k);
        if (view.backImage) {
            // The fade ends at the alpha the image has now. An image still at 0, as the next line
            // leaves it until its fade begins, gets 0.9 instead, or it would stay invisible.
            const float alpha = view.backImage->GetColor().a > 0.0f ? view.backImage->GetColor().a : 0.9f;
            view.backImage->SetAlpha(0.0f);
            running.push_back(Tween::Fade(view.backImage, alpha, SlotGrowSeconds).SetDelay(grow));
        }
        if (view.targetImage)
            running.push_back(Tween::Scale(view.targetImage->GetNode(), 1.0f, SlotGrowSeconds)
                                  .SetEase(Platform::Ease::OutBack)
                                  .SetDelay(grow)
                                  .OnStart([] { ContentsServices::PlaySound(SoundKey::Collect_Start); }));
        if (view.countText)
            running.push_back(Tween::Fade(view.countText, 1.0f, CountFadeSeconds).SetDelay(grow + SlotGrowSeconds));
    }
    if (CollectSlotParent) CollectSlotParent->SetActive(true);
}

// Overwrites the counts with the restored progress in one go, without punches. The grow-in tweens
// are left running, and a slot that needs nothing more shows its check mark from the start. A
// restored score needs no work here, since Update notices the difference.
void AchievementPanel::OnProgressRestored()
{
    const auto& slots = SpawnedCollectSlots();
    for (size_t k = 0; k < slotViews.size() && k < slots.size(); ++k) {
        SlotView& view = slotViews[k];
        if (!slots[k].IsShown) continue;
        view.shownRemaining = std::max(0, slots[k].TargetCollectCount - slots[k].CurrentCollectCount);
        if (view.countText) {
            view.countText->SetText(std::to_string(view.shownRemaining));
            view.countText->GetNode()->SetActive(view.shownRemaining > 0);
        }
        if (view.allCollectedImage) view.allCollectedImage->GetNode()->SetActive(view.shownRemaining <= 0);
    }
}

void AchievementPanel::Update()
{
    // The fill follows the slider's moving edge, so it is worked out on each update: an edge at
    // 100 between -200 and 200 gives 300 / 400 = 0.75. The comparison also rules out a division by
    // zero.
    if (scoreSlider && scoreFill && scoreSlider->sliderMaxX > scoreSlider->sliderMinX)
        scoreFill->SetFillAmount((scoreSlider->EdgeX() - scoreSlider->sliderMinX) /
                                 (scoreSlider->sliderMaxX - scoreSlider->sliderMinX));
    if (AchievementType != AchievementType::ScoreReached || !scoreSlider || shownScore < 0) return;
    if (CurrentScore == shownScore) return;
    // Stored before the slide starts, so one change of score starts one slide and not a new one on
    // each update.
    shownScore = CurrentScore;
    scoreSlider->UpdateScoreAsync(CurrentScore, ScoreSlideSeconds, {});
}

void AchievementPanel::OnDisable()
{
    for (Platform::TweenRef& t : running) t.Kill();
    running.clear();
    // Hiding a particle also returns it to the pool, because TakeParticle looks for inactive
    // nodes.
    for (Platform::Image* p : particles) p->GetNode()->SetActive(false);
}

void AchievementPanel::PlayCollectParticles()
{
    std::vector<ParticleTask> tasks = TakeParticlesTasks();
    if (OnPlayCollectParticles) {
        OnPlayCollectParticles(tasks);
    }
    const auto& slots = SpawnedCollectSlots();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const ParticleTask& task = tasks[i];
        // Two limits apply: the mission may have fewer slots than the display, and slotViews holds
        // no more than SlotCount.
        if (task.SlotIndex < 0 || task.SlotIndex >= static_cast<int>(slots.size()) || task.SlotIndex >= SlotCount)
            continue;
        const CollectSlot& slot = slots[static_cast<size_t>(task.SlotIndex)];
        switch (EffectOf(slot.BlockType, slot.BlockColor, slot.GearType)) {
        case EffectKind::None: break;
        case EffectKind::Punch: Punch(task.SlotIndex, false); break;
        case EffectKind::FlyThenPunch:
            // The delay uses the place in the whole queue, so items that punch or are skipped take
            // up a step too: if tasks 0 and 3 fly, they start at 0 and 0.3 s.
            Fly(task.SlotIndex, task.Position, ParticleStepSeconds * static_cast<float>(i));
            break;
        }
    }
}

void AchievementPanel::Punch(int index, bool withSound)
{
    SlotView& view = slotViews[static_cast<size_t>(index)];
    const auto& slots = SpawnedCollectSlots();
    // Checked again here because a flight calls in later, when the mission's slots could have
    // changed.
    if (index >= static_cast<int>(slots.size())) return;
    const CollectSlot& slot = slots[static_cast<size_t>(index)];
    // One item reaches the slot: the count goes down by one, never below what is really collected.
    const int really = std::max(0, slot.TargetCollectCount - slot.CurrentCollectCount);
    // With target 10 and 7 collected, 3 are really left. A slot showing 5 goes to 4 and then 3,
    // and a further punch leaves it at 3.
    view.shownRemaining = std::max(really, view.shownRemaining - 1);
    if (withSound) {
        static constexpr SoundKey Sounds[] = {SoundKey::Collect_0, SoundKey::Collect_1, SoundKey::Collect_2};
        ContentsServices::PlaySound(Sounds[Extensions::EffectsRandom().Range(0, 3)]);
    }
    if (view.targetImage) {
        Platform::Node* n = view.targetImage->GetNode();
        // The running punch is ended and the scale put back to 1 first; otherwise quick hits would
        // each start from a stretched picture and the slot could drift from its size.
        view.punch.Kill(true);
        n->SetLocalScale(1.0f);
        view.punch = Tween::PunchScale(n, {PunchScale, PunchScale, 0}, PunchSeconds, 10, 1.0f);
    }
    if (view.countText) view.countText->SetText(std::to_string(view.shownRemaining));
    // At 0 the check mark replaces the number. Later items for the same slot pass here again and
    // change nothing more.
    if (view.shownRemaining <= 0 && view.targetImage && view.targetImage->GetNode()->ActiveSelf()) {
        if (view.countText) view.countText->GetNode()->SetActive(false);
        if (view.allCollectedImage) view.allCollectedImage->GetNode()->SetActive(true);
    }
}

// Reuses an idle picture and creates one only when all are in use, so the pool grows to the
// largest number taken at once. The caller must activate the node before asking again, or it could
// be handed the same one twice. Returns null when none is idle and there is no layer to draw on.
Platform::Image* AchievementPanel::TakeParticle()
{
    for (Platform::Image* p : particles)
        if (!p->GetNode()->ActiveSelf()) return p;
    if (!particleLayer) return nullptr;
    Platform::Node* n = particleLayer->CreateChild("match_gears_ps");
    n->SetSizeDelta({84, 84});
    auto* image = n->AddComponent<Platform::Image>();
    image->RaycastTarget = false;
    particles.push_back(image);
    return image;
}

void AchievementPanel::Fly(int index, Platform::Vector3 from, float delay)
{
    SlotView& view = slotViews[static_cast<size_t>(index)];
    Platform::Image* particle = TakeParticle();
    if (!particle || !view.targetImage) {
        // Nothing to fly with: the slot still hears of it, after the same time.
        running.push_back(Tween::DelayedCall(delay + ParticleLifeSeconds, [this, index] { Punch(index, true); }));
        return;
    }
    Platform::Node* n = particle->GetNode();
    particle->Sprite = view.targetImage->Sprite;
    // Activated at once, though the flight may start later, so that the pool does not give it away
    // during the delay; scale 0 keeps it out of sight until then.
    n->SetActive(true);
    n->SetPosition(from);
    n->SetLocalScale(0.0f);
    // The destination is read once, now; a slot that moves during the flight is not followed.
    const Platform::Vector3 to = view.targetImage->GetNode()->Position();
    running.push_back(Tween::Scale(n, 1.0f, ParticleScaleInSeconds).SetEase(Platform::Ease::OutBack).SetDelay(delay));
    // The third task has a delay of 0.2 s, so it is full size at 0.45 s and lands at 0.7 s, when
    // the slot punches.
    running.push_back(Tween::Move(n, to, ParticleLifeSeconds)
                          .SetEase(Platform::Ease::InOutSine)
                          .SetDelay(delay)
                          .OnComplete([this, n, index] {
                              n->SetActive(false);
                              Punch(index, true);
                          }));
}

} // namespace DrennGames::UI
