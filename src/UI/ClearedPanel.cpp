/*
 * Prepares and reveals the banner for a finished mission in two stages. EnablePanel resets what an
 * earlier opening left behind and fills either the score text or the collect slots, then starts a
 * timed fade whose completion reveals the chosen inner panel. DisablePanel stops that fade before
 * hiding everything, so a closed banner is not left with a reveal pending.
 */
#include "UI/ClearedPanel.h"

#include <algorithm>
#include <string>

#include "Managers/ResourceManager.h"
#include "UI/UISupport.h"

namespace DrennGames::UI {

using Defines::AchievementType;

using Support::SetActive;

void ClearedPanel::EnablePanel(const Achievement& achievement)
{
    SetActive(scorePanel, false);
    SetActive(collectPanel, false);
    fadeTween.Kill();
    // Kept once: a second opening during the fade would otherwise remember "transparent".
    if (backgroundImage && !bgColor) bgColor = backgroundImage->GetColor();
    if (backgroundImage) backgroundImage->SetColor(bgColor->WithAlpha(0.0f));

    const bool isScore = achievement.AchievementType == AchievementType::ScoreReached;
    if (isScore) {
        if (scoreText) scoreText->SetText(std::to_string(achievement.Count));
    } else {
        for (Platform::Image* slot : collectSlots)
            if (slot) slot->node().SetActive(false);
        // A mission without collect data counts as zero targets, so the loop below is skipped and
        // the slots stay hidden.
        const auto* targets = achievement.CollectDatas ? &*achievement.CollectDatas : nullptr;
        const size_t count = targets ? targets->size() : 0;
        for (size_t k = 0; k < count && k < collectSlots.size(); ++k) {
            Platform::Image* slot = collectSlots[k];
            if (!slot) continue;
            slot->Sprite = FrameWork::ResourceManager::IsExist()
                               ? FrameWork::ResourceManager::Instance()->GetIconSprite((*targets)[k])
                               : nullptr;
            // The shown targets sit centred on the banner.
            const float shown = static_cast<float>(std::min(count, collectSlots.size()));
            // Up to four icons keep a pitch of 124; more share a width of 496 and shrink to match.
            // Five give a pitch of 99.2 and a scale of 0.8.
            const float pitch = shown <= 4 ? 124.0f : 496.0f / shown;
            slot->node().SetAnchoredPosition({(static_cast<float>(k) - (shown - 1) * 0.5f) * pitch, 0});
            slot->node().SetLocalScale(shown <= 4 ? 1.0f : pitch / 124.0f);
            slot->node().SetActive(true);
        }
    }
    node().SetActive(true);
    Platform::Node* inner = isScore ? scorePanel : collectPanel;
    auto reveal = [inner] {
        SetActive(inner, true);
        Support::PlaySound(Defines::SoundKey::Stage_Clear);
    };
    // Without a background a delayed call of the same length runs the reveal, so the timing stays
    // equal.
    if (backgroundImage)
        fadeTween = Platform::Tween::ColorTo(backgroundImage, *bgColor, FadeSeconds).OnComplete(reveal);
    else
        fadeTween = Platform::Tween::DelayedCall(FadeSeconds, reveal).SetTarget(this);
}

void ClearedPanel::DisablePanel()
{
    fadeTween.Kill();
    SetActive(scorePanel, false);
    SetActive(collectPanel, false);
    node().SetActive(false);
}

} // namespace DrennGames::UI
