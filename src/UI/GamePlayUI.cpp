/*
 * Runs the display of a game in progress: score, combo gauge, board theme, pop-ups, banners, and
 * the pause and quit panels. Awake hides the transient parts and wires the buttons, then one of
 * the two Initialize overloads picks the layout. Game code then calls the methods here with new
 * values, and they start routines or tweens that finish on their own. Those are held in members or
 * found by their target, so that a repeated effect can stop its predecessor first. The pause and
 * quit panels also push and pop a shared stack of closable panels, and each push needs exactly one
 * pop.
 */
#include "UI/GamePlayUI.h"

#include <algorithm>
#include <string>

#include "Core/Exceptions.h"
#include "Entities/Achievement.h"
#include "Managers/GameManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Engine.h"
#include "Rules/Block.h"
#include "UI/IGameSceneUIContext.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"
#include "UI/UIStrings.h"
#include "UI/UISupport.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using Defines::SoundKey;
using Platform::Color;
using Platform::Ease;
using Platform::Image;
using Platform::Node;
using Platform::Routine;
using Platform::Tween;
using Platform::Vector2;
using Platform::Vector3;

using Support::SetActive;

namespace {
void SetInteractable(Platform::Button* button, bool interactable)
{
    if (button) button->Interactable = interactable;
}

Platform::CanvasGroup* GroupOf(Node* node) { return node ? node->GetComponent<Platform::CanvasGroup>() : nullptr; }

// Decimal digits, most significant first; 0 gives one digit.
std::vector<int> Digits(int value)
{
    std::vector<int> out;
    // Negative input is treated as 0, so the remainders below are valid sprite indices.
    value = std::max(value, 0);
    do {
        // Remainders come lowest digit first, hence the insertion at the front: 120 grows as 0,
        // then 2 0, then 1 2 0.
        out.insert(out.begin(), value % 10);
        value /= 10;
    } while (value > 0);
    return out;
}
} // namespace

void GamePlayUI::Awake()
{
    SetActive(noSpaceLeftPanel, false);
    SetActive(floatingScoreRoot, false);
    SetActive(comboCountRoot, false);
    if (matchLineImage) matchLineImage->node().SetActive(false);
    SetActive(pausePanel, false);
    SetActive(quitPanel, false);
    SetActive(newRecordBanner, false);
    SetActive(glareEffect, false);
    // The backdrop and the close button share one handler, whose own check makes a second press
    // during the closing slide harmless.
    if (pauseBackgroundButton) pauseBackgroundButton->OnClick.AddListener([this] { OnButtonClosePausePanel(); });
    if (pauseCloseButton) pauseCloseButton->OnClick.AddListener([this] { OnButtonClosePausePanel(); });
    if (pauseButton) pauseButton->OnClick.AddListener([this] { OnButtonEnableOptionPanel(); });
    if (backToMainButton) backToMainButton->OnClick.AddListener([this] { OnButtonBackToMain(); });
}

// ---- set-up -------------------------------------------------------------------

void GamePlayUI::Initialize()
{
    // Both overloads set the same six objects, so changing from one layout to the other leaves
    // nothing of the first behind. A new panel that belongs to one layout must be set in both.
    if (pauseButton) pauseButton->node().SetActive(true);
    if (backToMainButton) backToMainButton->node().SetActive(false);
    SetActive(comboPanel, true);
    SetActive(classicScorePanel, true);
    SetActive(bestScorePanel, true);
    SetActive(levelCaptionPanel, false);
}

// The mission itself is not read; passing one merely selects the layout with the level caption and
// the back button in place of score and combo.
void GamePlayUI::Initialize(const Achievement&, int currentLevel)
{
    if (pauseButton) pauseButton->node().SetActive(true);
    if (backToMainButton) backToMainButton->node().SetActive(true);
    SetActive(comboPanel, false);
    SetActive(classicScorePanel, false);
    SetActive(bestScorePanel, false);
    SetActive(levelCaptionPanel, true);
    if (levelCaptionText) {
        levelCaptionText->SetText(UIStrings::Format("level_caption", std::to_string(currentLevel)));
        UiBuilder::SetTagValue(levelCaptionText, std::to_string(currentLevel));
    }
}

// ---- score --------------------------------------------------------------------

