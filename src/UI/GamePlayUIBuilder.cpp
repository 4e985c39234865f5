#include "UI/GamePlayUIBuilder.h"

#include <string>

#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "UI/ClearedPanel.h"
#include "UI/GamePlayUI.h"
#include "UI/RatePanel.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"
#include "UI/UIStrings.h"

namespace DrennGames::UI {

using Platform::Button;
using Platform::CanvasGroup;
using Platform::Color;
using Platform::Image;
using Platform::Node;
using Platform::Text;
using Platform::Vector2;

namespace {

// The palette of the art: warm gold, soft lilac captions, deep violet card text.
constexpr Color Gold = Color::FromRgb(0xffe27a);
constexpr Color Lilac = Color::FromRgb(0x7a6fb0);
constexpr Color CardText = Color::FromRgb(0x3b3170);

struct Kit {
    Platform::Engine& engine;

    const Platform::Sprite* Sprite(const std::string& key) const
    {
        return key.empty() ? nullptr : engine.Resources().GetSprite(key);
    }

    Image* AddImage(Node* parent, const std::string& name, const std::string& key, Vector2 position, Vector2 size,
                    Color tint = Color::White(), bool raycast = false) const
    {
        Node* n = parent->CreateChild(name);
        n->SetAnchoredPosition(position);
        n->SetSizeDelta(size);
        auto* image = n->AddComponent<Image>();
        image->Sprite = Sprite(key);
        image->SetColor(tint);
        image->RaycastTarget = raycast;
        return image;
    }

    Image* AddStretched(Node* parent, const std::string& name, const std::string& key, Color tint,
                        bool raycast) const
    {
        Image* image = AddImage(parent, name, key, {}, {}, tint, raycast);
        image->node().Stretch();
        return image;
    }

    Text* AddText(Node* parent, const std::string& name, const std::string& value, Vector2 position, Vector2 size,
                  float fontSize, bool bold, Color color = Color::White()) const
    {
        Node* n = parent->CreateChild(name);
        n->SetAnchoredPosition(position);
        n->SetSizeDelta(size);
        auto* text = n->AddComponent<Text>();
        text->Value = value;
        text->FontSize = fontSize;
        text->Bold = bold;
        text->SetColor(color);
        return text;
    }

    // A pill button with an optional icon left of its label.
    Button* AddButton(Node* parent, const std::string& name, const std::string& key, Vector2 position, Vector2 size,
                      const std::string& label, const std::string& icon = {}, float fontSize = 34) const
    {
        Image* face = AddImage(parent, name, key, position, size, Color::White(), true);
        Node* n = &face->node();
        auto* button = n->AddComponent<Button>();
        // Icon at the left cap, label centred in the rest.
        const float side = size.y * 0.48f;
        const float left = -size.x * 0.5f + size.y * 0.3f;
        float textX = 0, textWidth = size.x - 40;
        if (!icon.empty()) {
            const float iconX = label.empty() ? 0.0f : left + side * 0.5f;
            AddImage(n, "Icon", icon, {iconX, size.y * 0.04f}, {side, side});
            if (!label.empty()) {
                const float textLeft = left + side + 8;
                const float textRight = size.x * 0.5f - size.y * 0.25f;
                textX = (textLeft + textRight) * 0.5f;
                textWidth = textRight - textLeft;
            }
        }
        if (!label.empty())
            AddText(n, "Label", label, {textX, size.y * 0.04f}, {textWidth, size.y * 0.7f}, fontSize, true);
        return button;
    }

    // A centred card: panel background with a title ribbon.
    Node* AddCard(Node* parent, const std::string& name, Vector2 position, Vector2 size, const std::string& title) const
    {
        Image* card = AddImage(parent, name, "panel_bg", position, size, Color::White(), true);
        Node* n = &card->node();
        if (!title.empty()) {
            AddImage(n, "TitleRibbon", "panel_title", {0, size.y * 0.5f - 8}, {470, 110});
            AddText(n, "Title", title, {0, size.y * 0.5f - 2}, {420, 70}, 40, true);
        }
        return n;
    }

