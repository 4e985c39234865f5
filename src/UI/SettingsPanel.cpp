/*
 * Turns button presses into setting changes, opened links or calls to the scene's callbacks. Awake
 * binds the buttons once; while the panel is enabled it listens to SettingsSwitches::OnChanged and
 * redraws. It keeps no copy of a switch's state: Redraw asks SettingsSwitches each time, so a
 * change made elsewhere shows here too. Closing, retry and home are left to onClose, onRetry and
 * onHome, which whoever builds the panel fills in.
 */
#include "UI/SettingsPanel.h"

#include <cstdio>

#include "Core/DrennDefines.h"
#include "Managers/NotificationManager.h"
#include "Managers/PreventInputManager.h"
#include "Managers/SoundManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Haptics.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Services/AdvertisingManager.h"
#include "UI/LanguageSelectPanel.h"
#include "UI/LinkSettings.h"
#include "UI/SettingsSwitches.h"
#include "UI/UISupport.h"

namespace DrennGames::UI {

using FrameWork::NotificationManager;
using FrameWork::UserDataManager;

namespace {
void Bind(Platform::Button* button, std::function<void()> action)
{
    // A scene may leave out buttons, such as retry and home in the main menu, so a null pointer is
    // skipped.
    if (button) button->OnClick.AddListener(std::move(action));
}
void Show(Platform::Button* button, bool shown)
{
    if (button) button->node().SetActive(shown);
}
} // namespace

std::string SettingsPanel::EscapeURL(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned so that bytes from 0x80 up give a valid table index: 0xC3 becomes hex[12]
    // and hex[3], that is %C3. A signed value would index before the table.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*')
            out.push_back(static_cast<char>(c));
        else if (c == ' ')
            out.push_back('+');
        else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    std::string spaced;
    // A plus sign in the text is already %2B by now, so each + left in out stands for a space:
    // "a+b c" turns into a%2Bb+c and then a%2Bb%20c.
    for (char c : out) spaced += c == '+' ? std::string("%20") : std::string(1, c);
    return spaced;
}

std::string SettingsPanel::ContactMailUrl(const std::string& address, const std::string& deviceModel,
                                          const std::string& operatingSystem)
{
    const std::string subject = "[Plorrix]";
    const std::string body = "Please fill in the content here.\n________\nDevice Model : " + deviceModel +
                             "\nDevice OS : " + operatingSystem + "\n________";
    // Subject and body are escaped so that a line break or an & in the device name cannot break
    // the link: a newline becomes %0A, & becomes %26. The address goes in as it stands.
    return "mailto:" + address + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(body);
}

int SettingsPanel::StoredLanguageCode() const
{
    return node().GetEngine().Preferences().GetInt(Defines::DrennDefines::PPKEY_LANGUAGE_CODE, 2);
}

void SettingsPanel::Awake()
{
    // A second pass would add each listener again, and one press would then toggle a switch twice.
    if (bound_) return;
    bound_ = true;
    Bind(btnSound, [this] { SoundButtonEvent(); });
    Bind(btnBGM, [this] { BGMButtonEvent(); });
    Bind(btnVibrate, [this] { HapticButtonEvent(); });
    Bind(btnPushAlarm, [this] { ButtonNotification(); });
    Bind(btnLanguageChange, [this] { OnButtonLanguage(); });
    Bind(btnContactButton, [this] { ContactToQuenbyMail(); });
    Bind(btnTermsOfService, [this] { OpenTermsOfServicesURL(); });
    Bind(btnPrivacyPolicy, [this] { OpenPrivacyPolicyURL(); });
    Bind(btnWithdrawContent, [this] { OpenWithdrawContent(); });
    Bind(btnRetry, [this] { OnButtonRetry(); });
    Bind(btnHome, [this] { OnButtonBackToHome(); });
    // onClose is looked up at the press, not here, so it may be assigned after Awake.
    Bind(btnBack, [this] {
        if (onClose) onClose();
    });
    Bind(btnClose, [this] {
        LockAllButtons();
        if (onClose) onClose();
    });
    if (rectTrMainBody) rectTrMainBody->SetSizeDelta({500, 690});
    if (FrameWork::AdvertisingManager::IsExist()) {
        // Read once, when the panel wakes. Without an advertising manager the three buttons keep
        // the visibility they were built with.
        const bool gdpr = FrameWork::AdvertisingManager::Instance()->isGdpr;
        Show(btnTermsOfService, !gdpr);
        Show(btnPrivacyPolicy, !gdpr);
        Show(btnWithdrawContent, gdpr);
    }
}

void SettingsPanel::OnEnable()
{
    // Whoever changes a switch, this panel shows it while open.
    if (switchesListener_ == 0) switchesListener_ = SettingsSwitches::OnChanged().AddListener([this] { Redraw(); });
    Redraw();
}

void SettingsPanel::OnDisable()
{
    // OnDestroy runs this method again after a hide; the id is 0 by then and nothing is removed
    // twice.
    if (switchesListener_ != 0) SettingsSwitches::OnChanged().RemoveListener(switchesListener_);
    switchesListener_ = 0;
    ReleaseAllButtons();
}

void SettingsPanel::Redraw()
{
    SettingsSwitches::Draw(btnSound, SettingSwitch::Sound, SettingsSwitches::IsOn(SettingSwitch::Sound));
    SettingsSwitches::Draw(btnBGM, SettingSwitch::Music, SettingsSwitches::IsOn(SettingSwitch::Music));
    SettingsSwitches::Draw(btnVibrate, SettingSwitch::Vibration, SettingsSwitches::IsOn(SettingSwitch::Vibration));
    SettingsSwitches::Draw(btnPushAlarm, SettingSwitch::Notification,
                           SettingsSwitches::IsOn(SettingSwitch::Notification));
}

void SettingsPanel::SoundButtonEvent() { SettingsSwitches::Toggle(node().GetEngine(), SettingSwitch::Sound); }
void SettingsPanel::BGMButtonEvent() { SettingsSwitches::Toggle(node().GetEngine(), SettingSwitch::Music); }
void SettingsPanel::HapticButtonEvent() { SettingsSwitches::Toggle(node().GetEngine(), SettingSwitch::Vibration); }

void SettingsPanel::ButtonNotification()
{
    if (!NotificationManager::IsExist()) return;
    // The callback captures nothing, so it stays valid if the panel is gone when it runs;
    // OnChanged then reaches whatever is still listening.
    NotificationManager::Instance()->ToggleNotificationStatus([] { SettingsSwitches::OnChanged().Invoke(); });
}

void SettingsPanel::ContactToQuenbyMail()
{
    const Platform::Application& app = node().GetEngine().App();
    const std::string& address = LinkSettings::Current().ContactMailAddress;
    if (address.empty()) {
        LinkSettings::Open(node().GetEngine().App(), ""); // logged: no address set
        return;
    }
    LinkSettings::Open(node().GetEngine().App(), ContactMailUrl(address, app.DeviceModel, app.OperatingSystem));
}

void SettingsPanel::OpenTermsOfServicesURL()
{
    LinkSettings::Open(node().GetEngine().App(), LinkSettings::Current().TermsUrl(StoredLanguageCode()));
}

void SettingsPanel::OpenPrivacyPolicyURL()
{
    LinkSettings::Open(node().GetEngine().App(), LinkSettings::Current().PrivacyPolicyUrl(StoredLanguageCode()));
}

void SettingsPanel::OpenWithdrawContent()
{
    if (!FrameWork::AdvertisingManager::IsExist()) return;
    auto* prevent = FrameWork::PreventInputManager::IsExist() ? FrameWork::PreventInputManager::Instance() : nullptr;
    if (prevent) prevent->OnPreventStart();
    // Input is blocked before the flow starts and freed in its callback. The manager is looked up
    // again there because it may have gone in the meantime.
    FrameWork::AdvertisingManager::Instance()->LoadAndShowCmpFlow([] {
        if (FrameWork::PreventInputManager::IsExist()) FrameWork::PreventInputManager::Instance()->OnPreventStop();
    });
}

void SettingsPanel::OnButtonRetry()
{
    if (onRetry) onRetry();
}

void SettingsPanel::OnButtonBackToHome()
{
    if (onHome) onHome();
}

void SettingsPanel::OnButtonLanguage()
{
    Support::PlaySound(Defines::SoundKey::Button_1);
    if (languageSelectPanel) languageSelectPanel->EnablePanel();
}

std::vector<Platform::Button*> SettingsPanel::AllButtons() const
{
    // LockAllButtons and ReleaseAllButtons reach just the buttons listed here, so a new button
    // must be added. Entries may be null.
    return {btnSound,        btnBGM,           btnVibrate,        btnPushAlarm,     btnLanguageChange,
            btnMoreSettings, btnContactButton, btnTermsOfService, btnPrivacyPolicy, btnWithdrawContent,
            btnClose,        btnBack,          btnRetry,          btnHome};
}

void SettingsPanel::LockAllButtons()
{
    for (Platform::Button* b : AllButtons())
        if (b) b->Interactable = false;
}

void SettingsPanel::ReleaseAllButtons()
{
    for (Platform::Button* b : AllButtons())
        if (b) b->Interactable = true;
}

} // namespace DrennGames::UI