void GamePlayUI::SetCurrentScoreText(int score)
{
    if (currentScoreText) currentScoreText->SetText(std::to_string(score));
}

void GamePlayUI::SetBestScoreText(int score)
{
    if (bestScoreText) bestScoreText->SetText(std::to_string(score));
}

void GamePlayUI::IncrementCurrentScore(int previousScore, int currentScore, bool isUpdateBestScore)
{
    // Two count-ups running together would write the same text in turn, so the earlier one is
    // stopped first.
    StopCoroutine(countUpRoutine);
    countUpRoutine = StartCoroutine(IncrementCurrentScoreAsync(previousScore, currentScore, isUpdateBestScore));
}

Routine GamePlayUI::IncrementCurrentScoreAsync(int previousScore, int currentScore, bool isUpdateBestScore)
{
    const int difference = currentScore - previousScore;
    // Small gains count up one point per step, larger ones in at most MaxCountUpSteps steps. A
    // difference of zero or less skips the loop, which also keeps the division below away from a
    // zero divisor.
    const int steps = std::min(difference, MaxCountUpSteps);
    int shown = previousScore;
    for (int step = 0; step < steps; ++step) {
        shown += difference / steps;
        SetCurrentScoreText(shown);
        if (isUpdateBestScore) SetBestScoreText(shown);
        co_await Platform::WaitForSeconds(CountUpStepSeconds);
    }
    // The integer division drops the remainder, so the exact score is written last. A gain of 25
    // over 10 steps would add 2 each time and stop at 20 without this line.
    SetCurrentScoreText(currentScore);
    if (isUpdateBestScore) SetBestScoreText(currentScore);
}

// ---- floating points ------------------------------------------------------------

void GamePlayUI::PlayFloatingTextAsync(int lineClearScore, int comboScore, Vector3 position, float delayTime)
{
    // Stopping the routine does not by itself end the tween it was waiting for, so both are
    // stopped. The root is hidden here because the callback that hides it sits at the end of the
    // sequence being cut short.
    StopCoroutine(floatingTextRoutine);
    scoreIncreaseTweenSequence.Kill();
    SetActive(floatingScoreRoot, false);
    floatingTextRoutine = StartCoroutine(FloatingTextAsync(lineClearScore, comboScore, position, delayTime));
}

Routine GamePlayUI::FloatingTextAsync(int lineClearScore, int comboScore, Vector3 position, float delayTime)
{
    // Without points for lines nothing is shown, not even a positive combo score.
    if (lineClearScore <= 0) co_return;
    co_await Platform::WaitForSeconds(delayTime);
    co_await ShowFloatingNumberAsync(lineClearScore, position);
    // The first number is awaited through its whole rise, hold and fade, so the two never share
    // the digit images at the same time.
    if (comboScore > 0) co_await ShowFloatingNumberAsync(comboScore, position);
}

Routine GamePlayUI::ShowFloatingNumberAsync(int value, Vector3 position)
{
    if (!floatingScoreRoot) co_return;
    for (Image* image : floatingScoreImages)
        if (image) image->node().SetActive(false);
    const std::vector<int> digits = Digits(value);
    const int shownCount = std::min(static_cast<int>(digits.size()), static_cast<int>(floatingScoreImages.size()));
    // More digits than images: the lowest ones stay readable.
    const int first = static_cast<int>(digits.size()) - shownCount;
    for (int k = 0; k < shownCount; ++k) {
        Image* image = floatingScoreImages[static_cast<size_t>(k)];
        if (!image) continue;
        // The digit is the sprite index, so floatingScoreSprites must hold 0 to 9 in order. With
        // four images, 12345 has first = 1 and shows 2345.
        image->Sprite = floatingScoreSprites[static_cast<size_t>(digits[static_cast<size_t>(first + k)])];
        // Centres the row on the root: three digits sit at minus one pitch, 0 and plus one pitch,
        // two at half a pitch either side.
        image->node().SetAnchoredPosition({(static_cast<float>(k) - (shownCount - 1) * 0.5f) * floatingDigitPitch, 0});
        image->node().SetActive(true);
    }
    // The previous number ended by fading this group to 0, so the alpha must be restored before
    // the root shows again.
    if (auto* group = GroupOf(floatingScoreRoot)) group->Alpha = 1.0f;
    floatingScoreRoot->SetActive(true);
    floatingScoreRoot->SetPosition(position);
    scoreIncreaseTweenSequence.Kill();
    Node* root = floatingScoreRoot;
    scoreIncreaseTweenSequence = Tween::Sequence();
    scoreIncreaseTweenSequence
        .Append(Tween::MoveY(root, position.y + FloatingRiseDistance, FloatingRiseSeconds).SetEase(Ease::OutQuad))
        .AppendInterval(FloatingHoldSeconds);
    // A root without a canvas group cannot fade, but waits for the same time, so a following combo
    // number starts at the same moment.
    if (auto* group = GroupOf(root))
        scoreIncreaseTweenSequence.Append(Tween::Fade(group, 0.0f, FloatingFadeSeconds));
    else
        scoreIncreaseTweenSequence.AppendInterval(FloatingFadeSeconds);
    scoreIncreaseTweenSequence.AppendCallback([root] { root->SetActive(false); });
    co_await scoreIncreaseTweenSequence.WaitForCompletion();
}

