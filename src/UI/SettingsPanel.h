#pragma once
// SettingsPanel: the settings panel of the main menu and the pause panel of a
// game. Sound, music, vibration and notification switches take effect and
// are stored at once; the language button opens the LanguageSelectPanel;
// contact opens a prepared support mail; terms and privacy open the page of
// the player's language, or, where the advert consent rules apply, one
// consent button takes their place. In a game it also offers retry and home.
//   Shown: each switch shows the stored setting (all off without save data),
//   the notification switch on only when notifications are on. Hidden: every
//   button usable again. The close button locks every button while the
//   panel goes away, so nothing is pressed twice on its way out.
// Addresses come from LinkSettings; only http(s)/mailto ones are opened.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Component.h"

namespace Platform {
class Button;
class Image;
class Node;
struct Sprite;
} // namespace Platform

namespace DrennGames::UI {

class LanguageSelectPanel;

class SettingsPanel : public Platform::Component {
public:
    // ---- designer data ----
    Platform::Button *btnSound = nullptr, *btnBGM = nullptr, *btnVibrate = nullptr, *btnPushAlarm = nullptr;
    Platform::Button *btnLanguageChange = nullptr, *btnMoreSettings = nullptr, *btnContactButton = nullptr;
    Platform::Button *btnTermsOfService = nullptr, *btnPrivacyPolicy = nullptr, *btnWithdrawContent = nullptr;
    Platform::Button *btnClose = nullptr, *btnBack = nullptr, *btnRetry = nullptr, *btnHome = nullptr;
    Platform::Image *imageSoundButton = nullptr, *imageBGMButton = nullptr, *imageHapticButton = nullptr,
                    *imagePushAlarm = nullptr;
    Platform::Node* rectTrMainBody = nullptr;
    LanguageSelectPanel* languageSelectPanel = nullptr;
    // What close, retry and home do in this scene (the HUD's pause panel
    // closes itself; the menu's panel just hides).
    std::function<void()> onClose, onRetry, onHome;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    void SoundButtonEvent();
    void BGMButtonEvent();
    void HapticButtonEvent();
    void ButtonNotification();
    void ContactToQuenbyMail();
    void OpenTermsOfServicesURL();
    void OpenPrivacyPolicyURL();
    void OpenWithdrawContent();
    void OnButtonRetry();
    void OnButtonBackToHome();
    void OnButtonLanguage();
    void LockAllButtons();
    void ReleaseAllButtons();

    // URL form escaping with every "+" (a space) then written "%20".
    static std::string EscapeURL(const std::string& text);
    // The support mail address of the config with subject and device body.
    static std::string ContactMailUrl(const std::string& address, const std::string& deviceModel,
                                      const std::string& operatingSystem);
    // The stored language code, 2 (English) when unset.
    int StoredLanguageCode() const;

private:
    void Redraw();
    std::vector<Platform::Button*> AllButtons() const;
    bool bound_ = false;
    int switchesListener_ = 0;
};

} // namespace DrennGames::UI
