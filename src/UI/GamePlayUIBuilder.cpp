/*
 * Builds the node tree of the game scene's HUD in code and fills the pointers that GamePlayUI and
 * its panels work with. Build makes the layers under one root and calls a helper for the back, the
 * front and the panels; some helpers write straight into GamePlayUI, others return a panel
 * component that Build stores there. Later steps depend on earlier ones: the front's theme loop
 * reads images the back has stored, and the landscape step finds nodes by name and through the
 * HUD's fields. The Parts returned give the caller the empty board and tray nodes to fill, along
 * with the HUD, the layout and the panel layer.
 */
#include "UI/GamePlayUIBuilder.h"

#include "Core/Extensions.h"

#include <string>

#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "Services/HouseAdProvider.h"
#include "UI/ClearedPanel.h"
#include "UI/GamePlayUI.h"
#include "UI/LandscapeLayout.h"
#include "UI/ParticlePresets.h"
#include "UI/RatePanel.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"
#include "UI/SettingsPanel.h"
#include "UI/SettingsPanelBuilder.h"
#include "UI/SharedFontSize.h"
#include "UI/TextField.h"
#include "UI/TutorialLessonLine.h"
#include "UI/UiBuilder.h"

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
// The top bar's extent: the top buttons' outer edges, the pause button's top, the combo plate's foot.
constexpr float HudHalfWidth = 344.0f;
// The pause button gives both numbers: its centre at 574 plus half of 92 is 620, and its outer
// edge at 296 + 46 = 342 leaves 2 units inside the half width of 344. Move the button and these
// have to follow.
constexpr float HudTop = 620.0f;
// The combo plate ends at 384 - 41 = 343, so 3 units stay clear under it. The glow behind the
// gauge is 110 tall and reaches down to 329, outside this extent.
constexpr float HudFoot = 340.0f;
// Half the height of the landscape band given to the top bar: 800 units in all, for a bar that is
// 620 - 340 = 280 tall in portrait.
constexpr float HudBandHalfHeight = 400.0f;
// The board keeps clear of the advert banner's strip at the foot of the screen.
constexpr float HudBannerClearance = FrameWork::HouseAdProvider::BannerHeight + 4.0f;

// Fills theme slots 0, 1 and 5 of changeableImages; BuildHudFront fills 2, 3 and 4. Slot k shows
// the theme sprite numbered k + 1, so slot 5 starts with theme1_6. It has to run before
// BuildHudFront, whose theme loop passes over slots that are still null.
void BuildHudBack(Platform::Engine& /*engine*/, Node* back, GamePlayUI& ui)
{
    ui.changeableImages[0] = UiBuilder::AddStretchedImage(back, "Background", "theme1_1", Color::White(), false);
    // Soft gradients and blurred lights: kept at half size (three themes stay ready at a time).
    ui.changeableImages[0]->RasterScale = 0.5f;
    // BuildLandscape finds this node and the tray's backdrop by the names given here, so a rename
    // has to be made in both places.
    ui.changeableImages[1] = UiBuilder::AddImage(back, "BoardPlate", "theme1_2", GamePlayUILayout::BoardCentre,
                                                 {GamePlayUILayout::BoardPlateSpan, GamePlayUILayout::BoardPlateSpan});
    ui.changeableImages[5] =
        UiBuilder::AddImage(back, "TrayBackdrop", "theme1_6", GamePlayUILayout::TrayCentre, GamePlayUILayout::TraySize);
}

