/*
 * Builds the main menu's node tree in code and keeps it in step with the player's data and
 * settings. Build makes the widgets, hands them to the landscape layout and binds the clicks last;
 * the clicks then leave through callbacks such as OnClassicPressed, or open a popup or panel here.
 * OnEnable resets the press guards, redraws from UserDataManager and starts the title tweens, and
 * OnDisable undoes this, so the menu can be shown again and again. Popups are pushed on
 * GameManager's closable stack when they open and taken off by ClosePopup.
 */
#include "UI/MainSceneUI.h"

#include "UI/UIStrings.h"

#include <string>
#include <utility>

#include "Core/DrennDefines.h"
#include "Localization/ComposedText.h"
#include "Managers/GameManager.h"
#include "Managers/SoundManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Button.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Engine.h"
#include "Platform/Haptics.h"
#include "Platform/Image.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "UI/JourneyPanel.h"
#include "UI/LandscapeLayout.h"
#include "UI/LinkSettings.h"
#include "UI/SettingsPanelBuilder.h"
#include "UI/SettingsSwitches.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using FrameWork::GameManager;
using FrameWork::SoundManager;
using FrameWork::UserDataManager;
using Platform::Color;
using Platform::Node;
using Platform::Vector2;

namespace {
constexpr Color LockedTint = Color::FromRgb(0xB8BCD8);
constexpr Color LockedCaption = Color::FromRgb(0x6B6F8C);
constexpr Color HintColor = Color::FromRgb(0xDCE2FF);
constexpr Color GoldText = Color::FromRgb(0xFFE27A);
// The two buttons nearly touch. The journey button (165 high) has its top at -290 + 82.5 = -207.5,
// and the classic button at its 1.05 breathing peak reaches down to -120 - 86.6 = -206.6. Moving
// either one closer makes them overlap during the animation. The captions and the season preview
// below are placed relative to JourneyPosition.
constexpr Vector2 ClassicPosition{0, -120};
constexpr Vector2 JourneyPosition{0, -290};

// A dimmed full-screen popup with a card, a title, a message and two buttons.
Node* AddPopup(Node* root, const std::string& name, const TextTag& title, const TextTag& message,
               const TextTag& confirm, const TextTag& cancel, Platform::Button*& confirmButton,
               Platform::Button*& cancelButton)
{
    // The popup covers its parent, so it belongs under the scene root and not under the menu,
    // which is hidden while the season panel is open.
    Node* popup = root->CreateChild(name);
    popup->Stretch();
    UiBuilder::AddStretchedImage(popup, "Dim", "dim", Color{1, 1, 1, 1}, true);
    Platform::Image* card = UiBuilder::AddImage(popup, "Card", "panel_bg", {0, 0}, {560, 520}, Color::White(), true);
    Node* c = card->GetNode();
    // Sits across the card's top edge: the card ends at 260, the ribbon spans 172.5 to 283.5.
    UiBuilder::AddImage(c, "Ribbon", "panel_title", {0, 228}, {480, 111});
    UiBuilder::AddText(c, "Title", title, {0, 236}, {440, 80}, 42);
    UiBuilder::AddText(c, "Message", message, {0, 60}, {460, 160}, 34, false, Color::FromRgb(0x2B2350));
    // The order of the game's own quit panel: stay on the left, go on the right.
    cancelButton = UiBuilder::AddButton(c, "Cancel", "btn_green", {-118, -150}, {216, 81}, cancel);
    cancelButton->MainAction = true; // staying is the safe answer
    confirmButton = UiBuilder::AddButton(c, "Confirm", "btn_pink", {118, -150}, {216, 81}, confirm);
    // Built hidden. The code that shows it also pushes it on the closable stack, so activate it
    // through those paths and not directly.
    popup->SetActive(false);
    return popup;
}
// Landscape: the logo and the best score on the left, the buttons on the
// right, the settings button at the top of the right half.
void BuildLandscape(MainSceneUI& ui, Node* menu)
{
    // Reads the finished widgets from ui and finds the two best-score nodes by name, so it must
    // run after they are built, and a renamed node must be renamed here too.
    auto* layout = ui.GetNode()->AddComponent<LandscapeLayout>();
    LandscapeLayout::Group title;
    title.column = LandscapeLayout::Column::Left;
    // The rectangle is x, y, width, height around the group in portrait. Its top, 40 + 440 = 480,
    // is the logo's top at the peak of its drift (362 + 118); its bottom, 40, is the lower edge of
    // the best-score plate (100 - 60.5, rounded). Change it together with those positions.
    title.portrait = {-300, 40, 600, 440};
    title.largestScale = 1.25f;
    const int titleGroup = layout->AddGroup(title);
    layout->Add(titleGroup, {ui.logo->GetNode(), menu->Find("BestLabel"), menu->Find("BestScore")});
    LandscapeLayout::Group buttons;
    buttons.column = LandscapeLayout::Column::Right;
    // Spans -580 to 40: the switches end at -520 - 56 = -576, and the 640 width is that of the
    // note text.
    buttons.portrait = {-320, -580, 640, 620}; // not grown: the classic button breathes by its own scale
    const int buttonGroup = layout->AddGroup(buttons);
    layout->Add(buttonGroup,
                {ui.classicButton->GetNode(), ui.journeyButton->GetNode(), ui.journeyLockedCaption->GetNode(),
                 ui.noteText->GetNode(), ui.seasonPreviewButton->GetNode(), ui.soundButton->GetNode(),
                 ui.musicButton->GetNode(), ui.hapticButton->GetNode()});
    LandscapeLayout::Group corner;
    corner.column = LandscapeLayout::Column::Right;
    // A band from 520 to 620, around the settings button's 522 to 618.
    corner.portrait = {-340, 520, 680, 100};
    corner.bottom = corner.portrait.y;
    corner.top = corner.portrait.y + corner.portrait.height;
    layout->Add(layout->AddGroup(corner), ui.settingsButton->GetNode());
}
} // namespace