// ---- combo text and gauge ----------------------------------------------------------

void GamePlayUI::SetComboCountText(int comboCount)
{
    if (!comboCountText) return;
    // "COMBO {0}": the bare word without a count.
    const std::string value = comboCount > 0 ? std::to_string(comboCount) : std::string();
    comboCountText->SetText(UIStrings::Format("combo_count", value));
    UiBuilder::SetTagValue(comboCountText, value);
}

void GamePlayUI::SetComboImages(int currentComboDuration, int maxComboDuration, bool isTweenFillAmount)
{
    // Durations 0 and 1 share the first sprite, 2 takes the second and 3 the third.
    const size_t spriteIndex = currentComboDuration == 3 ? 2 : currentComboDuration == 2 ? 1 : 0;
    if (gaugeFillImage) gaugeFillImage->Sprite = gaugeSprites[spriteIndex];
    if (gaugeCoverImage) gaugeCoverImage->Sprite = gaugeCoverSprites[spriteIndex];
    // A maximum of zero gives an empty gauge instead of a division by zero; 2 of 3 fills about
    // 0.67.
    const float amount = maxComboDuration > 0 ? static_cast<float>(currentComboDuration) / maxComboDuration : 0.0f;
    if (isTweenFillAmount) {
        if (gaugeFillImage) {
            // Any fill still running on this image would pull towards its old amount, so it is
            // ended before the new one starts.
            Tween::Kill(gaugeFillImage);
            Tween::Fill(gaugeFillImage, amount, GaugeFillSeconds);
        }
        if (gaugeCoverImage) {
            Tween::Kill(gaugeCoverImage);
            Tween::Fill(gaugeCoverImage, amount, GaugeFillSeconds);
        }
    } else if (gaugeFillImage) {
        Tween::Kill(gaugeFillImage);
        gaugeFillImage->SetFillAmount(amount);
    }

    // The old glow goes before the new duration is applied; otherwise it would go on writing alpha
    // over the value set below. The half period shrinks from 1.2 s at 3 to 0.5 s at 1, so the
    // pulse quickens as the combo runs out.
    StopGaugeGlow();
    switch (currentComboDuration) {
    case 0:
        if (gaugeOutlineImage) gaugeOutlineImage->SetAlpha(0.0f);
        break;
    case 1: StartGaugeGlow(0.5f); break;
    case 2: StartGaugeGlow(0.85f); break;
    case 3: StartGaugeGlow(1.2f); break;
    // Only 0 to 3 are accepted, so a longer combo duration needs a case of its own here, as well
    // as a sprite choice above.
    default: throw NotImplementedException("combo duration " + std::to_string(currentComboDuration));
    }
}