    // A full-screen panel: a dimmer that takes every tap, then the content.
    Node* AddScreenPanel(Node* parent, const std::string& name, float dimAlpha = 1.0f) const
    {
        Node* panel = parent->CreateChild(name);
        panel->Stretch();
        AddStretched(panel, "Dim", "dim", Color::White().WithAlpha(dimAlpha), true);
        return panel;
    }
};

void BuildHudBack(const Kit& kit, Node* back, GamePlayUI& ui)
{
    ui.changeableImages[0] = kit.AddStretched(back, "Background", "theme1_1", Color::White(), false);
    ui.changeableImages[1] = kit.AddImage(back, "BoardPlate", "theme1_2", GamePlayUILayout::BoardCentre,
                                          {GamePlayUILayout::BoardPlateSpan, GamePlayUILayout::BoardPlateSpan});
    ui.changeableImages[5] =
        kit.AddImage(back, "TrayBackdrop", "theme1_6", GamePlayUILayout::TrayCentre, GamePlayUILayout::TraySize);
}

void BuildHudFront(const Kit& kit, Node* front, GamePlayUI& ui)
{
    // Best score, top left; pause, top right; back-to-main for journey levels.
    Node* best = kit.AddImage(front, "BestScorePanel", "theme1_4", {-222, 572}, {236, 86})->GetNode();
    ui.changeableImages[3] = best->GetComponent<Image>();
    ui.bestScorePanel = best;
    ui.bestScoreText = kit.AddText(best, "BestScoreText", "0", {24, -2}, {160, 60}, 36, true, Gold);

    ui.pauseButton = kit.AddButton(front, "PauseButton", "btn_round_purple", {296, 574}, {92, 92}, "", "icon_pause");
    ui.backToMainButton = kit.AddButton(front, "BackToMainButton", "btn_round_blue", {-296, 574}, {92, 92}, "", "icon_home");
    ui.backToMainButton->node().SetActive(false);

    Node* levelCaption = front->CreateChild("LevelCaptionPanel");
    levelCaption->SetAnchoredPosition({0, 574});
    levelCaption->SetSizeDelta({300, 80});
    ui.levelCaptionPanel = levelCaption;
    ui.levelCaptionText = kit.AddText(levelCaption, "LevelCaption", "", {}, {300, 70}, 44, true);
    levelCaption->SetActive(false);

    // Current score over its plate.
    Node* score = front->CreateChild("ClassicScorePanel");
    score->SetAnchoredPosition({0, 478});
    score->SetSizeDelta({360, 130});
    ui.classicScorePanel = score;
    ui.changeableImages[2] = kit.AddImage(score, "ScorePlate", "theme1_3", {0, -4}, {330, 121});
    ui.currentScoreText = kit.AddText(score, "CurrentScoreText", "0", {0, 0}, {340, 110}, 88, true);

    // Combo plate, gauge and its text.
    Node* combo = front->CreateChild("ComboPanel");
    combo->SetAnchoredPosition({0, 384});
    combo->SetSizeDelta({420, 80});
    ui.comboPanel = combo;
    ui.changeableImages[4] = kit.AddImage(combo, "ComboPlate", "theme1_5", {}, {420, 82});
    ui.gaugeBackgroundImage = kit.AddImage(combo, "GaugeBackground", "fx_glow", {0, 0}, {440, 110}, Color::Clear());
    kit.AddImage(combo, "GaugeFrame", "gauge_frame", {22, 0}, {330, 46});
    ui.gaugeFillImage = kit.AddImage(combo, "GaugeFill", "gauge_fill_0", {22, 0}, {316, 34});
    ui.gaugeCoverImage = kit.AddImage(combo, "GaugeCover", "gauge_cover_0", {22, 0}, {316, 34});
    for (Image* image : {ui.gaugeFillImage, ui.gaugeCoverImage}) {
        image->Type = Platform::ImageType::Filled;
        image->Method = Platform::FillMethod::Horizontal;
        image->SetFillAmount(0.0f);
    }
    ui.gaugeOutlineImage = kit.AddImage(combo, "GaugeOutline", "gauge_outline", {22, 0}, {346, 62}, Color::Clear());
    ui.comboCountText = kit.AddText(combo, "ComboCountText", UIStrings::Get("combo_prefix"), {22, 0}, {320, 40}, 26, true);
    for (int i = 0; i < 3; ++i) {
        ui.gaugeSprites[static_cast<size_t>(i)] = kit.Sprite("gauge_fill_" + std::to_string(i));
        ui.gaugeCoverSprites[static_cast<size_t>(i)] = kit.Sprite("gauge_cover_" + std::to_string(i));
    }
    ui.gaugeBackgroundColors = {Color::FromRgb(0xfff3c4), Color::FromRgb(0xffd166), Color::FromRgb(0xff9f43),
                                Color::FromRgb(0xff5e7e)};

    for (size_t t = 0; t < 5; ++t)
        for (size_t k = 0; k < 7; ++k)
            ui.themeSprites[t][k] = kit.Sprite("theme" + std::to_string(t + 1) + "_" + std::to_string(k));
    for (size_t d = 0; d < 10; ++d) ui.floatingScoreSprites[d] = kit.Sprite("num_" + std::to_string(d));
    for (size_t i = 0; i < 6; ++i) {
        ui.matchLineSprites[i] = kit.Sprite("match_line_" + std::to_string(i));
        ui.matchLineJPSprites[i] = kit.Sprite("match_line_jp_" + std::to_string(i));
    }

    // Line-count pop-up: overshoots a little before it settles.
    ui.matchLineImage = kit.AddImage(front, "MatchLineImage", "match_line_0", {}, {250, 100});
    ui.matchLineCurve = Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.2f}, {0.6f, 1.18f, 0.0f, 0.0f},
                                                  {1.0f, 1.0f, -0.4f, 0.0f}});

    // Combo-count pop-up: a glowing circle, a burst, "COMBO" and two digits.
    Node* comboPop = front->CreateChild("ComboCountImage");
    comboPop->SetSizeDelta({260, 260});
    ui.comboCountRoot = comboPop;
    ui.comboCircleEffect = kit.AddImage(comboPop, "Circle", "fx_circle", {0, -10}, {250, 250},
                                        Color::FromRgb(0xfff3a0, 0.85f))->GetNode();
    Node* burst = comboPop->CreateChild("Burst");
    auto* emitter = burst->AddComponent<Platform::ParticleEmitter>();
    emitter->Sprite = kit.Sprite("fx_burst");
    emitter->Duration = 0.6f;
    emitter->Bursts = {{0.0f, 26}};
    emitter->LifetimeMin = 0.45f;
    emitter->LifetimeMax = 0.8f;
    emitter->SpeedMin = 180;
    emitter->SpeedMax = 420;
    emitter->SizeMin = 34;
    emitter->SizeMax = 70;
    emitter->SizeOverLife = 0.35f;
    emitter->StartColor = Color::FromRgb(0xffe27a);
    emitter->EndColor = Color::FromRgb(0xff7a45, 0.0f);
    ui.comboBurstEffect = emitter;
    ui.comboCountLabel = kit.AddText(comboPop, "ComboLabel", UIStrings::Get("combo_label"), {0, 86}, {240, 56}, 44, true, Gold);
    ui.comboCountImages[0] = kit.AddImage(comboPop, "Digit0", "num_0", {}, {90, 120});
    ui.comboCountImages[1] = kit.AddImage(comboPop, "Digit1", "num_0", {}, {90, 120});
    ui.comboDigitPitch = 80.0f;

    // Floating points: up to five digits.
    Node* floating = front->CreateChild("FloatingScore");
    floating->SetSizeDelta({240, 70});
    floating->AddComponent<CanvasGroup>();
    ui.floatingScoreRoot = floating;
    for (int i = 0; i < 5; ++i)
        ui.floatingScoreImages.push_back(kit.AddImage(floating, "Digit" + std::to_string(i), "num_0", {}, {52, 70}));
    ui.floatingDigitPitch = 44.0f;

    // No-space-left banner across the board.
    Node* noSpace = front->CreateChild("NoSpaceLeftPanel");
    noSpace->SetAnchoredPosition(GamePlayUILayout::BoardCentre);
    noSpace->SetSizeDelta({600, 130});
    noSpace->AddComponent<CanvasGroup>();
    kit.AddImage(noSpace, "Plate", "banner_no_space", {}, {600, 129});
    kit.AddText(noSpace, "Caption", UIStrings::Get("no_space_left"), {0, 4}, {520, 80}, 50, true);
    ui.noSpaceLeftPanel = noSpace;

    // New-record banner that sweeps up the screen.
    Node* record = front->CreateChild("NewRecordBanner");
    record->SetSizeDelta({600, 129});
    kit.AddImage(record, "Plate", "banner_record", {}, {600, 129});
    kit.AddText(record, "Caption", UIStrings::Get("result_new_record"), {0, 6}, {520, 80}, 50, true);
    ui.newRecordBanner = record;

    ui.glareEffect = kit.AddStretched(front, "Glare", "fx_glare", Color::White().WithAlpha(0.0f), false)->GetNode();
}