// Creates what lies over the board: top bar, gauge, pop-ups, banners and glare. In between it
// loads the sprite tables and registers the sprite families, after the six theme images exist,
// because the loop that sets Upcoming needs them. Pop-ups and banners are not hidden here; showing
// and hiding them is left to the HUD.
void BuildHudFront(Platform::Engine& engine, Node* front, GamePlayUI& ui)
{
    // Best score, top left; pause, top right; back-to-main for journey levels.
    Node* best = UiBuilder::AddImage(front, "BestScorePanel", "theme1_4", {-222, 572}, {236, 86})->GetNode();
    // The best-score plate has two roles: its node is the panel to show or hide, and its image is
    // theme slot 3.
    ui.changeableImages[3] = best->GetComponent<Image>();
    ui.bestScorePanel = best;
    ui.bestScoreText = UiBuilder::AddText(best, "BestScoreText", "0", {24, -2}, {160, 60}, 36, true, Gold);

    ui.pauseButton =
        UiBuilder::AddPillButton(front, "PauseButton", "btn_round_purple", {296, 574}, {92, 92}, "", "icon_pause");
    ui.backToMainButton =
        UiBuilder::AddPillButton(front, "BackToMainButton", "btn_round_blue", {-296, 574}, {92, 92}, "", "icon_home");
    // The button shares the top left corner with the best-score panel: it covers x -342 to -250,
    // the panel -340 to -104. Hence it starts hidden, like the level caption, which the journey
    // form of Initialize is there to bring out.
    ui.backToMainButton->node().SetActive(false);
    // Keys in a round move pieces; these two stay the mouse's (Escape is back).
    ui.pauseButton->Focusable = false;
    ui.backToMainButton->Focusable = false;

    Node* levelCaption = front->CreateChild("LevelCaptionPanel");
    levelCaption->SetAnchoredPosition({0, 574});
    levelCaption->SetSizeDelta({300, 80});
    ui.levelCaptionPanel = levelCaption;
    ui.levelCaptionText = UiBuilder::LocalizeValue(
        UiBuilder::AddText(levelCaption, "LevelCaption", "", {}, {300, 70}, 44, true), "level_caption", "");
    levelCaption->SetActive(false);

    // Current score over its plate.
    Node* score = front->CreateChild("ClassicScorePanel");
    score->SetAnchoredPosition({0, 478});
    score->SetSizeDelta({360, 130});
    ui.classicScorePanel = score;
    // Created before the score text, under the same parent, so that the digits lie over the plate.
    ui.changeableImages[2] = UiBuilder::AddImage(score, "ScorePlate", "theme1_3", {0, -4}, {330, 121});
    ui.currentScoreText = UiBuilder::AddText(score, "CurrentScoreText", "0", {0, 0}, {340, 110}, 88, true);

    // Combo plate, gauge and its text.
    Node* combo = front->CreateChild("ComboPanel");
    combo->SetAnchoredPosition({0, 384});
    combo->SetSizeDelta({420, 80});
    ui.comboPanel = combo;
    ui.changeableImages[4] = UiBuilder::AddImage(combo, "ComboPlate", "theme1_5", {}, {420, 82});
    // Starts fully transparent, as the outline below does, so neither glow is seen until the HUD
    // gives it a colour from its gauge code.
    ui.gaugeBackgroundImage =
        UiBuilder::AddImage(combo, "GaugeBackground", "fx_glow", {0, 0}, {440, 110}, Color::Clear());
    ui.gaugeBackgroundImage->RasterScale = 0.5f;
    UiBuilder::AddImage(combo, "GaugeFrame", "gauge_frame", {22, 0}, {330, 46});
    // Fill and cover share one rectangle, 316 wide inside the 330 wide frame, which leaves 7 units
    // of frame at either end. Keep the two the same size and place, since the cover lies exactly
    // over the fill.
    ui.gaugeFillImage = UiBuilder::AddImage(combo, "GaugeFill", "gauge_fill_0", {22, 0}, {316, 34});
    ui.gaugeCoverImage = UiBuilder::AddImage(combo, "GaugeCover", "gauge_cover_0", {22, 0}, {316, 34});
    // A horizontal fill shows a part of the sprite's width instead of squeezing it. Starting from
    // 0 leaves the gauge empty until a combo sets it.
    for (Image* image : {ui.gaugeFillImage, ui.gaugeCoverImage}) {
        image->Type = Platform::ImageType::Filled;
        image->Method = Platform::FillMethod::Horizontal;
        image->SetFillAmount(0.0f);
    }
    ui.gaugeOutlineImage =
        UiBuilder::AddImage(combo, "GaugeOutline", "gauge_outline", {22, 0}, {346, 62}, Color::Clear());
    ui.comboCountText = UiBuilder::LocalizeValue(
        UiBuilder::AddText(combo, "ComboCountText", "", {22, 0}, {320, 40}, 26, true), "combo_count", "");
    for (int i = 0; i < 3; ++i) {
        ui.gaugeSprites[static_cast<size_t>(i)] = UiBuilder::GetSprite(engine, "gauge_fill_" + std::to_string(i));
        ui.gaugeCoverSprites[static_cast<size_t>(i)] = UiBuilder::GetSprite(engine, "gauge_cover_" + std::to_string(i));
    }
    // Four colours here against three fill sprites and three covers, so an index into this list is
    // not valid for the sprite arrays.
    ui.gaugeBackgroundColors = {Color::FromRgb(0xfff3c4), Color::FromRgb(0xffd166), Color::FromRgb(0xff9f43),
                                Color::FromRgb(0xff5e7e)};

    // The bounds are the sizes of themeSprites, five themes of seven sprites. Theme names count
    // from 1 and sprite names from 0, so themeSprites[1][3] is theme2_3. Sprite 0 of a theme goes
    // to none of the six images, which use 1 to 6.
    for (size_t t = 0; t < 5; ++t)
        for (size_t k = 0; k < 7; ++k)
            ui.themeSprites[t][k] =
                UiBuilder::GetSprite(engine, "theme" + std::to_string(t + 1) + "_" + std::to_string(k));
    // Names the sprite the second theme will put in the same slot, theme2_1 for slot 0 and so on,
    // ahead of the first theme change. The k + 1 is the same shift by which the images were given
    // their first sprites.
    for (size_t k = 0; k < ui.changeableImages.size(); ++k)
        if (ui.changeableImages[k]) ui.changeableImages[k]->Upcoming = {ui.themeSprites[1][k + 1]};
    for (size_t d = 0; d < 10; ++d)
        ui.floatingScoreSprites[d] = UiBuilder::GetSprite(engine, "num_" + std::to_string(d));
    // The two sets run side by side: the same index gives the same line-count picture in either,
    // so both need six entries.
    for (size_t i = 0; i < 6; ++i) {
        ui.matchLineSprites[i] = UiBuilder::GetSprite(engine, "match_line_" + std::to_string(i));
        ui.matchLineJPSprites[i] = UiBuilder::GetSprite(engine, "match_line_jp_" + std::to_string(i));
    }
    // Sprites one image swaps between in play: the renderer prepares them together.
    auto family = [&](const std::string& prefix, const std::string& suffix, size_t from, size_t count) {
        std::vector<std::string> keys;
        for (size_t i = from; i < from + count; ++i) keys.push_back(prefix + std::to_string(i) + suffix);
        engine.Resources().AddSpriteFamily(keys);
    };
    // Grouped by sprite number and not by theme: an image keeps its number when the theme changes,
    // so the sprites it swaps between are the same number of all five themes.
    for (size_t k = 0; k < 7; ++k) family("theme", "_" + std::to_string(k), 1, 5);
    // Both sets go into one family of twelve because a single image, matchLineImage, shows either
    // of them.
    std::vector<std::string> lines;
    for (size_t i = 0; i < 6; ++i) {
        lines.push_back("match_line_" + std::to_string(i));
        lines.push_back("match_line_jp_" + std::to_string(i));
    }
    engine.Resources().AddSpriteFamily(lines);
    family("gauge_fill_", "", 0, 3);
    family("num_", "", 0, 10);
    // A cell or a tray piece can take any colour.
    std::vector<std::string> normal, jewel;
    // Walks the enum by its integer values, both ends included, so it relies on the block colours
    // lying between Red and Wood. A colour added outside that range would not be registered.
    for (int c = static_cast<int>(Defines::BlockColor::Red); c <= static_cast<int>(Defines::BlockColor::Wood); ++c) {
        const auto colour = static_cast<Defines::BlockColor>(c);
        // Two separate try blocks: a colour that has no normal block is still tried as a jewel.
        // The key functions report an unfit colour by throwing, so the two lists may differ in
        // length.
        try {
            normal.push_back(Extensions::ToKeyNormalBlock(colour));
        } catch (const std::exception&) { // not a colour of normal blocks
        }
        try {
            jewel.push_back(Extensions::ToKeyJewelBlock(colour));
        } catch (const std::exception&) { // not a colour of jewels
        }
    }
    engine.Resources().AddSpriteFamily(normal);
    engine.Resources().AddSpriteFamily(jewel);
    family("gauge_cover_", "", 0, 3);

    // Line-count pop-up: overshoots a little before it settles.
    ui.matchLineImage = UiBuilder::AddImage(front, "MatchLineImage", "match_line_0", {}, {250, 100});
    // The first two numbers of a key are time and value: from 0 it climbs to 1.18 at 60 % and
    // comes back to 1. Over the 0.3 s of MatchLineScaleSeconds the peak falls at 0.18 s, where the
    // 250 by 100 picture measures 295 by 118.
    ui.matchLineCurve =
        Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.2f}, {0.6f, 1.18f, 0.0f, 0.0f}, {1.0f, 1.0f, -0.4f, 0.0f}});

    // Combo-count pop-up: a glowing circle, a burst, "COMBO" and two digits.
    Node* comboPop = front->CreateChild("ComboCountImage");
    // The parts of the pop-up are children of this one node, so the HUD can place it at the drop
    // point and show or hide it as a whole.
    comboPop->SetSizeDelta({260, 260});
    ui.comboCountRoot = comboPop;
    ui.comboCircleEffect =
        UiBuilder::AddImage(comboPop, "Circle", "fx_circle", {0, -10}, {250, 250}, Color::FromRgb(0xfff3a0, 0.85f))
            ->GetNode();
    Node* burst = comboPop->CreateChild("Burst");
    auto* emitter = burst->AddComponent<Platform::ParticleEmitter>();
    ParticlePresets::ComboBurst(*emitter);
    ui.comboBurstEffect = emitter;
    ui.comboCountLabel =
        UiBuilder::AddText(comboPop, "ComboLabel", TextTag{"combo_label"}, {0, 86}, {240, 56}, 44, true, Gold);
    // Both digits start on the same spot; the pitch set below is what spreads them.
    ui.comboCountImages[0] = UiBuilder::AddImage(comboPop, "Digit0", "num_0", {}, {90, 120});
    ui.comboCountImages[1] = UiBuilder::AddImage(comboPop, "Digit1", "num_0", {}, {90, 120});
    // Replaces the default of 84. The digit images are 90 wide, so neighbours overlap by 10 units,
    // and two digits take 80 + 90 = 170 of the circle's 250.
    ui.comboDigitPitch = 80.0f;

    // Floating points: up to five digits.
    Node* floating = front->CreateChild("FloatingScore");
    floating->SetSizeDelta({240, 70});
    // The HUD fades the number through this group, which dims the digits together instead of one
    // by one.
    floating->AddComponent<CanvasGroup>();
    ui.floatingScoreRoot = floating;
    // The number of images made here sets how many digit positions the HUD has. Five at a pitch of
    // 44 and a width of 52 span 4 * 44 + 52 = 228, just inside the 240 of their parent.
    for (int i = 0; i < 5; ++i)
        ui.floatingScoreImages.push_back(
            UiBuilder::AddImage(floating, "Digit" + std::to_string(i), "num_0", {}, {52, 70}));
    ui.floatingDigitPitch = 44.0f;

    // No-space-left banner across the board.
    Node* noSpace = front->CreateChild("NoSpaceLeftPanel");
    // Placed by the board's centre and not by the screen's, and put in the board's group by
    // BuildLandscape, so that it stays across the board in both layouts.
    noSpace->SetAnchoredPosition(GamePlayUILayout::BoardCentre);
    noSpace->SetSizeDelta({600, 130});
    noSpace->AddComponent<CanvasGroup>();
    UiBuilder::AddImage(noSpace, "Plate", "banner_no_space", {}, {600, 129});
    UiBuilder::AddText(noSpace, "Caption", TextTag{"no_space_left"}, {0, 4}, {520, 80}, 50, true);
    ui.noSpaceLeftPanel = noSpace;

    // New-record banner that sweeps up the screen.
    Node* record = front->CreateChild("NewRecordBanner");
    record->SetSizeDelta({600, 129});
    UiBuilder::AddImage(record, "Plate", "banner_record", {}, {600, 129});
    UiBuilder::AddText(record, "Caption", TextTag{"result_new_record"}, {0, 6}, {520, 80}, 50, true);
    ui.newRecordBanner = record;

    // Covers the whole screen, so it starts at alpha 0 and is made with the flag off that would
    // let it take taps; otherwise it would block the buttons under it.
    Platform::Image* glare =
        UiBuilder::AddStretchedImage(front, "Glare", "fx_glare", Color::White().WithAlpha(0.0f), false);
    glare->RasterScale = 0.5f; // a soft sweep: half the pixels look the same
    ui.glareEffect = glare->GetNode();
}