void GamePlayUI::StartGaugeGlow(float halfPeriod)
{
    Image* outline = gaugeOutlineImage;
    Image* cover = gaugeCoverImage;
    Image* fill = gaugeFillImage;
    auto apply = [outline, cover, fill](float alpha) {
        if (outline) outline->SetAlpha(alpha);
        // The cover takes the fill's colour and only its alpha pulses; without a fill image it
        // keeps its own colour.
        if (cover) cover->SetColor((fill ? fill->GetColor() : cover->GetColor()).WithAlpha(alpha));
    };
    apply(1.0f);
    // The tween reads and writes this value long after the function has returned, so it lives on
    // the heap and is shared by the getter and the setter.
    auto value = std::make_shared<float>(1.0f);
    // The value swings from 1 to 0 and back without end, a full pulse taking twice halfPeriod: 1 s
    // for a half period of 0.5.
    comboBackGroundGlowTween = Tween::To([value] { return *value; },
                                         [value, apply](float v) {
                                             *value = v;
                                             apply(v);
                                         },
                                         0.0f, halfPeriod)
                                   .SetEase(Ease::InOutSine)
                                   .SetLoops(-1, Platform::LoopType::Yoyo)
                                   .SetTarget(this);
}

void GamePlayUI::StopGaugeGlow()
{
    // The glow loops endlessly and does not finish by itself, so code that empties the gauge or
    // tears the display down has to come through here.
    comboBackGroundGlowTween.Kill();
    comboBackGroundGlowTween = {};
}

void GamePlayUI::ClearComboImages()
{
    StopGaugeGlow();
    if (gaugeOutlineImage) gaugeOutlineImage->SetAlpha(0.0f);
    if (gaugeFillImage) {
        Tween::Kill(gaugeFillImage);
        gaugeFillImage->SetFillAmount(0.0f);
    }
    if (gaugeCoverImage) {
        Tween::Kill(gaugeCoverImage);
        gaugeCoverImage->SetFillAmount(0.0f);
    }
    if (gaugeBackgroundImage && !gaugeBackgroundColors.empty())
        gaugeBackgroundImage->SetColor(gaugeBackgroundColors[0].WithAlpha(0.0f));
}

// ---- colour themes ------------------------------------------------------------------

void GamePlayUI::ApplyTheme(int theme, const std::vector<Block*>& cells)
{
    // In a theme's set, sprite 0 is the empty board cell and sprite k + 1 belongs to
    // changeableImages[k], so each set needs one sprite more than there are images. Theme 0 is the
    // origin.
    const Sprites& set = themeSprites[static_cast<size_t>(theme)];
    for (size_t k = 0; k < changeableImages.size(); ++k)
        if (changeableImages[k]) changeableImages[k]->Sprite = set[k + 1];
    for (Block* cell : cells)
        if (cell) cell->SetEmptyBlockImage(set[0]);
    currentTheme = theme;
    // The themes that can come next: the first not yet shown, or the origin.
    int next = 1;
    // This mirrors the choice made in ChangeThemeUI and must be changed along with it. With 1 and
    // 2 picked and 2 in use, next becomes 3; once all four are used the origin follows, which is
    // why Upcoming also holds the origin's sprite.
    for (int t = 1; t <= 4; ++t)
        if (t != theme && std::find(pickedNumbers.begin(), pickedNumbers.end(), t) == pickedNumbers.end()) {
            next = t;
            break;
        }
    for (size_t k = 0; k < changeableImages.size(); ++k)
        if (changeableImages[k])
            changeableImages[k]->Upcoming = {themeSprites[static_cast<size_t>(next)][k + 1], themeSprites[0][k + 1]};
}

void GamePlayUI::PlayGlare()
{
    if (!glareEffect) return;
    auto* image = glareEffect->GetComponent<Image>();
    glareTween.Kill();
    glareEffect->SetActive(true);
    if (!image) return;
    image->SetAlpha(0.0f);
    Node* glare = glareEffect;
    auto seq = Tween::Sequence();
    seq.Append(Tween::Fade(image, 0.85f, 0.12f)).Append(Tween::Fade(image, 0.0f, 0.45f)).AppendCallback([glare] {
        glare->SetActive(false);
    });
    glareTween = seq;
}

void GamePlayUI::ChangeThemeUI(bool isPlayGlare, const std::vector<Block*>& cells)
{
    if (isPlayGlare) PlayGlare();
    int theme = 0;
    // Takes the lowest theme from 1 to 4 not yet picked. When none is left, theme stays 0, so
    // repeated calls run 1, 2, 3, 4, 0 and then 1 again.
    for (int t = 1; t <= 4; ++t)
        if (std::find(pickedNumbers.begin(), pickedNumbers.end(), t) == pickedNumbers.end()) {
            theme = t;
            break;
        }
    // The list is emptied before 0 is added, leaving just 0 in it, which blocks none of the themes
    // 1 to 4 in the next round.
    if (theme == 0) pickedNumbers.clear();
    pickedNumbers.push_back(theme);
    ApplyTheme(theme, cells);
}

