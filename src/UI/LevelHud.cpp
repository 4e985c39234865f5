/*
 * Builds the mission display, the mission intro and the journey result on an existing HUD, then
 * runs a level from its intro to its result. InitializeLevel cancels what the previous level left
 * pending and records the level and season. The failed and cleared routines later wait, then open
 * the result, which reads its progress from the mission display. Both routines share one handle,
 * and that handle is how a new level stops a result still on its way.
 */
#include "UI/LevelHud.h"

#include <string>

#include "Managers/GameManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Rules/IGameSceneContext.h"
#include "UI/AchievementPanel.h"
#include "UI/AchievementShowingPanel.h"
#include "UI/ClearedPanel.h"
#include "UI/GamePlayUI.h"
#include "UI/GamePlayUIBuilder.h"
#include "UI/IGameSceneUIContext.h"
#include "UI/JourneyPanel.h"
#include "UI/LandscapeLayout.h"
#include "UI/LevelResultPanel.h"
#include "UI/ResultPanel.h"
#include "UI/ScoreSlider.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using Platform::Color;
using Platform::Image;
using Platform::Node;
using Platform::Vector2;

namespace {

constexpr Color Gold = Color::FromRgb(0xffe27a);
constexpr Color CardText = Color::FromRgb(0x3b3170);
constexpr Color Lilac = Color::FromRgb(0x7a6fb0);
constexpr float MissionY = 468.0f;

// Starts the bar empty, filling along its width, and hands the same image back so the call can
// wrap AddImage.
Image* Filled(Image* image)
{
    image->Type = Platform::ImageType::Filled;
    image->Method = Platform::FillMethod::Horizontal;
    image->SetFillAmount(0.0f);
    return image;
}

// Builds the score and collect sections on the same plate. Both start inactive, so the plate stays
// bare until one of them is turned on.
AchievementPanel* BuildMissionDisplay(Node* front)
{
    Node* root = front->CreateChild("AchievementPanel");
    root->SetAnchoredPosition({0, MissionY});
    root->SetSizeDelta({600, 150});
    auto* panel = root->AddComponent<AchievementPanel>();
    UiBuilder::AddImage(root, "Plate", "theme1_3", {0, 0}, {600, 150});

    Node* score = root->CreateChild("ScoreSection");
    score->SetSizeDelta({560, 140});
    UiBuilder::AddText(score, "Caption", TextTag{"score"}, {0, 40}, {500, 40}, 28, true, Gold);
    UiBuilder::AddImage(score, "Frame", "gauge_frame", {0, -8}, {470, 56});
    panel->scoreFill = Filled(UiBuilder::AddImage(score, "Fill", "gauge_fill_1", {0, -8}, {452, 40}));
    // This node has no picture of its own. It only gives the slider something to move along the
    // bar.
    Node* edge = score->CreateChild("SliderEdge");
    auto* slider = score->AddComponent<ScoreSlider>();
    slider->sliderRectTr = edge;
    // The ends of the fill image, which is 452 wide and centred on 0: 452 / 2 = 226 to either
    // side. Change these together with the fill's width, or the edge leaves the end of the bar.
    slider->sliderMinX = -226;
    slider->sliderMaxX = 226;
    slider->currentScoreText = UiBuilder::AddText(score, "Current", "0", {-150, -52}, {200, 40}, 30, true);
    slider->targetScoreText = UiBuilder::AddText(score, "Target", "0", {150, -52}, {200, 40}, 30, true, Gold);
    panel->scoreSlider = slider;
    panel->ScoreParentRectTr = score;
    score->SetActive(false);

    Node* collect = root->CreateChild("CollectSection");
    collect->SetSizeDelta({560, 140});
    // Slot centres are 134 apart from -201, so the first four stand at -201, -67, 67 and 201, even
    // about the centre. At 106 wide each they leave 28 between neighbours, and the fourth ends at
    // 254, inside the plate's half width of 300.
    for (int k = 0; k < AchievementPanel::SlotCount; ++k) {
        AchievementPanel::SlotView& view = panel->slotViews[static_cast<size_t>(k)];
        Node* slot = collect->CreateChild("CollectSlot" + std::to_string(k));
        // Inside the plate's rim (150 tall, about 14 of it rim each side), not over it.
        slot->SetAnchoredPosition({-201.0f + 134.0f * static_cast<float>(k), 0});
        slot->SetSizeDelta({106, 106});
        view.backImage =
            UiBuilder::AddImage(slot, "Back", "panel_inner", {0, 0}, {106, 106}, Color::White().WithAlpha(0.9f));
        view.root = slot;
        view.targetImage = UiBuilder::AddImage(slot, "Target", "", {0, 7}, {76, 76});
        view.allCollectedImage = UiBuilder::AddImage(slot, "AllCollected", "icon_check", {31, -31}, {48, 48});
        view.countText = UiBuilder::AddText(slot, "Count", "0", {27, -32}, {74, 40}, 31, true, CardText);
        slot->SetActive(false);
    }
    panel->CollectSlotParent = collect;
    collect->SetActive(false);
    return panel;
}

// Builds the intro card with a group for each kind of mission. The canvas group sits on the panel
// itself, so its alpha covers the dim and the card together. The panel is left inactive until
// InitializeLevel enables it.
AchievementShowingPanel* BuildMissionIntro(Node* panels, AchievementPanel* display)
{
    Node* panel = panels->CreateChild("AchievementShowingPanel");
    panel->Stretch();
    auto* group = panel->AddComponent<Platform::CanvasGroup>();
    UiBuilder::AddStretchedImage(panel, "Dim", "dim", Color::White().WithAlpha(0.8f));
    Image* card = UiBuilder::AddImage(panel, "Card", "panel_bg", {0, 60}, {580, 420});
    Node* c = card->GetNode();
    UiBuilder::AddImage(c, "Ribbon", "panel_title", {0, 200}, {470, 110});
    UiBuilder::AddText(c, "Title", TextTag{"mission_title"}, {0, 206}, {420, 70}, 42, true);
    auto* intro = panel->AddComponent<AchievementShowingPanel>();
    intro->canvasGroup = group;
    intro->missionDisplay = display;

    Node* score = c->CreateChild("ScoreGroup");
    score->SetSizeDelta({500, 220});
    UiBuilder::AddText(score, "Caption", TextTag{"mission_reach"}, {0, 50}, {480, 50}, 32, true, Lilac);
    intro->scoreText = UiBuilder::AddText(score, "Target", "0", {0, -30}, {480, 110}, 96, true, CardText);
    intro->scoreGroup = score;

    Node* collect = c->CreateChild("CollectGroup");
    collect->SetSizeDelta({540, 220});
    UiBuilder::AddText(collect, "Caption", TextTag{"mission_collect"}, {0, 70}, {480, 50}, 32, true, Lilac);
    for (size_t k = 0; k < intro->slots.size(); ++k) {
        Node* slot = collect->CreateChild("Slot" + std::to_string(k));
        slot->SetAnchoredPosition({0, -30});
        slot->SetSizeDelta({120, 150});
        intro->slots[k].root = slot;
        intro->slots[k].image = UiBuilder::AddImage(slot, "Image", "", {0, 20}, {100, 100});
        intro->slots[k].countText = UiBuilder::AddText(slot, "Count", "0", {0, -56}, {120, 44}, 36, true, CardText);
    }
    intro->collectGroup = collect;
    // The flying pictures go over everything, outside the fading panel.
    Node* flying = panels->CreateChild("MissionIntroParticles");
    flying->Stretch();
    for (size_t k = 0; k < intro->particleImages.size(); ++k) {
        Image* p = UiBuilder::AddImage(flying, "Particle" + std::to_string(k), "", {}, {100, 100});
        // The pictures must not take clicks, since their layer lies over the whole screen and
        // above the panel. Each also starts inactive, because the layer itself stays active when
        // the intro is hidden.
        p->RaycastTarget = false;
        p->GetNode()->SetActive(false);
        intro->particleImages[k] = p;
    }
    panel->SetActive(false);
    return intro;
}

// Builds the result card with the parts for every outcome, several of them in the same place.
// EnableLevelResult and its routines then turn on those that fit. Children made later are drawn
// over earlier ones, so the order of creation here matters.
LevelResultPanel* BuildResult(Node* panels)
{
    Node* panel = panels->CreateChild("LevelResultPanel");
    panel->Stretch();
    auto* group = panel->AddComponent<Platform::CanvasGroup>();
    UiBuilder::AddStretchedImage(panel, "Dim", "dim");
    auto* result = panel->AddComponent<LevelResultPanel>();
    result->canvasGroup = group;
    Node* card = UiBuilder::AddImage(panel, "Card", "panel_bg", {0, 0}, {600, 700})->GetNode();
    // The two titles share one spot. EnableLevelResult shows one and hides the other, depending on
    // whether the mission was completed.
    result->gameClearTitle =
        UiBuilder::LocalizeImage(UiBuilder::AddImage(card, "GameClearTitle", "title_clear", {0, 354}, {520, 130}),
                                 "title_clear")
            ->GetNode();
    result->gameOverTitle =
        UiBuilder::LocalizeImage(UiBuilder::AddImage(card, "GameOverTitle", "title_game_over", {0, 354}, {520, 130}),
                                 "title_game_over")
            ->GetNode();
    result->levelGameOverCaption =
        UiBuilder::AddText(card, "FailedCaption", TextTag{"level_failed"}, {0, 236}, {520, 50}, 32, true, Lilac)
            ->GetNode();

    Node* score = card->CreateChild("LevelScorePanel");
    score->SetAnchoredPosition({0, 60});
    score->SetSizeDelta({540, 260});
    UiBuilder::AddText(score, "Caption", TextTag{"score"}, {0, 90}, {400, 44}, 30, true, Lilac);
    UiBuilder::AddImage(score, "Frame", "gauge_frame", {0, 20}, {470, 56});
    result->scoreFill = Filled(UiBuilder::AddImage(score, "Fill", "gauge_fill_1", {0, 20}, {452, 40}));
    result->scoreText = UiBuilder::AddText(score, "Score", "0", {-140, -40}, {220, 60}, 44, true, CardText);
    result->targetText =
        UiBuilder::AddText(score, "Target", "0", {140, -40}, {220, 60}, 44, true, Color::FromRgb(0xf5a623));
    // The badge's widths here are only starting values. LayoutScoreRow sets them again from the
    // measured texts for each score result.
    Node* reached = score->CreateChild("ReachedScorePanel");
    reached->SetAnchoredPosition({0, -40});
    reached->SetSizeDelta({300, 110});
    result->reachedScoreBadge = UiBuilder::AddImage(reached, "Badge", "banner_clear", {}, {320, 100});
    result->reachedScoreText = UiBuilder::AddText(reached, "Value", "0", {0, 4}, {280, 70}, 48, true);
    result->reachedScorePanel = reached;
    result->levelScorePanel = score;

    // Takes the same place on the card as the score panel, since a result shows one or the other.
    Node* collect = card->CreateChild("LevelCollectPanel");
    collect->SetAnchoredPosition({0, 60});
    collect->SetSizeDelta({540, 200});
    UiBuilder::AddText(collect, "Caption", TextTag{"mission_collect"}, {0, 96}, {400, 44}, 30, true, Lilac);
    for (size_t k = 0; k < result->slots.size(); ++k) {
        Node* slot = collect->CreateChild("Slot" + std::to_string(k));
        // All slots start on one spot. CollectAsync spreads them out once it knows how many the
        // mission uses.
        slot->SetAnchoredPosition({0, -10});
        slot->SetSizeDelta({120, 120});
        UiBuilder::AddImage(slot, "Back", "panel_inner", {}, {118, 118});
        result->slots[k] = {slot, UiBuilder::AddImage(slot, "Image", "", {0, 6}, {88, 88}),
                            UiBuilder::AddImage(slot, "Check", "icon_check", {36, -36}, {56, 56}),
                            UiBuilder::AddText(slot, "Count", "0", {32, -38}, {80, 44}, 34, true, CardText)};
    }
    result->levelCollectPanel = collect;

    result->rewardText =
        UiBuilder::AddText(card, "Reward", "", {0, -128}, {520, 96}, 32, true, Color::FromRgb(0x3b3170));
    result->rewardText->GetNode()->SetActive(false);
    // Under the buttons: a click on the card before they are up skips to them.
    result->btnSkip = UiBuilder::AddButton(card, "Skip", "", {}, {600, 700}, {});
    // Invisible but still an image, so the whole 600 by 700 card takes the click that skips the
    // animation.
    result->btnSkip->GetComponent<Platform::Image>()->SetColor(Color::White().WithAlpha(0.0f));
    result->btnSkip->GetNode()->SetActive(false);
    // Keys must not land on a button that cannot be seen.
    result->btnSkip->Focusable = false;
    result->btnReturnToMain = UiBuilder::AddButton(card, "ReturnToMain", "btn_blue", {-134, -250}, {244, 104},
                                                   TextTag{"result_home"}, "icon_home");
    // Next and retry stand in the same place, and both can be the main action, because ShowButtons
    // brings up only one: next after a clear, retry after a failure.
    result->btnLevelNext = UiBuilder::AddButton(card, "LevelNext", "btn_green", {134, -250}, {244, 104},
                                                TextTag{"result_next"}, "icon_next");
    result->btnLevelRetry = UiBuilder::AddButton(card, "LevelRetry", "btn_orange", {134, -250}, {244, 104},
                                                 TextTag{"result_retry"}, "icon_retry");
    result->btnLevelNext->MainAction = true;
    result->btnLevelRetry->MainAction = true;
    // Under the card, as on the classic result.
    result->btnWatch = UiBuilder::AddPillButton(panel, "Watch", "btn_orange", {0, -446}, {244, 84},
                                                TextTag{"result_watch"}, "icon_play", 28);
    result->btnWatch->node().SetActive(false);
    panel->SetActive(false);
    return result;
}

} // namespace