// Creates the whole menu under root and returns its component, which lives on root itself.
// MainCanvas holds what disappears behind the season panel; the panels and popups are siblings of
// it, so they can show while it is inactive.
MainSceneUI* MainSceneUI::Build(Node* root)
{
    auto* ui = root->AddComponent<MainSceneUI>();
    UiBuilder::AddStretchedImage(root, "Background", "theme1_1");

    Node* menu = root->CreateChild("MainCanvas");
    menu->Stretch();
    ui->logo = UiBuilder::AddImage(menu, "Logo", "logo", {0, 350}, {600, 236});

    UiBuilder::AddText(menu, "BestLabel", TextTag{"main_best_score"}, {0, 184}, {400, 60}, 28, true, HintColor);
    Platform::Image* best = UiBuilder::AddImage(menu, "BestScore", "theme1_4", {0, 100}, {330, 121});
    ui->bestScoreText = UiBuilder::AddText(best->GetNode(), "Value", "0", {28, -2}, {230, 80}, 52, true, GoldText);

    // Starts with a plain string, not a TextTag, because the composed text set below supplies this
    // caption from then on.
    ui->classicButton = UiBuilder::AddButton(menu, "ClassicButton", "btn_green", ClassicPosition, {440, 165},
                                             UIStrings::Get("main_classic"), "icon_play");
    ui->classicButton->MainAction = true;
    // A round that waits is named on the button with its running score; the
    // BEST above stays the stored best (the round's score is not a record yet).
    UiBuilder::SetComposedText(ui->ClassicCaption(), [] {
        // The function runs again on later compositions, so it looks the manager up anew and falls
        // back to the plain caption when there is none.
        if (UserDataManager::IsExist() && UserDataManager::Instance()->ClassicPlayData.IsExistPlayData)
            return UIStrings::Format("main_continue",
                                     std::to_string(UserDataManager::Instance()->ClassicPlayData.Score));
        return UIStrings::Get("main_classic");
    });
    ui->journeyButton = UiBuilder::AddButton(menu, "JourneyButton", "btn_purple", JourneyPosition, {440, 165},
                                             TextTag{"main_journey"}, "icon_lock");
    ui->journeyIcon = ui->journeyButton->GetNode()->Find("Icon")->GetComponent<Platform::Image>();
    // Locked or open, decided as the menu comes up: both looks are made ahead.
    {
        Platform::IResourceStore& res = menu->GetEngine().Resources();
        // The button is built with the purple face and the lock icon, a mix that is neither final
        // look. Unlocking needs the other icon and locking needs the other face, so those are the
        // two sprites announced.
        ui->journeyIcon->Upcoming = {res.GetSprite("icon_next")};
        if (auto* face = ui->journeyButton->GetNode()->GetComponent<Platform::Image>())
            face->Upcoming = {res.GetSprite("btn_gray")};
    }
    ui->journeyLockedCaption = UiBuilder::LocalizeValue(
        UiBuilder::AddText(menu, "JourneyLockedCaption", "", {0, JourneyPosition.y - 110}, {600, 50}, 28, false,
                           HintColor),
        "main_journey_locked", std::to_string(Defines::DrennDefines::JourneyModeUnLockRequiredScore));

    // Takes the same spot as the locked caption, y = -290 - 110 = -400, and stays inactive until
    // ShowNote.
    ui->noteText = UiBuilder::AddText(menu, "Note", "", {0, JourneyPosition.y - 110}, {640, 50}, 30, true, GoldText);
    ui->noteText->GetNode()->SetActive(false);

    // The three switches, their icons swapped by UpdateSwitchIcons.
    ui->soundButton =
        UiBuilder::AddButton(menu, "SoundButton", "btn_round_blue", {-150, -520}, {112, 112}, {}, "icon_sound_on");
    ui->musicButton =
        UiBuilder::AddButton(menu, "MusicButton", "btn_round_blue", {0, -520}, {112, 112}, {}, "icon_music_on");
    ui->hapticButton =
        UiBuilder::AddButton(menu, "HapticButton", "btn_round_blue", {150, -520}, {112, 112}, {}, "icon_haptic_on");
    // As built (on), with the other look expected: the menu's art is made ahead of it.
    SettingsSwitches::Draw(ui->soundButton, SettingSwitch::Sound, true);
    SettingsSwitches::Draw(ui->musicButton, SettingSwitch::Music, true);
    SettingsSwitches::Draw(ui->hapticButton, SettingSwitch::Vibration, true);

    // The season preview: picture, flag and the time left, under the journey button.
    ui->seasonPreviewButton =
        UiBuilder::AddButton(menu, "SeasonPreview", "panel_inner", {0, JourneyPosition.y - 118}, {440, 64});
    Node* preview = ui->seasonPreviewButton->GetNode();
    ui->seasonPreviewImage = UiBuilder::AddImage(preview, "Preview", "season1_preview", {-178, 0}, {76, 56});
    ui->seasonPreviewFlag = UiBuilder::AddImage(preview, "Flag", "flag", {-118, 2}, {44, 44});
    ui->seasonTimeText =
        UiBuilder::AddText(preview, "TimeLeft", "", {40, 0}, {320, 50}, 28, true, Color::FromRgb(0x3b3170));
    preview->SetActive(false);
    // A child of root, not of the menu, so that SetSeasonPanelOpen can hide the menu and leave
    // this visible.
    ui->journeyPanel = JourneyPanel::Build(root, 6);

    // The daily challenge, top left, across from the settings button.
    ui->dailyButton = UiBuilder::AddPillButton(menu, "DailyButton", "btn_orange", {-156, 570}, {340, 96},
                                               TextTag{"main_daily"}, "icon_trophy", 30);
    ui->dailyStatusText = UiBuilder::AddText(menu, "DailyStatus", "", {-156, 500}, {380, 40}, 24, true, GoldText);
    // Composed again every few seconds, so midnight turns it to the new day.
    UiBuilder::SetComposedText(
        ui->dailyStatusText,
        [] {
            if (!UserDataManager::IsExist()) return std::string{};
            return DailyStatus(UserDataManager::Instance()->DailyData, UserDataManager::Today());
        },
        5.0f);

    ui->settingsButton = UiBuilder::AddButton(menu, "SettingsButton", "btn_round_purple", {290, 570}, {96, 96},
                                              std::string(), "icon_settings");
    ui->settingsPanel = SettingsPanelBuilder::BuildMenuPanel(root);

    // The same words as the game scenes' quit panel.
    ui->quitPopup = AddPopup(root, "QuitPopup", TextTag{"quit_title"}, TextTag{"quit_body_menu"}, TextTag{"quit_yes"},
                             TextTag{"quit_no"}, ui->quitConfirmButton, ui->quitCancelButton);
    ui->newVersionPopup =
        AddPopup(root, "NewVersionPopup", TextTag{"update_title"}, TextTag{"update_body"}, TextTag{"update_yes"},
                 TextTag{"update_later"}, ui->newVersionUpdateButton, ui->newVersionLaterButton);
    // From here on the order matters: the layout and the bindings dereference the widgets without
    // null checks, so both come after the last one is made.
    BuildLandscape(*ui, menu);
    ui->BindButtons();
    return ui;
}

