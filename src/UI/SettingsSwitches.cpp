/*
 * Reads, flips and draws the settings switches. Toggle has the user data flip its flag, passes the
 * result to the sound manager or the haptics, writes the settings and then raises the one shared
 * event. Draw reads no setting: it paints the state passed in, so the caller supplies it, for
 * example from IsOn.
 */
#include "UI/SettingsSwitches.h"

#include "Managers/NotificationManager.h"
#include "Managers/SoundManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Haptics.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Platform/Resources.h"

namespace DrennGames::UI {

using FrameWork::NotificationManager;
using FrameWork::SoundManager;
using FrameWork::UserDataManager;

namespace {
const char* IconKey(SettingSwitch which, bool on)
{
    switch (which) {
    case SettingSwitch::Sound: return on ? "icon_sound_on" : "icon_sound_off";
    case SettingSwitch::Music: return on ? "icon_music_on" : "icon_music_off";
    case SettingSwitch::Vibration: return on ? "icon_haptic_on" : "icon_haptic_off";
    case SettingSwitch::Notification: return on ? "icon_notify_on" : "icon_notify_off";
    }
    // The switch names every enumerator, so only a value cast from outside the enum gets here.
    return "";
}
} // namespace

bool SettingsSwitches::IsOn(SettingSwitch which)
{
    // This switch is kept by the notification manager, so it is answered before the save data
    // check and works without save data.
    if (which == SettingSwitch::Notification)
        return NotificationManager::IsExist() && NotificationManager::Instance()->IsNotificationEnabled;
    if (!UserDataManager::IsExist()) return false;
    const UserDataManager* data = UserDataManager::Instance();
    switch (which) {
    case SettingSwitch::Sound: return data->IsEnableSound();
    case SettingSwitch::Music: return data->IsEnableMusic();
    case SettingSwitch::Vibration: return data->IsEnableHaptics();
    case SettingSwitch::Notification: break;
    }
    return false;
}

bool SettingsSwitches::Toggle(Platform::Engine& engine, SettingSwitch which)
{
    // Nothing is flipped, written or announced on this path; the caller gets the present state
    // back.
    if (which == SettingSwitch::Notification || !UserDataManager::IsExist()) return IsOn(which);
    UserDataManager* data = UserDataManager::Instance();
    bool on = false;
    switch (which) {
    case SettingSwitch::Sound:
        on = data->SettingsSoundEnabledChange();
        // The flag is already flipped here. Without a sound manager just the audible effect is
        // skipped, and the setting is still written below.
        if (SoundManager::IsExist()) SoundManager::Instance()->SetSoundSettings(on);
        break;
    case SettingSwitch::Music:
        on = data->SettingsMusicEnabledChange();
        if (SoundManager::IsExist()) SoundManager::Instance()->SetMusicSettings(on);
        break;
    case SettingSwitch::Vibration:
        on = data->SettingsVibrationEnabledChange();
        engine.Haptics().SetEnabled(on);
        break;
    case SettingSwitch::Notification: break;
    }
    data->WriteSettingsData();
    // Raised last, so a listener that calls IsOn already reads the new state.
    OnChanged().Invoke();
    return on;
}

Platform::Event<>& SettingsSwitches::OnChanged()
{
    // Made on the first call and shared by every caller from then on.
    static Platform::Event<> changed;
    return changed;
}

void SettingsSwitches::Draw(Platform::Button* button, SettingSwitch which, bool on)
{
    if (!button) return;
    Platform::IResourceStore& res = button->GetNode()->GetEngine().Resources();
    // The other look is the one a press shows: made ahead with this one, so
    // neither waits to be drawn (the first frame of a scene that came up
    // with a switch off, a press).
    if (auto* face = button->GetNode()->GetComponent<Platform::Image>()) {
        face->Sprite = res.GetSprite(on ? "btn_round_blue" : "btn_round_gray");
        face->Upcoming = {res.GetSprite(on ? "btn_round_gray" : "btn_round_blue")};
    }
    // The icon is optional: UiBuilder::AddButton makes a child of this name only when given an
    // icon key.
    if (Platform::Node* icon = button->GetNode()->Find("Icon"))
        if (auto* image = icon->GetComponent<Platform::Image>()) {
            image->Sprite = res.GetSprite(IconKey(which, on));
            image->Upcoming = {res.GetSprite(IconKey(which, !on))};
        }
}

} // namespace DrennGames::UI