// Creates the mission display first, because the intro keeps a pointer to it. The classic HUD
// should already have its result panel, as its rate panel is borrowed here. Without a HUD the
// journey parts are still built, only not tied to its buttons and panels.
LevelHud* LevelHud::Build(Platform::Engine&, GamePlayUI* hud, Node* hudRoot, Node* hudFront, Node* panels)
{
    auto* levelHud = hudRoot->AddComponent<LevelHud>();
    levelHud->hud = hud;
    levelHud->missionDisplay = BuildMissionDisplay(hudFront);
    // The mission stands where classic's score does, in the top bar.
    if (auto* layout = hudRoot->GetComponent<LandscapeLayout>())
        layout->Add(GamePlayUILayout::HudGroup, &levelHud->missionDisplay->node());
    Node* particles = hudFront->CreateChild("CollectParticles");
    particles->Stretch();
    levelHud->missionDisplay->particleLayer = particles;
    levelHud->missionIntro = BuildMissionIntro(panels, levelHud->missionDisplay);
    levelHud->resultPanel = BuildResult(panels);
    // One rate panel serves both the classic and the journey result.
    if (hud && hud->resultPanel) levelHud->resultPanel->ratePanel = hud->resultPanel->ratePanel;
    if (hud) hud->ignorePausePanels.push_back(&levelHud->resultPanel->node());
    // Back-to-main leaves the level (its round is kept for later).
    if (hud && hud->backToMainButton)
        hud->backToMainButton->OnClick.AddListener([] {
            // The context is looked up at the moment of the click, not captured, so a click
            // without a game scene does nothing.
            if (IGameSceneUIContext::Inst) IGameSceneUIContext::Inst->ChangeSceneToMain();
        });
    return levelHud;
}