void GamePlayUI::ChangeThemeToOrigin(const std::vector<Block*>& cells, bool isPlayWithParticle)
{
    // This test has to come before ApplyTheme, which sets currentTheme to 0; afterwards the glare
    // would never play.
    if (isPlayWithParticle && currentTheme != 0) PlayGlare();
    ApplyTheme(0, cells);
    pickedNumbers.clear();
}

// ---- pop-ups ------------------------------------------------------------------------

void GamePlayUI::PlayComboCountImage(int currentComboCount, Vector3 position)
{
    // PlayMatchLineImageTween reads this flag to delay its picture, so for one move the combo
    // pop-up must be started before the line pop-up. It is set even when there is no combo root to
    // show.
    isTempComboOccurs = true;
    if (!comboCountRoot) return;
    comboCountImageSequence.Kill();
    // There are two digit images, so larger counts show as 99.
    const int n = std::min(currentComboCount, 99);
    Image* first = comboCountImages[0];
    Image* second = comboCountImages[1];
    comboCountRoot->SetActive(true);
    comboCountRoot->SetPosition(position);
    const bool twoDigits = n >= 10;
    for (Image* digit : {first, second}) {
        if (!digit) continue;
        digit->node().SetLocalScale(0.0f);
        digit->SetColor(Color::White());
        digit->node().SetActive(false);
    }
    if (n > 0 && first) {
        // For 47 the first image shows 4 and the second 7, half a pitch either side of the centre.
        // For 7 the first image alone shows it, centred.
        first->Sprite = floatingScoreSprites[static_cast<size_t>(twoDigits ? n / 10 : n)];
        first->node().SetAnchoredPosition({twoDigits ? -comboDigitPitch * 0.5f : 0.0f, 0});
        first->node().SetActive(true);
    }
    if (twoDigits && second) {
        second->Sprite = floatingScoreSprites[static_cast<size_t>(n % 10)];
        second->node().SetAnchoredPosition({comboDigitPitch * 0.5f, 0});
        second->node().SetActive(true);
    }
    if (comboCountLabel) {
        comboCountLabel->node().SetActive(n > 0);
        comboCountLabel->node().SetLocalScale(0.0f);
        comboCountLabel->SetAlpha(1.0f);
    }
    SetActive(comboCircleEffect, n > 0);
    if (comboBurstEffect) comboBurstEffect->Play();

    Node* root = comboCountRoot;
    Node* circle = comboCircleEffect;
    Platform::Text* label = comboCountLabel;
    auto seq = Tween::Sequence();
    // The delay comes first, then the first digit pops together with the label, then the second
    // digit. Intervals stand in for missing images so that the later steps keep their times.
    seq.AppendInterval(ComboPopDelaySeconds);
    if (first)
        seq.Append(Tween::Scale(&first->node(), 1.0f, ComboDigitSeconds).SetEase(Ease::OutBack));
    else
        seq.AppendInterval(ComboDigitSeconds);
    if (label) seq.Join(Tween::Scale(&label->node(), 1.0f, ComboDigitSeconds).SetEase(Ease::OutBack));
    if (second)
        seq.Append(Tween::Scale(&second->node(), 1.0f, ComboDigitSeconds).SetEase(Ease::OutBack));
    else
        seq.AppendInterval(ComboDigitSeconds);
    // The fades are placed at a fixed time, when the first digit has reached full size, so they
    // overlap the pop of the second digit instead of waiting for it.
    const float fadeAt = ComboPopDelaySeconds + ComboDigitSeconds;
    if (first) seq.Insert(fadeAt, Tween::Fade(first, 0.0f, ComboFadeSeconds));
    if (second) seq.Insert(fadeAt, Tween::Fade(second, 0.0f, ComboFadeSeconds));
    if (label) seq.Insert(fadeAt, Tween::Fade(label, 0.0f, ComboFadeSeconds));
    seq.AppendCallback([root, first, second, circle] {
        if (first) first->node().SetActive(false);
        if (second) second->node().SetActive(false);
        if (circle) circle->SetActive(false);
        root->SetActive(false);
    });
    comboCountImageSequence = seq;
}