// Builds the revive card and hands its parts to a RevivePanel. No click listeners are added to the
// two buttons here, unlike in the rate panel: the component gets them as fields. The panel ends
// switched off.
RevivePanel* BuildRevivePanel(Platform::Engine& /*engine*/, Node* panels)
{
    Node* panel = UiBuilder::AddScreenPanel(panels, "RevivePanel");
    auto* group = panel->AddComponent<CanvasGroup>();
    Node* card = UiBuilder::AddCard(panel, "Card", {0, 20}, {560, 760}, TextTag{"revive_title"});

    Node* clock = card->CreateChild("Countdown");
    clock->SetAnchoredPosition({0, 142});
    clock->SetSizeDelta({250, 250});
    UiBuilder::AddImage(clock, "ClockFace", "clock_bg", {}, {250, 250});
    // With a radial fill the visible part is an angle round the centre, so one sprite can show any
    // stage of the countdown. The clock face lies under it and shows where the fill has gone.
    Image* fill = UiBuilder::AddImage(clock, "ClockFill", "clock_fill", {}, {250, 250});
    fill->Type = Platform::ImageType::Filled;
    fill->Method = Platform::FillMethod::Radial360;
    fill->FillOrigin = 0;
    fill->FillClockwise = false;
    Text* seconds = UiBuilder::AddText(clock, "Seconds", "5", {0, -4}, {200, 150}, 112, true, Color::White());

    UiBuilder::AddText(card, "Body", TextTag{"revive_body"}, {0, -54}, {440, 100}, 28, false, CardText);
    Button* revive = UiBuilder::AddPillButton(card, "ReviveButton", "btn_green", {0, -172}, {370, 118},
                                              TextTag{"revive_button"}, "icon_ad", 42);
    revive->MainAction = true;
    // Declining needs no waiting out of the clock.
    Button* decline =
        UiBuilder::AddButton(card, "NoThanksButton", "btn_gray", {0, -300}, {280, 80}, TextTag{"revive_no_thanks"});

    auto* component = panel->AddComponent<RevivePanel>();
    component->clockImage = fill;
    component->secondsText = seconds;
    component->countdownElement = clock;
    component->reviveButton = revive;
    component->noThanksButton = decline;
    component->canvasGroup = group;
    panel->SetActive(false);
    return component;
}