// Composes the line from the record and the given day alone. A score is tested for presence, not
// for its value, so a played day with 0 points still shows its score. The streak is added when
// above zero: 1200 points and a streak of 3 give the daily_today text with 1200, the separator,
// then the daily_streak text with 3.
std::string MainSceneUI::DailyStatus(const DailyChallenge::Record& record, const DailyChallenge::Day& today)
{
    const auto score = DailyChallenge::ScoreOn(record, today);
    std::string line =
        score ? UIStrings::Format("daily_today", std::to_string(*score)) : UIStrings::Get("daily_not_played");
    if (const int streak = DailyChallenge::StreakOn(record, today); streak > 0)
        line += "  ·  " + UIStrings::Format("daily_streak", std::to_string(streak));
    return line;
}

// Adds listeners without removing earlier ones, so it is called once, from Build.
void MainSceneUI::BindButtons()
{
    classicButton->OnClick.AddListener([this] {
        if (isPressedClassicMode || isPressedLevelMode) return; // one scene change per visit
        isPressedClassicMode = true;
        PlayButtonSound(0);
        if (OnClassicPressed) OnClassicPressed();
    });
    // Shares the classic flag, so a press on either button blocks the other until the menu is
    // enabled again.
    dailyButton->OnClick.AddListener([this] {
        if (isPressedClassicMode || isPressedLevelMode) return;
        isPressedClassicMode = true;
        PlayButtonSound(0);
        if (OnDailyPressed) OnDailyPressed();
    });
    journeyButton->OnClick.AddListener([this] {
        // The lock is checked here as well as through the button's Interactable. No press flag is
        // set, because this opens a panel and the player may come back and choose another mode.
        if (journeyLocked || isPressedClassicMode || isPressedLevelMode) return;
        PlayButtonSound(0);
        if (!OnJourneyPressed) {
            ShowNote([] { return UIStrings::Get("main_journey_soon"); });
            return;
        }
        // The season panel opens over the menu; the level play button changes scene.
        OnJourneyPressed();
    });
    // The listener only toggles the setting; the icon is redrawn by the OnChanged listener that
    // OnEnable registers. The switch is captured by value because the listener outlives this call.
    const auto bindSwitch = [this](Platform::Button* button, SettingSwitch which) {
        button->OnClick.AddListener([this, which] {
            SettingsSwitches::Toggle(node().GetEngine(), which);
            PlayButtonSound(1);
        });
    };
    bindSwitch(soundButton, SettingSwitch::Sound);
    bindSwitch(musicButton, SettingSwitch::Music);
    bindSwitch(hapticButton, SettingSwitch::Vibration);
    settingsButton->OnClick.AddListener([this] {
        PlayButtonSound(1);
        SettingsPanelBuilder::ShowMenuPanel(settingsPanel);
    });
    quitCancelButton->OnClick.AddListener([this] {
        PlayButtonSound(1);
        CloseQuitGamePopup();
    });
    newVersionUpdateButton->OnClick.AddListener([this] { OnButtonCheckAppVersion(); });
    newVersionLaterButton->OnClick.AddListener([this] {
        PlayButtonSound(1);
        ClosePopup(newVersionPopup);
    });
    // quitConfirmButton is bound by the controller (QuitGame).
}