RevivePanel* BuildRevivePanel(const Kit& kit, Node* panels)
{
    Node* panel = kit.AddScreenPanel(panels, "RevivePanel");
    auto* group = panel->AddComponent<CanvasGroup>();
    Node* card = kit.AddCard(panel, "Card", {0, 40}, {560, 660}, UIStrings::Get("revive_title"));

    Node* clock = card->CreateChild("Countdown");
    clock->SetAnchoredPosition({0, 92});
    clock->SetSizeDelta({250, 250});
    kit.AddImage(clock, "ClockFace", "clock_bg", {}, {250, 250});
    Image* fill = kit.AddImage(clock, "ClockFill", "clock_fill", {}, {250, 250});
    fill->Type = Platform::ImageType::Filled;
    fill->Method = Platform::FillMethod::Radial360;
    fill->FillOrigin = 0;
    fill->FillClockwise = false;
    Text* seconds = kit.AddText(clock, "Seconds", "5", {0, -4}, {200, 150}, 112, true, Color::White());

    Text* body = kit.AddText(card, "Body", UIStrings::Get("revive_body"), {0, -104}, {440, 100}, 28, false, CardText);
    (void)body;
    Button* revive = kit.AddButton(card, "ReviveButton", "btn_green", {0, -222}, {370, 118},
                                   UIStrings::Get("revive_button"), "icon_ad", 42);

    auto* component = panel->AddComponent<RevivePanel>();
    component->clockImage = fill;
    component->secondsText = seconds;
    component->countdownElement = clock;
    component->reviveButton = revive;
    component->canvasGroup = group;
    panel->SetActive(false);
    return component;
}

