#pragma once
// MainSceneUI: the view of the main menu, on the main root next to
// MainSceneBase. Build() lays it out in code (our scene data): backdrop,
// logo, best-score badge, the classic button, the journey button (locked
// until Journey mode is unlocked: grey, a padlock and the unlock hint), a
// row of sound, music and vibration switches, the quit popup and the
// new-version popup.
//   Classic: the first press since the view was enabled marks
//   isPressedClassicMode; the controller changes scene. Journey: the same
//   with isPressedLevelMode, only when unlocked.
//   Enabled: best score and journey lock refreshed, back button unlocked,
//   title animation (logo bob, classic button breathing) started; disabled:
//   the pressed marks cleared and the animation stopped.
//   Every frame: the game manager's new-version flag opens the new-version
//   popup once (pushed on the closable-panel stack) and clears the flag.
#include <functional>
#include <string>

#include "Platform/Component.h"
#include "Platform/Tween.h"
#include "Rules/DailyChallenge.h"

namespace Platform {
class Button;
class Image;
class Text;
} // namespace Platform

namespace DrennGames::UI {

class JourneyPanel;

class MainSceneUI : public Platform::Component {
public:
    bool isPressedLevelMode = false;
    bool isPressedClassicMode = false;

    // Designer data, made by Build.
    Platform::Image* logo = nullptr;
    Platform::Text* bestScoreText = nullptr;
    Platform::Button* classicButton = nullptr;
    Platform::Button* journeyButton = nullptr;
    // The daily challenge: its button and what the player has of it (today's
    // counted score or that it is still to play, the streak).
    Platform::Button* dailyButton = nullptr;
    Platform::Text* dailyStatusText = nullptr;
    Platform::Text* journeyLockedCaption = nullptr;
    Platform::Image* journeyIcon = nullptr;
    Platform::Button* soundButton = nullptr;
    Platform::Button* musicButton = nullptr;
    Platform::Button* hapticButton = nullptr;
    Platform::Button* settingsButton = nullptr;
    class SettingsPanel* settingsPanel = nullptr; // with its language panel
    Platform::Text* noteText = nullptr;           // a short message under the buttons
    Platform::Node* quitPopup = nullptr;
    Platform::Button* quitConfirmButton = nullptr;
    Platform::Button* quitCancelButton = nullptr;
    Platform::Node* newVersionPopup = nullptr;
    // Journey: the season preview under the journey button (remaining time)
    // and the season panel with the journey panel (MainSceneBase drives them).
    Platform::Button* seasonPreviewButton = nullptr;
    Platform::Image* seasonPreviewImage = nullptr;
    Platform::Image* seasonPreviewFlag = nullptr;
    Platform::Text* seasonTimeText = nullptr;
    JourneyPanel* journeyPanel = nullptr;
    bool IsSeasonPanelOpen() const;
    // Opens or closes the season panel: the menu underneath hides (and takes
    // no taps) and its title animation pauses while the panel is up.
    void SetSeasonPanelOpen(bool open);
    Platform::Button* newVersionUpdateButton = nullptr;
    Platform::Button* newVersionLaterButton = nullptr;

    // Told by the controller: what the two mode buttons lead to.
    std::function<void()> OnClassicPressed;
    std::function<void()> OnJourneyPressed;
    std::function<void()> OnDailyPressed;
    // The daily line's words for a record on a day.
    static std::string DailyStatus(const DailyChallenge::Record& record, const DailyChallenge::Day& today);

    // Lays the menu out under `root` (a canvas) and adds the view to it.
    static MainSceneUI* Build(Platform::Node* root);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void LockJourneyMode();
    void UnlockJourneyMode();
    bool IsJourneyLocked() const { return journeyLocked; }
    // Best score and the three switches from the save data.
    void Refresh();

    void ActiveQuitGamePopup();
    void CloseQuitGamePopup();
    void OnButtonCheckAppVersion();
    // Shows a message under the buttons for two seconds.
    // A short note under the journey button that fades; the recipe's text
    // follows a language change while it shows.
    void ShowNote(std::function<std::string()> message);
    void ShowNote(const std::string& message)
    {
        ShowNote([message] { return message; });
    }
    // 0 plays Button_0, anything else Button_1.
    static void PlayButtonSound(int index);

private:
    void BindButtons();
    void StartTitleAnimation();
    void StopTitleAnimation();
    void ClosePopup(Platform::Node* popup);
    void UpdateSwitchIcons();
    Platform::Text* ClassicCaption() const;
    Platform::Text* JourneyCaption() const;

    bool journeyLocked = true;
    int switchesListener = 0;
    Platform::TweenRef logoTween;
    Platform::TweenRef classicTween;
    Platform::TweenRef noteTween;
};

} // namespace DrennGames::UI