// Swaps menu and season panel, keeping exactly one of them active. The title tweens stop while the
// menu is hidden and start from their rest pose when it returns.
void MainSceneUI::SetSeasonPanelOpen(bool open)
{
    if (!journeyPanel) return;
    if (Node* menu = node().Find("MainCanvas")) menu->SetActive(!open);
    journeyPanel->GetNode()->SetActive(open);
    if (open)
        StopTitleAnimation();
    else
        StartTitleAnimation();
}

bool MainSceneUI::IsSeasonPanelOpen() const { return journeyPanel && journeyPanel->GetNode()->ActiveSelf(); }

// Takes a function instead of a finished string so the text can be composed again while it shows.
// The note stays opaque for 1.6 s, fades for 0.4 s and is switched off after 2 s.
void MainSceneUI::ShowNote(std::function<std::string()> message)
{
    if (!noteText) return;
    // An earlier note's fade would otherwise keep dimming the new text and hide it too soon.
    noteTween.Kill();
    UiBuilder::SetComposedText(noteText, std::move(message));
    // The previous fade may have left the alpha at or near zero.
    noteText->SetAlpha(1.0f);
    noteText->GetNode()->SetActive(true);
    noteTween = Platform::Tween::Fade(noteText, 0.0f, 0.4f).SetDelay(1.6f).OnComplete([this] {
        noteText->GetNode()->SetActive(false);
    });
}