void GamePlayUI::PlayMatchLineImageTween(int matchLineCount, Vector3 position)
{
    if (matchLineCount <= 1 || !matchLineImage) return;
    struct Look {
        int sprite;
        Vector2 size;
    };
    static constexpr Look looks[] = {{0, {250, 100}}, {1, {250, 100}}, {2, {310, 100}},
                                     {3, {380, 100}}, {4, {380, 100}}, {5, {240, 100}}};
    // The table starts at two lines, hence the minus 2; seven or more lines share the last entry.
    // A count of 3 gives index 1, and 9 gives index 5.
    const Look& look = looks[std::min(matchLineCount, 7) - 2];
    const auto& sprites = UIStrings::LanguageIndex() == 1 ? matchLineJPSprites : matchLineSprites;
    matchLineImageSequence.Kill();
    Image* image = matchLineImage;
    Node* node = &image->node();
    image->Sprite = sprites[static_cast<size_t>(look.sprite)];
    node->SetSizeDelta(look.size);
    const float delay = isTempComboOccurs ? MatchLineDelayAfterComboSeconds : 0.0f;
    auto seq = Tween::Sequence();
    auto begin = [image, node, position] {
        image->SetAlpha(1.0f);
        node->SetActive(true);
        node->SetPosition(position);
        node->SetLocalScale(0.0f);
    };
    // Without a delay the picture is also placed at once, not first when the sequence gets to its
    // callback. Running begin twice does no harm, as it sets the same values.
    if (delay > 0)
        seq.AppendInterval(delay);
    else
        begin();
    seq.AppendCallback(begin)
        .Append(Tween::Scale(node, 1.0f, MatchLineScaleSeconds).SetEase(matchLineCurve))
        .Append(Tween::Fade(image, 0.0f, MatchLineFadeSeconds))
        .AppendCallback([node] { node->SetActive(false); });
    matchLineImageSequence = seq;
}

void GamePlayUI::ClearPopups()
{
    // The callbacks that hide these pop-ups come at the end of their sequences, so after the kill
    // the nodes are hidden by hand.
    matchLineImageSequence.Kill();
    comboCountImageSequence.Kill();
    if (matchLineImage) matchLineImage->node().SetActive(false);
    SetActive(comboCountRoot, false);
    SetActive(comboCircleEffect, false);
}

// ---- banners ------------------------------------------------------------------------

Routine GamePlayUI::EnableNoSpaceLeftPanelAsync(float delaySeconds, float duration)
{
    if (!noSpaceLeftPanel) co_return;
    auto* group = GroupOf(noSpaceLeftPanel);
    // The panel is active during the delay but transparent through its group. An earlier fade is
    // ended first, since it would raise the alpha again.
    if (group) {
        Tween::Kill(group);
        group->Alpha = 0.0f;
    }
    noSpaceLeftPanel->SetActive(true);
    co_await Platform::WaitForSeconds(delaySeconds);
    // The fade is not awaited: it runs inside duration, so the panel is gone after delaySeconds
    // plus duration in total.
    if (group) Tween::Fade(group, 1.0f, NoSpaceFadeSeconds);
    co_await Platform::WaitForSeconds(duration);
    noSpaceLeftPanel->SetActive(false);
}

Platform::RoutineHandle GamePlayUI::ActiveNoSpaceLeftPanelAsync(float delaySeconds, float duration)
{
    // An older routine left running would reach its end first and hide the panel too early for the
    // new call.
    StopCoroutine(noSpaceRoutine);
    noSpaceRoutine = StartCoroutine(EnableNoSpaceLeftPanelAsync(delaySeconds, duration));
    return noSpaceRoutine;
}