// Builds one panel with three cards, for the stars, the written comment and the thanks. The cards
// are not switched off here, just the panel around them; which page shows is up to RatePanel. The
// listeners hold the bare component pointer, which works because the buttons sit under the
// component's own node.
RatePanel* BuildRatePanel(Platform::Engine& engine, Node* panels)
{
    Node* panel = UiBuilder::AddScreenPanel(panels, "RatePanel");
    auto* component = panel->AddComponent<RatePanel>();
    component->enabledSprite = UiBuilder::GetSprite(engine, "star_on");
    component->disabledSprite = UiBuilder::GetSprite(engine, "star_off");

    Node* stars = UiBuilder::AddCard(panel, "StarsPage", {0, 40}, {580, 560}, TextTag{"rate_title"});
    component->ratePanelRectTr = stars;
    UiBuilder::AddText(stars, "Body", TextTag{"rate_body"}, {0, 118}, {460, 70}, 30, false, CardText);
    for (int i = 0; i < RatePanel::MAX_RATE_COUNT; ++i) {
        // Centres run from -200 to 200 in steps of 100. The row is centred for five stars, so
        // another MAX_RATE_COUNT needs another starting offset.
        Image* star = UiBuilder::AddImage(stars, "Star" + std::to_string(i + 1), "star_off", {-200.0f + 100.0f * i, 10},
                                          {92, 92}, Color::White(), true);
        auto* pick = star->GetNode()->AddComponent<Button>();
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // Stars report 1 to 5, while starImages is indexed from 0.
        pick->OnClick.AddListener([component, i] { component->OnButtonSetRateCount(i + 1); });
        // Keys start on the five stars; once a star is chosen, on the rate button.
        pick->MainAction = i + 1 == RatePanel::MAX_RATE_COUNT;
        component->starImages[static_cast<size_t>(i)] = star;
    }
    component->btnRate =
        UiBuilder::AddPillButton(stars, "RateButton", "btn_green", {0, -150}, {300, 110}, TextTag{"rate_button"});
    component->btnRate->MainAction = true;
    component->btnRate->OnClick.AddListener([component] { component->OnButtonRate(); });
    component->btnClose =
        UiBuilder::AddPillButton(stars, "Close", "btn_round_pink", {250, 250}, {80, 80}, "", "icon_close");
    component->btnClose->OnClick.AddListener([component] { component->DisablePanel(); });
    // A tap beside the card closes it too.
    component->btnBackPanel = panel->Find("Dim")->AddComponent<Button>();
    // Keeps the keys off a button that fills the screen and has no look of its own to show the
    // focus.
    component->btnBackPanel->Focusable = false;
    component->btnBackPanel->OnClick.AddListener([component] { component->DisablePanel(); });

    Node* comment = UiBuilder::AddCard(panel, "CommentPage", {0, 40}, {580, 660}, TextTag{"rate_comment_title"});
    component->rateInputPanelRectTr = comment;
    UiBuilder::AddText(comment, "Body", TextTag{"rate_comment_body"}, {0, 170}, {460, 110}, 30, false, CardText);
    // Where the answer is typed; it stays on this machine (the local analytics log).
    Node* box = UiBuilder::AddImage(comment, "CommentBox", "panel_inner", {0, 10}, {500, 170})->GetNode();
    // The field draws into the text child below, which is 470 by 150 in a box of 500 by 170 and so
    // keeps 15 units clear at the sides and 10 above and below. The placeholder uses the same
    // colour at 45 % opacity to tell it from typed words.
    auto* field = box->AddComponent<TextField>();
    field->text = UiBuilder::AddText(box, "Typed", "", {0, 0}, {470, 150}, 28, false, CardText,
                                     Platform::TextAlignment::UpperLeft);
    field->placeholderTag = "rate_comment_placeholder";
    field->textColor = CardText;
    field->placeholderColor = CardText.WithAlpha(0.45f);
    component->commentField = field;
    component->btnCommentSubmit =
        UiBuilder::AddPillButton(comment, "Submit", "btn_green", {0, -200}, {300, 110}, TextTag{"rate_submit"});
    component->btnCommentSubmit->OnClick.AddListener([component] { component->Submit(); });
    component->btnCommentClose =
        UiBuilder::AddPillButton(comment, "Close", "btn_round_pink", {250, 300}, {80, 80}, "", "icon_close");
    component->btnCommentClose->OnClick.AddListener([component] { component->DisablePanel(); });

    Node* thanks = UiBuilder::AddCard(panel, "ThanksPage", {0, 40}, {580, 480}, TextTag{"rate_thanks_title"});
    component->thanksPanelRectTr = thanks;
    UiBuilder::AddText(thanks, "Body", TextTag{"rate_thanks_body"}, {0, 50}, {460, 120}, 30, false, CardText);
    component->btnCommentThanksOkay =
        UiBuilder::AddPillButton(thanks, "Okay", "btn_green", {0, -120}, {260, 110}, TextTag{"ok"});
    component->btnCommentThanksOkay->OnClick.AddListener([component] { component->DisablePanel(); });
    component->btnCommentThanksClose =
        UiBuilder::AddPillButton(thanks, "Close", "btn_round_pink", {250, 210}, {80, 80}, "", "icon_close");
    component->btnCommentThanksClose->OnClick.AddListener([component] { component->DisablePanel(); });
    panel->SetActive(false);
    return component;
}