// Only the buttons' response changes; they stay visible. Any that the HUD lacks are skipped.
void LevelHud::SetTopButtons(bool interactable)
{
    if (!hud) return;
    if (hud->backToMainButton) hud->backToMainButton->Interactable = interactable;
    if (hud->pauseButton) hud->pauseButton->Interactable = interactable;
}

// Puts the HUD back to a clean start before showing the new mission. A null achievement still gets
// this cleanup, but leaves the recorded level and season as they were and shows no intro.
void LevelHud::InitializeLevel(const Achievement* achievement, int levelNumber)
{
    // Without this, a result still waiting on its delay would open over the new level.
    StopCoroutine(routine);
    if (resultPanel && resultPanel->node().ActiveSelf()) resultPanel->node().SetActive(false);
    // A stopped clear routine never reaches its own end, where it hides the banner and turns the
    // buttons on, so both are done here.
    if (hud && hud->clearedPanel) hud->clearedPanel->DisablePanel();
    SetTopButtons(true);
    if (!achievement) return;
    playedLevel = levelNumber;
    // Kept from the start of the level, so that ClearAsync looks up the best score under the
    // season the level was begun in.
    playedSeason = FrameWork::UserDataManager::IsExist() ? FrameWork::UserDataManager::Instance()->UserData.Season : 0;
    if (hud) hud->Initialize(*achievement, levelNumber);
    if (missionIntro) missionIntro->EnablePanel(*achievement);
}