RatePanel* BuildRatePanel(const Kit& kit, Node* panels)
{
    Node* panel = kit.AddScreenPanel(panels, "RatePanel");
    auto* component = panel->AddComponent<RatePanel>();
    component->enabledSprite = kit.Sprite("star_on");
    component->disabledSprite = kit.Sprite("star_off");

    Node* stars = kit.AddCard(panel, "StarsPage", {0, 40}, {580, 560}, UIStrings::Get("rate_title"));
    component->ratePanelRectTr = stars;
    kit.AddText(stars, "Body", UIStrings::Get("rate_body"), {0, 118}, {460, 70}, 30, false, CardText);
    for (int i = 0; i < RatePanel::MAX_RATE_COUNT; ++i) {
        Image* star = kit.AddImage(stars, "Star" + std::to_string(i + 1), "star_off", {-200.0f + 100.0f * i, 10}, {92, 92},
                                   Color::White(), true);
        star->GetNode()->AddComponent<Button>()->OnClick.AddListener([component, i] { component->OnButtonSetRateCount(i + 1); });
        component->starImages[static_cast<size_t>(i)] = star;
    }
    component->btnRate = kit.AddButton(stars, "RateButton", "btn_green", {0, -150}, {300, 110}, UIStrings::Get("rate_button"));
    component->btnRate->OnClick.AddListener([component] { component->OnButtonRate(); });
    Button* close = kit.AddButton(stars, "Close", "btn_round_pink", {250, 250}, {80, 80}, "", "icon_close");
    close->OnClick.AddListener([component] { component->DisablePanel(); });

    Node* comment = kit.AddCard(panel, "CommentPage", {0, 40}, {580, 520}, UIStrings::Get("rate_comment_title"));
    component->rateInputPanelRectTr = comment;
    kit.AddText(comment, "Body", UIStrings::Get("rate_comment_body"), {0, 60}, {460, 140}, 30, false, CardText);
    kit.AddButton(comment, "Submit", "btn_green", {0, -130}, {300, 110}, UIStrings::Get("rate_submit"))
        ->OnClick.AddListener([component] { component->Submit(); });
    kit.AddButton(comment, "Close", "btn_round_pink", {250, 230}, {80, 80}, "", "icon_close")
        ->OnClick.AddListener([component] { component->DisablePanel(); });

    Node* thanks = kit.AddCard(panel, "ThanksPage", {0, 40}, {580, 480}, UIStrings::Get("rate_thanks_title"));
    component->thanksPanelRectTr = thanks;
    kit.AddText(thanks, "Body", UIStrings::Get("rate_thanks_body"), {0, 50}, {460, 120}, 30, false, CardText);
    kit.AddButton(thanks, "Okay", "btn_green", {0, -120}, {260, 110}, UIStrings::Get("ok"))
        ->OnClick.AddListener([component] { component->DisablePanel(); });
    panel->SetActive(false);
    return component;
}