void MainSceneUI::OnEnable()
{
    // The quick switches show every change, the settings panel's included.
    if (switchesListener == 0)
        switchesListener = SettingsSwitches::OnChanged().AddListener([this] { UpdateSwitchIcons(); });
    isPressedClassicMode = false;
    isPressedLevelMode = false;
    Refresh();
    // With the season panel open the menu is hidden; SetSeasonPanelOpen(false) starts the
    // animation later.
    if (!IsSeasonPanelOpen()) StartTitleAnimation();
}

void MainSceneUI::OnDisable()
{
    if (switchesListener != 0) SettingsSwitches::OnChanged().RemoveListener(switchesListener);
    switchesListener = 0;
    isPressedClassicMode = false;
    isPressedLevelMode = false;
    StopTitleAnimation();
    noteTween.Kill();
    if (noteText) noteText->GetNode()->SetActive(false);
    if (quitPopup) quitPopup->SetActive(false);
    if (newVersionPopup) newVersionPopup->SetActive(false);
}

// Does nothing after OnDisable, which leaves the id at zero; otherwise it removes the listener,
// whose captured this would dangle.
void MainSceneUI::OnDestroy()
{
    if (switchesListener != 0) SettingsSwitches::OnChanged().RemoveListener(switchesListener);
    switchesListener = 0;
}

// Polls GameManager's request for the new-version popup.
void MainSceneUI::Update()
{
    if (!GameManager::IsExist()) return;
    GameManager* game = GameManager::Instance();
    if (!game->IsReservedOpenPanelFoundNewAppVersion) return;
    // Cleared before the popup is checked, so one request opens it at most once, and a request
    // made while it is already open is dropped.
    game->IsReservedOpenPanelFoundNewAppVersion = false;
    if (newVersionPopup && !newVersionPopup->ActiveSelf()) {
        newVersionPopup->SetActive(true);
        game->PushClosableUIStack(newVersionPopup);
    }
}

// Redraws whatever depends on saved data. Without a UserDataManager it returns at once and the
// menu keeps its current look.
void MainSceneUI::Refresh()
{
    if (!UserDataManager::IsExist()) return;
    const UserDataManager* data = UserDataManager::Instance();
    if (bestScoreText) bestScoreText->SetText(std::to_string(data->ClassicPlayData.BestScore)); // as the HUD writes it
    // Composed right away, so a round saved or finished since the last visit changes the caption
    // as the menu appears.
    if (Platform::Text* caption = ClassicCaption())
        if (auto* composed = caption->GetComponent<FrameWork::ComposedText>()) composed->Compose();
    // Either the stored unlock or a best score at the required value opens the mode; reaching the
    // value exactly is enough.
    const bool unlocked = data->IsUnlockedJourneyMode() ||
                          data->ClassicPlayData.BestScore >= Defines::DrennDefines::JourneyModeUnLockRequiredScore;
    if (unlocked)
        UnlockJourneyMode();
    else
        LockJourneyMode();
    UpdateSwitchIcons();
}

void MainSceneUI::UpdateSwitchIcons()
{
    SettingsSwitches::Draw(soundButton, SettingSwitch::Sound, SettingsSwitches::IsOn(SettingSwitch::Sound));
    SettingsSwitches::Draw(musicButton, SettingSwitch::Music, SettingsSwitches::IsOn(SettingSwitch::Music));
    SettingsSwitches::Draw(hapticButton, SettingSwitch::Vibration, SettingsSwitches::IsOn(SettingSwitch::Vibration));
}

Platform::Text* MainSceneUI::ClassicCaption() const { return UiBuilder::CaptionOf(classicButton); }
Platform::Text* MainSceneUI::JourneyCaption() const { return UiBuilder::CaptionOf(journeyButton); }