void LevelHud::EnableFailedRoutineAsync(float delaySeconds) { routine = StartCoroutine(FailedAsync(delaySeconds)); }

void LevelHud::EnableClearRoutineAsync(const Achievement* achievement, Defines::EventType eventType)
{
    // The achievement is passed by value because the routine uses it after a wait, when the
    // caller's object may be gone. A null one becomes a default achievement.
    routine = StartCoroutine(ClearAsync(achievement ? *achievement : Achievement{}, eventType));
}

// Keeps the top buttons off from the failure until the result is open, so the player cannot leave
// or pause in between.
Platform::Routine LevelHud::FailedAsync(float delaySeconds)
{
    SetTopButtons(false);
    co_await Platform::WaitForSeconds(delaySeconds);
    if (FrameWork::GameManager::IsExist()) FrameWork::GameManager::Instance()->ShowInterstitialAdWithDelay();
    if (resultPanel) {
        // A failure earns nothing, so a reward left from an earlier clear is removed before the
        // panel opens.
        resultPanel->reward.reset();
        resultPanel->EnableLevelResult(missionDisplay, Defines::EventType::None);
    }
    SetTopButtons(true);
}

// The waits add up: the banner comes 0.6 s after the clear and the result 2.1 s after it. The
// managers and the game context are checked when they are needed, after the waits, since they may
// have gone by then.
Platform::Routine LevelHud::ClearAsync(Achievement achievement, Defines::EventType eventType)
{
    SetTopButtons(false);
    co_await Platform::WaitForSeconds(ClearBannerDelaySeconds);
    if (hud && hud->clearedPanel) hud->clearedPanel->EnablePanel(achievement);
    co_await Platform::WaitForSeconds(ClearBannerSeconds);
    // With an event the result opens with a prompt, so no ad is requested on top of it.
    if (eventType == Defines::EventType::None && FrameWork::GameManager::IsExist())
        FrameWork::GameManager::Instance()->ShowInterstitialAdWithDelay();
    if (resultPanel) {
        // Level n shows n pieces while it is played; its clear shows the next.
        const int score = IGameSceneContext::Inst ? IGameSceneContext::Inst->CurrentScore() : 0;
        // The level's stored best, this clear counted (a test play stores none).
        const int best = FrameWork::UserDataManager::IsExist()
                             ? BestOf(FrameWork::UserDataManager::Instance()->JourneyPlayData.LevelBestScores,
                                      playedSeason, playedLevel)
                             : 0;
        // The larger of the two scores is shown, so this round counts even if the stored best does
        // not hold it. Clearing level 5 with 1500 against a stored 1200 gives piece 6 and a best
        // of 1500. On the last levels the piece number stops at the piece count.
        resultPanel->reward = LevelResultPanel::Reward{std::min(playedLevel + 1, JourneyPanel::PieceCount),
                                                       JourneyPanel::PieceCount, std::max(score, best)};
        // The reward has to be set before this call, as the panel's routines read it. No wait lies
        // between opening the result and hiding the banner, so both happen in one step.
        resultPanel->EnableLevelResult(missionDisplay, eventType);
    }
    if (hud && hud->clearedPanel) hud->clearedPanel->DisablePanel();
    SetTopButtons(true);
}

} // namespace DrennGames::UI
