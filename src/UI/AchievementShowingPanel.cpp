/*
 * Presents a level's goal for about two seconds and then hides itself. EnablePanel clears what an
 * earlier showing left, fills in the score or the targets, schedules one flight per target and
 * starts ShowAsync, which fades the panel in and out and finally deactivates it. The flights run
 * on their own timers beside that routine, and they look up their destination in the mission
 * display only when they start.
 */
#include "UI/AchievementShowingPanel.h"

#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Platform/Tween.h"
#include "Rules/ContentsServices.h"
#include "UI/AchievementPanel.h"
#include "UI/UISupport.h"

namespace DrennGames::UI {

using namespace Defines;
using Platform::Tween;

namespace {
// Uses the same sprite keys as the mission display, so the picture that flies up matches the slot
// it reaches.
const Platform::Sprite* TargetSprite(const CollectData& target)
{
    switch (target.BlockType) {
    case BlockType::Gear: return ContentsServices::GetSprite(Extensions::ToIconKey(target.GearType));
    case BlockType::Jewel: return ContentsServices::GetSprite(Extensions::ToKeyJewelBlock(target.BlockColor));
    case BlockType::Normal: return ContentsServices::GetSprite(Extensions::ToKeyNormalBlock(target.BlockColor));
    default: throw ArgumentOutOfRangeException("BlockType", "a collect target must be a block, a jewel or a gear");
    }
}
} // namespace

void AchievementShowingPanel::EnablePanel(const Achievement& data)
{
    Support::PlaySound(SoundKey::Level_Start);
    // An earlier showing is stopped first, or its routine would hide the panel in the middle of
    // the new one.
    StopCoroutine(routine);
    node().SetActive(true);
    if (scoreGroup) scoreGroup->SetActive(false);
    if (collectGroup) collectGroup->SetActive(false);
    for (Platform::Image* p : particleImages)
        if (p) p->GetNode()->SetActive(false);
    if (data.AchievementType == AchievementType::Collect) {
        if (collectGroup) collectGroup->SetActive(true);
        for (const Slot& slot : slots)
            if (slot.root) slot.root->SetActive(false);
        // Missing target data counts as an empty list. The reference keeps the resulting temporary
        // alive to the end of this block only, which is why the count is worked out again further
        // down.
        const auto& targets = data.CollectDatas ? *data.CollectDatas : std::vector<CollectData>{};
        // Four slots side by side, centred on what is shown.
        const size_t shown = std::min(targets.size(), slots.size());
        for (size_t k = 0; k < shown; ++k) {
            const Slot& slot = slots[k];
            if (!slot.root) continue;
            // Three targets sit at -130, 0 and 130. Five get a pitch of 520 / 5 = 104, run from
            // -208 to 208 and are scaled to 0.8.
            slot.root->SetAnchoredPosition({(static_cast<float>(k) - (static_cast<float>(shown) - 1) * 0.5f) *
                                                (shown <= 4 ? 130.0f : 520.0f / static_cast<float>(shown)),
                                            slot.root->AnchoredPosition().y});
            slot.root->SetLocalScale(shown <= 4 ? 1.0f : 4.0f / static_cast<float>(shown));
            if (slot.image) {
                slot.image->Sprite = TargetSprite(targets[k]);
                slot.image->GetNode()->SetActive(true);
            }
            if (slot.countText) slot.countText->SetText(std::to_string(targets[k].Count));
            slot.root->SetActive(true);
        }
    } else if (data.AchievementType == AchievementType::ScoreReached) {
        if (scoreGroup) scoreGroup->SetActive(true);
        if (scoreText) scoreText->SetText(std::to_string(data.Count));
    } else {
        throw NotImplementedException("Mission type " + std::to_string(static_cast<int>(data.AchievementType)));
    }
    if (canvasGroup) canvasGroup->Alpha = 0.0f;
    if (data.AchievementType == AchievementType::Collect) {
        const size_t shown = std::min(data.CollectDatas ? data.CollectDatas->size() : 0, slots.size());
        for (size_t k = 0; k < shown; ++k) {
            // Picture 2 leaves at 1.2 s and arrives at 1.7 s, just as slot 2 of the mission
            // display begins to grow if both were started together.
            const float at = StartDelaySeconds + DelayStepSeconds * static_cast<float>(k);
            Tween::DelayedCall(at, [this, k] {
                const Slot& slot = slots[k];
                // k stays below 6, the size of slots, particleImages and the display's slotViews;
                // the three arrays must keep matching sizes.
                Platform::Image* particle = particleImages[k];
                if (!slot.image || !particle) return;
                Platform::Node* p = particle->GetNode();
                particle->Sprite = slot.image->Sprite;
                p->SetActive(true);
                p->SetPosition(slot.image->GetNode()->Position());
                p->SetLocalScale(1.0f);
                // The particle now stands exactly over the picture, so hiding the original makes
                // the picture itself seem to take off.
                slot.image->GetNode()->SetActive(false);
                // With nowhere to fly, the particle stays in the picture's place until OnDisable
                // or the next EnablePanel hides it.
                if (!missionDisplay || !missionDisplay->slotViews[k].root) return;
                const auto* target = missionDisplay->slotViews[k].targetImage;
                if (!target) return;
                Tween::Move(p, target->GetNode()->Position(), ParticleLifeSeconds)
                    .SetEase(Platform::Ease::InOutSine)
                    .OnComplete([p] { p->SetActive(false); });
                Tween::Scale(p, 0.6f, ParticleLifeSeconds);
            });
        }
    }
    routine = StartCoroutine(ShowAsync());
}

Platform::Routine AchievementShowingPanel::ShowAsync()
{
    if (canvasGroup) Tween::Fade(canvasGroup, 1.0f, FadeSeconds);
    co_await Platform::WaitForSeconds(FadeSeconds + HoldSeconds);
    if (canvasGroup) Tween::Fade(canvasGroup, 0.0f, FadeSeconds);
    // The extra 0.05 s lets the fade finish before the node goes. The panel is hidden at 0.5 + 1.0
    // + 0.5 + 0.05 = 2.05 s, just after the sixth picture lands at 2.0 s.
    co_await Platform::WaitForSeconds(FadeSeconds + 0.05f);
    node().SetActive(false);
    // A run that was stopped early does not get here; the run that replaced it unlocks the button.
    Support::UnlockBackButton();
}

void AchievementShowingPanel::OnDisable()
{
    for (Platform::Image* p : particleImages)
        if (p) p->GetNode()->SetActive(false);
}

} // namespace DrennGames::UI