// Builds the result card, the buttons under it and the layers that guard the count-up. `rate` is
// stored at the end and never used here, so it may be null, as Build passes it. The component is
// added before its fields are set, which is fine while the root is switched off.
ResultPanel* BuildResultPanel(Platform::Engine& /*engine*/, Node* panels, RatePanel* rate)
{
    Node* panel = UiBuilder::AddScreenPanel(panels, "ResultPanel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* component = panel->AddComponent<ResultPanel>();
    component->canvasGroup = group;

    Node* card = UiBuilder::AddImage(panel, "Card", "panel_bg", {0, 0}, {600, 760}, Color::White(), true)->GetNode();
    component->gameOverTitle =
        UiBuilder::LocalizeImage(UiBuilder::AddImage(card, "GameOverTitle", "title_game_over", {0, 384}, {520, 130}),
                                 "title_game_over")
            ->GetNode();
    // Classic's "clear" is a new record: the record ribbon takes the title's place.
    Node* clearTitle = UiBuilder::AddImage(card, "GameClearTitle", "banner_record", {0, 392}, {560, 120})->GetNode();
    UiBuilder::AddText(clearTitle, "Caption", TextTag{"result_new_record"}, {0, 6}, {480, 76}, 48, true);
    component->gameClearTitle = clearTitle;

    Node* classic = card->CreateChild("ClassicScorePanel");
    classic->SetSizeDelta({560, 520});
    classic->SetAnchoredPosition({0, 40});
    component->classicScorePanel = classic;

    Node* plain = classic->CreateChild("CurrentScore");
    plain->SetAnchoredPosition({0, 120});
    plain->SetSizeDelta({500, 200});
    UiBuilder::AddText(plain, "Caption", TextTag{"result_score"}, {0, 62}, {400, 50}, 34, true, Lilac);
    component->classicCurrentScoreText =
        UiBuilder::AddText(plain, "Value", "0", {0, -18}, {500, 130}, 104, true, CardText);
    component->classicCurrentScoreElement = plain;

    // Takes exactly the place and size of the plain score, so the two are alternatives: with both
    // shown they would overlap.
    Node* badge = classic->CreateChild("BestScoreBadge");
    badge->SetAnchoredPosition({0, 120});
    badge->SetSizeDelta({500, 200});
    UiBuilder::AddImage(badge, "Glow", "fx_glow", {0, -10}, {420, 260}, Color::FromRgb(0xffe27a, 0.55f));
    UiBuilder::LocalizeImage(UiBuilder::AddImage(badge, "Best", "title_best", {0, -10}, {400, 140}), "title_best");
    component->bestScoreBadge = badge;

    Image* bestRow = UiBuilder::AddImage(classic, "BestRow", "panel_inner", {0, -100}, {440, 150});
    UiBuilder::AddImage(bestRow->GetNode(), "Crown", "crown", {-150, 8}, {84, 84});
    UiBuilder::AddText(bestRow->GetNode(), "Caption", TextTag{"result_best"}, {-150, -48}, {120, 36}, 26, true, Lilac);
    component->classicBestScoreText =
        UiBuilder::AddText(bestRow->GetNode(), "Value", "0", {46, 0}, {300, 100}, 72, true, Color::FromRgb(0xf5a623));

    // Two buttons 244 wide with centres at -134 and 134 leave a gap of 268 - 244 = 24 units. The
    // Watch and Share pair below uses the same columns.
    component->btnReturnToMain = UiBuilder::AddPillButton(card, "ReturnToMain", "btn_blue", {-134, -296}, {244, 104},
                                                          TextTag{"result_home"}, "icon_home", 32);
    component->btnClassicRetry = UiBuilder::AddPillButton(card, "ClassicRetry", "btn_green", {134, -296}, {244, 104},
                                                          TextTag{"result_retry"}, "icon_retry", 32);
    component->btnClassicRetry->MainAction = true;
    // A pair of buttons: one caption size for both.
    SharedFontSize::Group(
        card, {UiBuilder::CaptionOf(component->btnReturnToMain), UiBuilder::CaptionOf(component->btnClassicRetry)}, 32);

    // These hang on the panel, not on the card: the card ends at -380 and the buttons begin at
    // -446 + 42 = -404, 24 units lower. They and the notice start hidden, so the result can appear
    // without them.
    component->btnWatch = UiBuilder::AddPillButton(panel, "Watch", "btn_orange", {-134, -446}, {244, 84},
                                                   TextTag{"result_watch"}, "icon_play", 28);
    component->btnShare = UiBuilder::AddPillButton(panel, "Share", "btn_purple", {134, -446}, {244, 84},
                                                   TextTag{"result_share"}, "icon_next", 28);
    SharedFontSize::Group(panel, {UiBuilder::CaptionOf(component->btnWatch), UiBuilder::CaptionOf(component->btnShare)},
                          28);
    component->shareNotice =
        UiBuilder::AddText(panel, "ShareNotice", "", {0, -520}, {600, 44}, 28, true, Color::White());
    component->btnWatch->node().SetActive(false);
    component->btnShare->node().SetActive(false);
    component->shareNotice->node().SetActive(false);

    Node* unlocked = panel->CreateChild("JourneyUnlocked");
    unlocked->SetAnchoredPosition({0, -580});
    unlocked->SetSizeDelta({500, 110});
    UiBuilder::AddImage(unlocked, "Ribbon", "panel_title", {}, {540, 110});
    UiBuilder::AddText(unlocked, "Text", TextTag{"journey_unlocked"}, {0, 6}, {440, 60}, 31, true);
    component->journeyUnlockedMessage = unlocked;

    Node* fireworksNode = panel->CreateChild("Fireworks");
    fireworksNode->SetAnchoredPosition({0, 300});
    auto* fireworks = fireworksNode->AddComponent<Platform::ParticleEmitter>();
    ParticlePresets::Fireworks(*fireworks);
    component->fireworksEffect = fireworks;

    // During the count-up the blocker takes every tap and the skip button
    // over it answers only while a skip is armed.
    component->blockPanelRectTr =
        UiBuilder::AddStretchedImage(panel, "InputBlocker", "", Color::Clear(), true)->GetNode();
    Image* skip = UiBuilder::AddStretchedImage(panel, "SkipButton", "", Color::Clear(), true);
    component->btnSkip = skip->GetNode()->AddComponent<Button>();
    component->btnSkip->Focusable = false;
    component->skipHint = UiBuilder::AddText(panel, "SkipHint", TextTag{"result_tap_to_skip"}, {0, -560}, {400, 50}, 30,
                                             false, Color::White().WithAlpha(0.85f))
                              ->GetNode();
    component->ratePanel = rate;
    panel->SetActive(false);
    return component;
}

// Builds the banner shown over a cleared board. Its children are placed around the board's centre,
// and BuildLandscape moves the panel's node with the board's group, so they keep their place on
// the board.
ClearedPanel* BuildClearedPanel(Platform::Engine& /*engine*/, Node* panels)
{
    Node* panel = panels->CreateChild("ClearedPanel");
    panel->Stretch();
    auto* component = panel->AddComponent<ClearedPanel>();
    component->backgroundImage = UiBuilder::AddImage(panel, "Background", "dim", GamePlayUILayout::BoardCentre,
                                                     {720, 420}, Color::White(), true);
    UiBuilder::AddImage(panel, "Banner", "banner_clear", GamePlayUILayout::BoardCentre + Vector2{0, 96}, {600, 129});
    UiBuilder::AddText(panel, "Caption", TextTag{"cleared_title"}, GamePlayUILayout::BoardCentre + Vector2{0, 102},
                       {520, 80}, 46, true);
    // The score and the collected items share one centre, 50 units under the board's, so a clear
    // is meant to show one of them at a time.
    Node* score = panel->CreateChild("ScorePanel");
    score->SetAnchoredPosition(GamePlayUILayout::BoardCentre + Vector2{0, -50});
    score->SetSizeDelta({400, 150});
    UiBuilder::AddText(score, "Caption", TextTag{"score"}, {0, 44}, {300, 44}, 30, true, Gold);
    component->scoreText = UiBuilder::AddText(score, "Value", "0", {0, -20}, {400, 100}, 80, true);
    component->scorePanel = score;
    Node* collect = panel->CreateChild("CollectPanel");
    collect->SetAnchoredPosition(GamePlayUILayout::BoardCentre + Vector2{0, -50});
    collect->SetSizeDelta({520, 120});
    for (int k = 0; k < 6; ++k) {
        Node* slot = collect->CreateChild("Slot" + std::to_string(k));
        slot->SetAnchoredPosition({-186.0f + 124.0f * k, 0});
        slot->SetSizeDelta({100, 100});
        // The image sits on the slot's own node, with the check mark as its child, so switching a
        // slot off takes the mark with it. It is not made by AddImage, which is why its tap target
        // is turned off by hand.
        Image* icon = slot->AddComponent<Image>();
        icon->RaycastTarget = false;
        UiBuilder::AddImage(slot, "Check", "icon_check", {34, -34}, {44, 44});
        component->collectSlots.push_back(icon);
    }
    component->collectPanel = collect;
    panel->SetActive(false);
    return component;
}

// Builds the dim and the sliding card, and fills the card with the settings body. Retry and home
// are passed on to the HUD, while the dim and the close button are handed to it as fields without
// listeners.
void BuildPausePanel(Platform::Engine& /*engine*/, Node* panels, GamePlayUI& ui)
{
    Node* panel = panels->CreateChild("PausePanel");
    panel->Stretch();
    Image* dim = UiBuilder::AddStretchedImage(panel, "Background", "dim", Color::White(), true);
    ui.pauseBackgroundImage = dim;
    ui.pauseBackgroundButton = dim->GetNode()->AddComponent<Button>();
    ui.pauseBackgroundButton->Focusable = false;
    // The pause panel is the settings panel of the game: switches, language,
    // links, retry and home; the close button and the dim resume the game.
    Node* body = UiBuilder::AddCard(panel, "Body", {0, 10},
                                    {SettingsPanelBuilder::CardWidth, SettingsPanelBuilder::CardHeight(true)},
                                    TextTag{"pause_title"});
    ui.pauseBody = body;
    SettingsPanel* settings = SettingsPanelBuilder::BuildBody(body, true);
    ui.pauseCloseButton = settings->btnClose;
    // The callbacks outlive this call, so they keep a copy of the pointer. The HUD component sits
    // on the root above this panel and has to live as long as the settings do.
    GamePlayUI* hud = &ui;
    settings->onRetry = [hud] { hud->OnButtonPauseRetry(); };
    settings->onHome = [hud] { hud->OnButtonPauseHome(); };
    // A child of the panel layer and not of the pause panel, so the sliding of the body does not
    // carry it along. It is made after the pause panel's node and therefore lies over it.
    settings->languageSelectPanel = SettingsPanelBuilder::BuildLanguagePanel(panels);
    ui.settingsPanel = settings;
    ui.pausePanel = panel;
    panel->SetActive(false);
}

// Builds the question asked before leaving. Staying is the main action, so a player who confirms
// with the keys without choosing keeps the game.
void BuildQuitPanel(Platform::Engine& /*engine*/, Node* panels, GamePlayUI& ui)
{
    Node* panel = UiBuilder::AddScreenPanel(panels, "QuitPanel");
    Node* card = UiBuilder::AddCard(panel, "Card", {0, 40}, {560, 480}, TextTag{"quit_title"});
    UiBuilder::AddText(card, "Body", TextTag{"quit_body"}, {0, 70}, {440, 120}, 30, false, CardText);
    GamePlayUI* hud = &ui;
    Button* stay =
        UiBuilder::AddPillButton(card, "No", "btn_green", {-128, -110}, {236, 104}, TextTag{"quit_no"}, "", 30);
    stay->MainAction = true;
    stay->OnClick.AddListener([hud] { hud->OnButtonCloseQuitPanel(); });
    UiBuilder::AddPillButton(card, "Yes", "btn_pink", {128, -110}, {236, 104}, TextTag{"quit_yes"}, "", 34)
        ->OnClick.AddListener([hud] { hud->OnButtonQuitGame(); });
    ui.quitPanel = panel;
    panel->SetActive(false);
}

// Describes to a LandscapeLayout how two groups of nodes move when the screen is wide: the board
// with all that belongs on it to the left, the top bar to the right. It reads the HUD's panels and
// finds the tutorial line by name, so those have to exist before it is called.
LandscapeLayout* BuildLandscape(Node* root, GamePlayUI* ui, Node* back, Node* board, Node* tray, Node* front)
{
    auto* layout = root->AddComponent<LandscapeLayout>();
    // From the tray's foot to the board plate's top; kept above the banner strip.
    const float plateTop = GamePlayUILayout::BoardCentre.y + GamePlayUILayout::BoardPlateSpan * 0.5f;
    const float trayFoot = GamePlayUILayout::TrayCentre.y - GamePlayUILayout::TraySize.y * 0.5f;
    LandscapeLayout::Group boardSide;
    boardSide.column = LandscapeLayout::Column::Left;
    // Left, bottom, width and height, with y growing upwards from the middle of the screen. The
    // width is the tray's and the height runs from the tray's foot to the plate's top.
    boardSide.portrait = {-GamePlayUILayout::TraySize.x * 0.5f, trayFoot, GamePlayUILayout::TraySize.x,
                          plateTop - trayFoot};
    boardSide.bottom = -Platform::Engine::ReferenceHeight * 0.5f + HudBannerClearance;
    boardSide.top = Platform::Engine::ReferenceHeight * 0.5f - LandscapeLayout::ColumnMargin;
    boardSide.largestScale = GamePlayUILayout::BoardLargestScale;
    const int boardGroup = layout->AddGroup(boardSide);
    layout->Add(boardGroup, {back->Find("BoardPlate"), back->Find("TrayBackdrop"), board, tray, ui->noSpaceLeftPanel,
                             front->Find("TutorialLine"), &ui->clearedPanel->node()});

    // The top bar, from the combo plate's foot to the top buttons, at the board's scale and level with its middle.
    LandscapeLayout::Group hudSide;
    hudSide.column = LandscapeLayout::Column::Right;
    hudSide.portrait = {-HudHalfWidth, HudFoot, 2.0f * HudHalfWidth, HudTop - HudFoot};
    // Where the board's middle comes to lie on a wide screen: the middle of the board's band, plus
    // the board's distance from its group's middle, scaled. If that distance were 100 and the
    // scale 1.5, it would be 150 higher. The sum uses the largest scale, so the two columns are
    // level when the board is shown at that scale.
    const float boardMiddle =
        boardSide.bottom + (boardSide.top - boardSide.bottom) * 0.5f +
        (GamePlayUILayout::BoardCentre.y - boardSide.portrait.Center().y) * GamePlayUILayout::BoardLargestScale;
    hudSide.top = boardMiddle + HudBandHalfHeight;
    hudSide.bottom = boardMiddle - HudBandHalfHeight;
    hudSide.largestScale = GamePlayUILayout::BoardLargestScale;
    const int hudGroup = layout->AddGroup(hudSide);
    layout->Add(hudGroup, {ui->bestScorePanel, &ui->pauseButton->node(), &ui->backToMainButton->node(),
                           ui->levelCaptionPanel, ui->classicScorePanel, ui->comboPanel});
    return layout;
}

} // namespace