void GamePlayUI::OnEnableRecordBestScorePanel()
{
    if (!newRecordBanner) return;
    // Ends a slide still under way, so that its movement does not compete with the new one, which
    // starts again from -NewRecordBannerY.
    Tween::Kill(newRecordBanner);
    newRecordBanner->SetAnchoredPosition({0, -NewRecordBannerY});
    Support::PlaySound(SoundKey::NewRecord);
    newRecordBanner->SetActive(true);
    Node* banner = newRecordBanner;
    Tween::AnchorPosY(banner, NewRecordBannerY, NewRecordBannerSeconds).SetEase(newRecordCurve).OnComplete([banner] {
        banner->SetActive(false);
        banner->SetAnchoredPosition({0, 0});
    });
}

// ---- result -------------------------------------------------------------------------

void GamePlayUI::EnableClassicModeResultPanelAsync(int currentScore, int currentBestScore, float delaySeconds)
{
    SetInteractable(pauseButton, false);
    if (!resultPanel) return;
    // Pause stays disabled until the result panel calls back. The callback holds the button's
    // pointer and not this object.
    Platform::Button* pause = pauseButton;
    resultPanel->EnableClassicResultRoutine(currentScore, currentBestScore, delaySeconds,
                                            [pause] { SetInteractable(pause, true); });
}

// ---- pause and quit panels --------------------------------------------------------------

bool GamePlayUI::IsPausePanelOpen() const { return pausePanel && pausePanel->ActiveSelf() && !isPauseClosing; }

void GamePlayUI::SetPauseCloseControls(bool interactable)
{
    SetInteractable(pauseBackgroundButton, interactable);
    SetInteractable(pauseCloseButton, interactable);
}

void GamePlayUI::OnButtonEnableOptionPanel()
{
    if (!pausePanel || IsPausePanelOpen()) return;
    // A panel still sliding out does not count as open, so it can be reopened midway. The closing
    // sequence is ended first, as its last step would hide the panel again, and isPauseClosing is
    // reset here because that step no longer does it.
    pauseSequence.Kill();
    if (pauseBackgroundImage) pauseBackgroundImage->SetAlpha(0.0f);
    if (pauseBody) pauseBody->SetAnchoredPosition({-PauseBodyOffsetX, pauseBody->AnchoredPosition().y});
    SetPauseCloseControls(false);
    isPauseClosing = false;
    pausePanel->SetActive(true);
    auto seq = Tween::Sequence();
    if (pauseBody)
        seq.Append(Tween::AnchorPosX(pauseBody, 0.0f, PauseSlideSeconds).SetEase(Ease::InOutBack));
    else
        seq.AppendInterval(PauseSlideSeconds);
    if (pauseBackgroundImage) seq.Join(Tween::Fade(pauseBackgroundImage, 1.0f, PauseSlideSeconds));
    // The close controls work only once the body has arrived, so a press cannot cut off the
    // slide-in.
    seq.AppendCallback([this] { SetPauseCloseControls(true); });
    pauseSequence = seq;
    PushClosableUIStack(pausePanel);
}

void GamePlayUI::ActivePausePanelOnApplicationPaused()
{
    if (!pausePanel) return;
    // Any listed panel that is visible keeps the pause panel from opening over it.
    for (Node* panel : ignorePausePanels)
        if (panel && panel->ActiveInHierarchy()) return;
    if (IsPausePanelOpen()) return; // already on the stack
    // Jumps straight to the state the opening slide ends in: body centred, background opaque,
    // close controls on. This also completes an opening or closing slide that was cut short.
    pauseSequence.Kill();
    if (pauseBody) pauseBody->SetAnchoredPosition({0.0f, pauseBody->AnchoredPosition().y});
    if (pauseBackgroundImage) pauseBackgroundImage->SetAlpha(1.0f);
    SetPauseCloseControls(true);
    isPauseClosing = false;
    pausePanel->SetActive(true);
    PushClosableUIStack(pausePanel);
}