ResultPanel* BuildResultPanel(const Kit& kit, Node* panels, RatePanel* rate)
{
    Node* panel = kit.AddScreenPanel(panels, "ResultPanel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* component = panel->AddComponent<ResultPanel>();
    component->canvasGroup = group;

    Node* card = kit.AddImage(panel, "Card", "panel_bg", {0, 0}, {600, 760}, Color::White(), true)->GetNode();
    component->gameOverTitle = kit.AddImage(card, "GameOverTitle", "title_game_over", {0, 384}, {520, 130})->GetNode();
    // Classic's "clear" is a new record: the record ribbon takes the title's place.
    Node* clearTitle = kit.AddImage(card, "GameClearTitle", "banner_record", {0, 392}, {560, 120})->GetNode();
    kit.AddText(clearTitle, "Caption", UIStrings::Get("result_new_record"), {0, 6}, {480, 76}, 48, true);
    component->gameClearTitle = clearTitle;

    Node* classic = card->CreateChild("ClassicScorePanel");
    classic->SetSizeDelta({560, 520});
    classic->SetAnchoredPosition({0, 40});
    component->classicScorePanel = classic;

    Node* plain = classic->CreateChild("CurrentScore");
    plain->SetAnchoredPosition({0, 120});
    plain->SetSizeDelta({500, 200});
    kit.AddText(plain, "Caption", UIStrings::Get("result_score"), {0, 62}, {400, 50}, 34, true, Lilac);
    component->classicCurrentScoreText = kit.AddText(plain, "Value", "0", {0, -18}, {500, 130}, 104, true, CardText);
    component->classicCurrentScoreElement = plain;

    Node* badge = classic->CreateChild("BestScoreBadge");
    badge->SetAnchoredPosition({0, 120});
    badge->SetSizeDelta({500, 200});
    kit.AddImage(badge, "Glow", "fx_glow", {0, -10}, {420, 260}, Color::FromRgb(0xffe27a, 0.55f));
    kit.AddImage(badge, "Best", "title_best", {0, -10}, {400, 140});
    component->bestScoreBadge = badge;

    Image* bestRow = kit.AddImage(classic, "BestRow", "panel_inner", {0, -100}, {440, 150});
    kit.AddImage(bestRow->GetNode(), "Crown", "crown", {-150, 8}, {84, 84});
    kit.AddText(bestRow->GetNode(), "Caption", UIStrings::Get("result_best"), {-150, -48}, {120, 36}, 26, true, Lilac);
    component->classicBestScoreText =
        kit.AddText(bestRow->GetNode(), "Value", "0", {46, 0}, {300, 100}, 72, true, Color::FromRgb(0xf5a623));

    component->btnReturnToMain = kit.AddButton(card, "ReturnToMain", "btn_blue", {-134, -296}, {244, 104},
                                               UIStrings::Get("result_home"), "icon_home", 32);
    component->btnClassicRetry = kit.AddButton(card, "ClassicRetry", "btn_green", {134, -296}, {244, 104},
                                               UIStrings::Get("result_retry"), "icon_retry", 28);

    Node* unlocked = panel->CreateChild("JourneyUnlocked");
    unlocked->SetAnchoredPosition({0, -470});
    unlocked->SetSizeDelta({500, 110});
    kit.AddImage(unlocked, "Ribbon", "panel_title", {}, {540, 110});
    kit.AddText(unlocked, "Text", UIStrings::Get("journey_unlocked"), {0, 6}, {440, 60}, 31, true);
    component->journeyUnlockedMessage = unlocked;

    Node* fireworksNode = panel->CreateChild("Fireworks");
    fireworksNode->SetAnchoredPosition({0, 300});
    auto* fireworks = fireworksNode->AddComponent<Platform::ParticleEmitter>();
    fireworks->Sprite = kit.Sprite("fx_firework");
    fireworks->Duration = 1.6f;
    fireworks->Bursts = {{0.0f, 36}, {0.45f, 30}, {0.9f, 36}};
    fireworks->ShapeBox = {520, 260};
    fireworks->LifetimeMin = 0.7f;
    fireworks->LifetimeMax = 1.3f;
    fireworks->SpeedMin = 80;
    fireworks->SpeedMax = 300;
    fireworks->SizeMin = 26;
    fireworks->SizeMax = 60;
    fireworks->SizeOverLife = 0.4f;
    fireworks->Gravity = {0, -220};
    fireworks->StartColor = Color::FromRgb(0xff5e7e);
    fireworks->EndColor = Color::FromRgb(0xffc93c, 0.0f);
    fireworks->MaxParticles = 300;
    component->fireworksEffect = fireworks;

    // During the count-up the blocker takes every tap and the skip button
    // over it answers only while a skip is armed.
    component->blockPanelRectTr = kit.AddStretched(panel, "InputBlocker", "", Color::Clear(), true)->GetNode();
    Image* skip = kit.AddStretched(panel, "SkipButton", "", Color::Clear(), true);
    component->btnSkip = skip->GetNode()->AddComponent<Button>();
    component->skipHint = kit.AddText(panel, "SkipHint", UIStrings::Get("result_tap_to_skip"), {0, -560}, {400, 50}, 30,
                                      false, Color::White().WithAlpha(0.85f))->GetNode();
    component->ratePanel = rate;
    panel->SetActive(false);
    return component;
}

ClearedPanel* BuildClearedPanel(const Kit& kit, Node* panels)
{
    Node* panel = panels->CreateChild("ClearedPanel");
    panel->Stretch();
    auto* component = panel->AddComponent<ClearedPanel>();
    component->backgroundImage = kit.AddImage(panel, "Background", "dim", GamePlayUILayout::BoardCentre, {720, 420},
                                              Color::White(), true);
    kit.AddImage(panel, "Banner", "banner_clear", GamePlayUILayout::BoardCentre + Vector2{0, 96}, {600, 129});
    kit.AddText(panel, "Caption", UIStrings::Get("cleared_title"), GamePlayUILayout::BoardCentre + Vector2{0, 102},
                {520, 80}, 46, true);
    Node* score = panel->CreateChild("ScorePanel");
    score->SetAnchoredPosition(GamePlayUILayout::BoardCentre + Vector2{0, -50});
    score->SetSizeDelta({400, 150});
    kit.AddText(score, "Caption", UIStrings::Get("score"), {0, 44}, {300, 44}, 30, true, Gold);
    component->scoreText = kit.AddText(score, "Value", "0", {0, -20}, {400, 100}, 80, true);
    component->scorePanel = score;
    Node* collect = panel->CreateChild("CollectPanel");
    collect->SetAnchoredPosition(GamePlayUILayout::BoardCentre + Vector2{0, -50});
    collect->SetSizeDelta({520, 120});
    for (int k = 0; k < 6; ++k) {
        Node* slot = collect->CreateChild("Slot" + std::to_string(k));
        slot->SetAnchoredPosition({-186.0f + 124.0f * k, 0});
        slot->SetSizeDelta({100, 100});
        Image* icon = slot->AddComponent<Image>();
        icon->RaycastTarget = false;
        kit.AddImage(slot, "Check", "icon_check", {34, -34}, {44, 44});
        component->collectSlots.push_back(icon);
    }
    component->collectPanel = collect;
    panel->SetActive(false);
    return component;
}

void BuildPausePanel(const Kit& kit, Node* panels, GamePlayUI& ui)
{
    Node* panel = panels->CreateChild("PausePanel");
    panel->Stretch();
    Image* dim = kit.AddStretched(panel, "Background", "dim", Color::White(), true);
    ui.pauseBackgroundImage = dim;
    ui.pauseBackgroundButton = dim->GetNode()->AddComponent<Button>();
    Node* body = kit.AddCard(panel, "Body", {0, 40}, {540, 580}, UIStrings::Get("pause_title"));
    ui.pauseBody = body;
    ui.pauseCloseButton = kit.AddButton(body, "Close", "btn_round_pink", {236, 256}, {84, 84}, "", "icon_close");
    GamePlayUI* hud = &ui;
    kit.AddButton(body, "Resume", "btn_green", {0, 100}, {380, 116}, UIStrings::Get("pause_resume"), "icon_play", 40)
        ->OnClick.AddListener([hud] { hud->OnButtonClosePausePanel(); });
    kit.AddButton(body, "Retry", "btn_orange", {0, -36}, {380, 116}, UIStrings::Get("pause_retry"), "icon_retry", 40)
        ->OnClick.AddListener([hud] { hud->OnButtonPauseRetry(); });
    kit.AddButton(body, "Home", "btn_blue", {0, -172}, {380, 116}, UIStrings::Get("pause_home"), "icon_home", 40)
        ->OnClick.AddListener([hud] { hud->OnButtonPauseHome(); });
    ui.pausePanel = panel;
    panel->SetActive(false);
}

void BuildQuitPanel(const Kit& kit, Node* panels, GamePlayUI& ui)
{
    Node* panel = kit.AddScreenPanel(panels, "QuitPanel");
    Node* card = kit.AddCard(panel, "Card", {0, 40}, {560, 480}, UIStrings::Get("quit_title"));
    kit.AddText(card, "Body", UIStrings::Get("quit_body"), {0, 70}, {440, 120}, 30, false, CardText);
    GamePlayUI* hud = &ui;
    kit.AddButton(card, "No", "btn_green", {-128, -110}, {236, 104}, UIStrings::Get("quit_no"), "", 30)
        ->OnClick.AddListener([hud] { hud->OnButtonCloseQuitPanel(); });
    kit.AddButton(card, "Yes", "btn_pink", {128, -110}, {236, 104}, UIStrings::Get("quit_yes"), "", 34)
        ->OnClick.AddListener([hud] { hud->OnButtonQuitGame(); });
    ui.quitPanel = panel;
    panel->SetActive(false);
}

} // namespace