// Lock and unlock set the same properties to opposite values, so they can follow each other in
// either order or repeat. A property added to one needs its counterpart in the other.
void MainSceneUI::LockJourneyMode()
{
    journeyLocked = true;
    Platform::IResourceStore& res = node().GetEngine().Resources();
    if (journeyButton) {
        journeyButton->Interactable = false;
        if (auto* face = journeyButton->GetNode()->GetComponent<Platform::Image>())
            face->Sprite = res.GetSprite("btn_gray");
    }
    if (journeyIcon) {
        journeyIcon->Sprite = res.GetSprite("icon_lock");
        journeyIcon->SetColor(LockedTint);
    }
    if (Platform::Text* caption = JourneyCaption()) caption->SetColor(LockedCaption);
    if (journeyLockedCaption) journeyLockedCaption->GetNode()->SetActive(true);
}

void MainSceneUI::UnlockJourneyMode()
{
    journeyLocked = false;
    Platform::IResourceStore& res = node().GetEngine().Resources();
    if (journeyButton) {
        journeyButton->Interactable = true;
        if (auto* face = journeyButton->GetNode()->GetComponent<Platform::Image>())
            face->Sprite = res.GetSprite("btn_purple");
    }
    if (journeyIcon) {
        journeyIcon->Sprite = res.GetSprite("icon_next");
        journeyIcon->SetColor(Color::White());
    }
    if (Platform::Text* caption = JourneyCaption()) caption->SetColor(Color::White());
    if (journeyLockedCaption) journeyLockedCaption->GetNode()->SetActive(false);
}

// Stops running tweens first and resets both nodes, so repeated calls neither stack tweens nor
// shift the range. The logo swings between 350 and 362, 1.6 s each way; the classic button between
// scale 1 and 1.05, 0.9 s each way.
void MainSceneUI::StartTitleAnimation()
{
    StopTitleAnimation();
    if (logo) {
        Node* n = logo->GetNode();
        n->SetAnchoredPosition({0, 350});
        logoTween = Platform::Tween::AnchorPosY(n, 362, 1.6f)
                        .SetEase(Platform::Ease::InOutSine)
                        .SetLoops(-1, Platform::LoopType::Yoyo);
    }
    if (classicButton) {
        Node* n = classicButton->GetNode();
        n->SetLocalScale(1.0f);
        classicTween = Platform::Tween::Scale(n, 1.05f, 0.9f)
                           .SetEase(Platform::Ease::InOutSine)
                           .SetLoops(-1, Platform::LoopType::Yoyo);
    }
}

// Restores the button's scale, but leaves the logo where it stopped; the next start puts it back
// at 350.
void MainSceneUI::StopTitleAnimation()
{
    logoTween.Kill();
    classicTween.Kill();
    if (classicButton) classicButton->GetNode()->SetLocalScale(1.0f);
}

void MainSceneUI::ActiveQuitGamePopup()
{
    if (!quitPopup || quitPopup->ActiveSelf()) return; // one popup, pushed once
    quitPopup->SetActive(true);
    if (GameManager::IsExist()) GameManager::Instance()->PushClosableUIStack(quitPopup);
}

void MainSceneUI::CloseQuitGamePopup() { ClosePopup(quitPopup); }

// Hides the popup and removes its stack entry. A popup that is already closed returns early, so a
// second call cannot pop again.
void MainSceneUI::ClosePopup(Node* popup)
{
    if (!popup || !popup->ActiveSelf()) return;
    popup->SetActive(false);
    // Pops only when this popup is on top, so another panel's entry is never removed in its place.
    if (GameManager::IsExist() && GameManager::Instance()->TopClosableUI() == popup)
        GameManager::Instance()->PopClosableUIStack();
}

void MainSceneUI::OnButtonCheckAppVersion()
{
    PlayButtonSound(0);
    // The store page takes the player out of the game: no pause panel on the way back.
    if (GameManager::IsExist()) GameManager::Instance()->IsEnablePausePanel = false;
    // The result is not used: if the address is empty or not openable, LinkSettings logs it and
    // the popup still closes.
    LinkSettings::Open(node().GetEngine().App(), LinkSettings::Current().ReviewURL);
    ClosePopup(newVersionPopup);
}

// Index 0 plays Button_0, any other value Button_1. The menu uses 0 for the mode buttons and the
// update, 1 for switches, settings and dismissals.
void MainSceneUI::PlayButtonSound(int index)
{
    if (!SoundManager::IsExist()) return;
    SoundManager::Instance()->PlaySound(index == 0 ? Defines::SoundKey::Button_0 : Defines::SoundKey::Button_1);
}

} // namespace DrennGames::UI