void GamePlayUI::OnButtonClosePausePanel()
{
    // Once per opening: a second press while it slides out must not pop another panel.
    if (!IsPausePanelOpen()) return;
    // From here IsPausePanelOpen is false, which turns away further presses of close, retry and
    // home while the panel is still visible.
    isPauseClosing = true;
    SetPauseCloseControls(false);
    pauseSequence.Kill();
    Node* panel = pausePanel;
    auto seq = Tween::Sequence();
    if (pauseBody)
        seq.Append(Tween::AnchorPosX(pauseBody, PauseBodyOffsetX, PauseSlideSeconds).SetEase(Ease::InOutBack));
    if (pauseBackgroundImage)
        seq.Insert(PauseCloseFadeDelaySeconds, Tween::Fade(pauseBackgroundImage, 0.0f, PauseSlideSeconds));
    else
        seq.AppendInterval(PauseCloseFadeDelaySeconds + PauseSlideSeconds);
    // The flag is cleared together with hiding the panel; cleared any earlier, a panel on its way
    // out would count as open again.
    seq.AppendCallback([this, panel] {
        panel->SetActive(false);
        isPauseClosing = false;
    });
    pauseSequence = seq;
    // The stack entry goes at once and not after the slide, matching the single push made on
    // opening.
    PopClosableUIStack();
}

void GamePlayUI::ActiveQuitPanel()
{
    // A panel already showing is not pushed a second time, since closing it pops just once.
    if (!quitPanel || quitPanel->ActiveSelf()) return;
    quitPanel->SetActive(true);
    PushClosableUIStack(quitPanel);
}

void GamePlayUI::OnButtonBackToMain()
{
    // Both buttons are locked against further presses once the player leaves; OnDisable unlocks
    // them for the next use.
    SetInteractable(backToMainButton, false);
    SetInteractable(pauseButton, false);
}

void GamePlayUI::OnButtonPauseRetry()
{
    if (!IsPausePanelOpen()) return;
    OnPlayButtonSfx(0);
    if (FrameWork::GameManager::IsExist()) FrameWork::GameManager::Instance()->ShowInterstitialAdWithDelay();
    // Closing comes before the new game starts, so the panel's stack entry is already gone by
    // then. It also makes a second press of retry fail the check at the top.
    OnButtonClosePausePanel();
    if (IGameSceneUIContext::Inst) IGameSceneUIContext::Inst->OnStartNewGame(true);
}

void GamePlayUI::OnButtonPauseHome()
{
    if (!IsPausePanelOpen()) return;
    OnPlayButtonSfx(1);
    OnButtonClosePausePanel();
    if (IGameSceneUIContext::Inst) IGameSceneUIContext::Inst->ChangeSceneToMain();
}

void GamePlayUI::OnButtonCloseQuitPanel()
{
    if (!quitPanel || !quitPanel->ActiveSelf()) return;
    OnPlayButtonSfx(1);
    quitPanel->SetActive(false);
    PopClosableUIStack();
}

void GamePlayUI::OnButtonQuitGame()
{
    if (!quitPanel || !quitPanel->ActiveSelf()) return;
    // User data is saved before the application is told to quit.
    if (FrameWork::UserDataManager::IsExist()) FrameWork::UserDataManager::Instance()->SaveAll();
    node().GetEngine().App().Quit();
}

void GamePlayUI::OnPlayButtonSfx(int index)
{
    Support::PlaySound(index == 0 ? SoundKey::Button_0 : SoundKey::Button_1);
}
void GamePlayUI::PushClosableUIStack(Node* panel) { Support::PushClosable(panel); }
void GamePlayUI::PopClosableUIStack() { Support::PopClosable(); }

// ---- lifecycle ----------------------------------------------------------------------

void GamePlayUI::KillRunningAnimations()
{
    // The pause and gauge tweens have callbacks that use this object or its images, so they must
    // not outlive it; OnDestroy relies on this.
    scoreIncreaseTweenSequence.Kill();
    matchLineImageSequence.Kill();
    comboCountImageSequence.Kill();
    StopGaugeGlow();
    glareTween.Kill();
    pauseSequence.Kill();
}

void GamePlayUI::OnDisable()
{
    SetInteractable(backToMainButton, true);
    SetInteractable(pauseButton, true);
    // Index 1 is the origin theme's sprite for the first changeable image, as index 0 belongs to
    // the empty cell.
    if (changeableImages[0]) changeableImages[0]->Sprite = themeSprites[0][1];
}

void GamePlayUI::OnDestroy()
{
    KillRunningAnimations();
    if (gaugeBackgroundImage && !gaugeBackgroundColors.empty())
        gaugeBackgroundImage->SetColor(gaugeBackgroundColors[0].WithAlpha(0.0f));
}

} // namespace DrennGames::UI
