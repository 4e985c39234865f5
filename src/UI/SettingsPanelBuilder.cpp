/*
 * Builds the settings card, its language list and the menu screen around them. BuildBody lays one
 * card out from the top down with a running y and, for a game, adds the retry and home row;
 * BuildMenuPanel wraps that card in a hidden screen and gives it its close action. ShowMenuPanel
 * registers the screen with PushClosable and onClose takes it off with PopClosable, so the two
 * must stay in step.
 */
#include "UI/SettingsPanelBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Platform/Text.h"
#include "UI/LanguageSelectPanel.h"
#include "UI/SettingsPanel.h"
#include "UI/SharedFontSize.h"
#include "UI/UISupport.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using Platform::Button;
using Platform::Color;
using Platform::Node;
using Platform::Vector2;

namespace {
constexpr Color CardText = Color::FromRgb(0x3b3170);

// A round switch with its label under it; returns the button, whose face is the state picture.
Button* AddSwitch(Node* body, const std::string& name, float x, float y, const char* icon, const char* tag,
                  std::vector<Platform::Text*>& labels)
{
    Button* button = UiBuilder::AddButton(body, name, "btn_round_blue", {x, y}, {104, 104}, std::string(), icon);
    // The label's centre is 74 below the button's: 52 of that is half the button and 18 half the
    // label, which leaves a gap of 4.
    labels.push_back(
        UiBuilder::AddText(body, name + "Label", TextTag{tag}, {x, y - 74}, {118, 36}, 24, true, CardText));
    return button;
}
} // namespace

SettingsPanel* SettingsPanelBuilder::BuildBody(Node* card, bool inGame)
{
    const float height = CardHeight(inGame);
    // Built switched off so the panel wakes with every reference set.
    const bool wasActive = card->ActiveSelf();
    card->SetActive(false);
    auto* panel = card->AddComponent<SettingsPanel>();
    Node* body = card->CreateChild("MainBody");
    // In a game the rows start at 345: language stands at y 135, contact at 27, terms and privacy
    // at -73, retry and home at -191. In the menu they start at 285, with language at 75 and no
    // retry row.
    const float top = 345.0f - (inGame ? 0.0f : 60.0f);
    // The switches' tops sit TopMargin under the card's top edge (the title
    // ribbon's room); the card's height is what the rows below take.
    body->SetAnchoredPosition({0, height * 0.5f - TopMargin - (top - 8.0f)});
    panel->rectTrMainBody = body;

    std::vector<Platform::Text*> labels;
    panel->btnSound = AddSwitch(body, "Sound", -180, top - 60, "icon_sound_on", "settings_sound", labels);
    panel->btnBGM = AddSwitch(body, "Music", -60, top - 60, "icon_music_on", "settings_music", labels);
    panel->btnVibrate = AddSwitch(body, "Vibration", 60, top - 60, "icon_haptic_on", "settings_haptic", labels);
    panel->btnPushAlarm =
        AddSwitch(body, "Notification", 180, top - 60, "icon_notify_on", "settings_notification", labels);
    // The four labels read as one row: one size, the one the longest fits at.
    SharedFontSize::Group(body, std::move(labels), 24);
    panel->imageSoundButton = panel->btnSound->GetComponent<Platform::Image>();
    panel->imageBGMButton = panel->btnBGM->GetComponent<Platform::Image>();
    panel->imageHapticButton = panel->btnVibrate->GetComponent<Platform::Image>();
    panel->imagePushAlarm = panel->btnPushAlarm->GetComponent<Platform::Image>();

    float y = top - 210;
    panel->btnLanguageChange = UiBuilder::AddPillButton(body, "Language", "btn_purple", {0, y}, {440, 96},
                                                        TextTag{"settings_language"}, "icon_language", 34);
    y -= 108;
    panel->btnContactButton = UiBuilder::AddPillButton(body, "Contact", "btn_blue", {0, y}, {440, 96},
                                                       TextTag{"settings_contact"}, "icon_mail", 34);
    y -= 100;
    panel->btnTermsOfService = UiBuilder::AddPillButton(body, "Terms", "btn_gray", {-120, y}, {232, 80},
                                                        TextTag{"settings_terms"}, std::string(), 24);
    panel->btnPrivacyPolicy = UiBuilder::AddPillButton(body, "Privacy", "btn_gray", {120, y}, {232, 80},
                                                       TextTag{"settings_privacy"}, std::string(), 24);
    panel->btnWithdrawContent = UiBuilder::AddPillButton(body, "Consent", "btn_gray", {0, y}, {440, 80},
                                                         TextTag{"settings_consent"}, "icon_info", 28);
    // Consent covers the same row as terms and privacy, so it starts hidden; Awake swaps them
    // where isGdpr is set.
    panel->btnWithdrawContent->node().SetActive(false);
    // Outside a game btnRetry and btnHome stay null, which the panel's Bind and lock methods allow
    // for.
    if (inGame) {
        y -= 118;
        panel->btnRetry = UiBuilder::AddPillButton(body, "Retry", "btn_orange", {-120, y}, {232, 100},
                                                   TextTag{"pause_retry"}, "icon_retry", 28);
        panel->btnHome = UiBuilder::AddPillButton(body, "Home", "btn_green", {120, y}, {232, 100},
                                                  TextTag{"pause_home"}, "icon_home", 28);
    }
    // How to play without a mouse or a finger: keys and pad, under the buttons.
    y -= 84;
    UiBuilder::AddText(body, "ControlsTitle", TextTag{"settings_controls"}, {0, y}, {440, 36}, 26, true, CardText);
    y -= 58;
    UiBuilder::AddText(body, "ControlsKeys", TextTag{"settings_controls_keys"}, {0, y}, {500, 80}, 20, false, CardText);
    y -= 82;
    UiBuilder::AddText(body, "ControlsPad", TextTag{"settings_controls_pad"}, {0, y}, {500, 80}, 20, false, CardText);
    // Hung on the card, not the body, so it keeps to the corner however the body is shifted: its
    // centre is 44 in from both edges.
    panel->btnClose =
        UiBuilder::AddPillButton(card, "Close", "btn_round_pink", {CardWidth * 0.5f - 44, height * 0.5f - 44}, {84, 84},
                                 std::string(), "icon_close");
    // Closing (in a round: going back to it) is what the panel is most often opened for.
    panel->btnClose->MainAction = true;
    // The card's own flag is put back once the pointers are filled: Awake binds just once, so a
    // button set later would get no action.
    card->SetActive(wasActive);
    return panel;
}