// Returns a finished HUD, switched on, as a new child of `parent`. The order of the steps matters:
// the HUD component before the helpers that fill it, the panels before the lists that point to
// them, the landscape groups after the tutorial line, and switching on at the very end.
GamePlayUIBuilder::Parts GamePlayUIBuilder::Build(Platform::Engine& engine, Node* parent)
{
    Parts parts;
    // Built switched off, so that every component wakes with its references set.
    Node* root = parent->CreateChild("GamePlayUI");
    root->SetActive(false);
    root->Stretch();
    parts.root = root;

    // The order in which the layers are created is the order in which they stack: the pieces on
    // the board and tray lie over the plates, the pop-ups over the pieces, and the panels over
    // everything else.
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
    BuildHudBack(engine, back, *ui);
    BuildHudFront(engine, front, *ui);
    ui->clearedPanel = BuildClearedPanel(engine, panels);
    ui->revivePanel = BuildRevivePanel(engine, panels);
    // Null for now: the rate panel is built last so that it lies over the result panel it is
    // opened from, and the pointer is filled in once it exists.
    ui->resultPanel = BuildResultPanel(engine, panels, nullptr);
    BuildPausePanel(engine, panels, *ui);
    BuildQuitPanel(engine, panels, *ui);
    RatePanel* rate = BuildRatePanel(engine, panels);
    ui->resultPanel->ratePanel = rate;
    // Takes the addresses of nodes made above, so this has to stay after the four panels are
    // built.
    ui->ignorePausePanels = {&ui->revivePanel->node(), &ui->resultPanel->node(), &rate->node(), ui->quitPanel};

    // The tutorial's words, in the gap the finger crosses from the tray to the board.
    auto* lesson = front->AddComponent<TutorialLessonLine>();
    lesson->hud = ui;
    // "TutorialLine" is the name BuildLandscape searches for under the front layer. It puts the
    // line in the board's group, so that the words stay in the gap between tray and board when
    // those move.
    lesson->lineText = UiBuilder::AddText(front, "TutorialLine", "", {0, -294}, {660, 64}, 34, true, Color::White());
    lesson->lineText->GetNode()->SetActive(false);
    lesson->keysText = UiBuilder::AddText(front, "TutorialKeys", TextTag{"tutorial_keys"}, {0, -332}, {660, 32}, 22,
                                          false, Color::White().WithAlpha(0.85f));
    lesson->keysText->GetNode()->SetActive(false);

    parts.layout = BuildLandscape(root, ui, back, board, tray, front);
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