GamePlayUIBuilder::Parts GamePlayUIBuilder::Build(Platform::Engine& engine, Node* parent)
{
    const Kit kit{engine};
    Parts parts;
    // Built switched off, so that every component wakes with its references set.
    Node* root = parent->CreateChild("GamePlayUI");
    root->SetActive(false);
    root->Stretch();
    parts.root = root;

    Node* back = root->CreateChild("HudBack");
    back->Stretch();
    Node* board = root->CreateChild("Board");
    board->SetAnchoredPosition(GamePlayUILayout::BoardCentre);
    board->SetSizeDelta({GamePlayUILayout::BoardSpan, GamePlayUILayout::BoardSpan});
    Node* tray = root->CreateChild("Tray");
    tray->SetAnchoredPosition(GamePlayUILayout::TrayCentre);
    tray->SetSizeDelta(GamePlayUILayout::TraySize);
    Node* front = root->CreateChild("HudFront");
    front->Stretch();
    Node* panels = root->CreateChild("Panels");
    panels->Stretch();

    auto* ui = root->AddComponent<GamePlayUI>();
    BuildHudBack(kit, back, *ui);
    BuildHudFront(kit, front, *ui);
    ui->clearedPanel = BuildClearedPanel(kit, panels);
    ui->revivePanel = BuildRevivePanel(kit, panels);
    ui->resultPanel = BuildResultPanel(kit, panels, nullptr);
    BuildPausePanel(kit, panels, *ui);
    BuildQuitPanel(kit, panels, *ui);
    RatePanel* rate = BuildRatePanel(kit, panels);
    ui->resultPanel->ratePanel = rate;
    ui->ignorePausePanels = {&ui->revivePanel->node(), &ui->resultPanel->node(), &rate->node(), ui->quitPanel};

    parts.ui = ui;
    parts.boardRoot = board;
    parts.trayRoot = tray;
    parts.hudFront = front;
    parts.panels = panels;
    parts.ratePanel = rate;
    root->SetActive(true);
    return parts;
}

} // namespace DrennGames::UI