LanguageSelectPanel* SettingsPanelBuilder::BuildLanguagePanel(Node* parent)
{
    Node* panelNode = UiBuilder::AddScreenPanel(parent, "LanguageSelectPanel", 0.6f);
    panelNode->SetActive(false);
    auto* panel = panelNode->AddComponent<LanguageSelectPanel>();
    Node* card = UiBuilder::AddCard(panelNode, "Card", {0, 20}, {520, 580}, TextTag{"language_title"});
    struct Row {
        const char* name;
        const char* tag;
        int code;
        // Address of the panel's own pointer for this language; the loop stores the tick's node
        // through it.
        Node** mark;
    };
    const Row rows[] = {{"Korean", "language_ko", 0, &panel->imageSelectedKO},
                        {"Japanese", "language_ja", 1, &panel->imageSelectedJA},
                        {"English", "language_en", 2, &panel->imageSelectedEN}};
    float y = 120;
    for (const Row& row : rows) {
        Button* button = UiBuilder::AddPillButton(card, row.name, "btn_blue", {0, y}, {400, 104}, TextTag{row.tag},
                                                  std::string(), 38);
        // The listener outlives the rows array, so it takes a copy of the code rather than a
        // reference to the row.
        const int code = row.code;
        button->OnClick.AddListener([panel, code] { panel->ChangeLanguage(code); });
        *row.mark = UiBuilder::AddImage(button->GetNode(), "Selected", "icon_check", {150, 4}, {56, 56})->GetNode();
        y -= 130;
    }
    UiBuilder::AddPillButton(card, "Close", "btn_round_pink", {216, 246}, {80, 80}, std::string(), "icon_close")
        ->OnClick.AddListener([panel] { panel->DisablePanel(); });
    return panel;
}

SettingsPanel* SettingsPanelBuilder::BuildMenuPanel(Node* root)
{
    Node* screen = UiBuilder::AddScreenPanel(root, "SettingsPanel", 0.8f);
    screen->SetActive(false);
    Node* card = UiBuilder::AddCard(screen, "Body", {0, 0}, {CardWidth, CardHeight(false)}, TextTag{"settings_title"});
    SettingsPanel* panel = BuildBody(card, false);
    // Placed under root beside the settings screen, so hiding that screen does not hide the
    // language list.
    panel->languageSelectPanel = BuildLanguagePanel(root);
    panel->onClose = [screen] {
        // A second close, such as a press after the back key, must not pop a closable that belongs
        // to something else.
        if (!screen->ActiveSelf()) return;
        Support::PlaySound(Defines::SoundKey::Button_1);
        screen->SetActive(false);
        Support::PopClosable();
    };
    return panel;
}

void SettingsPanelBuilder::ShowMenuPanel(SettingsPanel* panel)
{
    Node* screen = panel ? panel->node().Parent() : nullptr;
    // The panel component sits on the card, whose parent is the screen. A screen already open is
    // not pushed twice, since one close pops once.
    if (!screen || screen->ActiveSelf()) return;
    screen->SetActive(true);
    Support::PushClosable(screen);
}

} // namespace DrennGames::UI
