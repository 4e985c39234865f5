#pragma once
// SettingsSwitches: the one way the sound, music and vibration settings
// change, and the one picture of a switch. A change is stored, applied to
// the sound manager or the haptics, and announced, so every switch on screen
// (the menu's quick buttons, the settings panel, the pause panel) shows the
// stored state, whichever of them was pressed. A switch is a round button
// whose face is blue when on, grey when off, and whose icon is the plain or
// the slashed one.
#include "Platform/Event.h"

namespace Platform {
class Button;
class Engine;
} // namespace Platform

namespace DrennGames::UI {

enum class SettingSwitch { Sound, Music, Vibration, Notification };

struct SettingsSwitches {
    // The stored state (off without save data).
    static bool IsOn(SettingSwitch which);
    // Flips a stored switch, applies and stores it, then raises OnChanged;
    // returns the new state. The notification switch goes through the
    // notification manager (it may ask permission) and is not flipped here.
    static bool Toggle(Platform::Engine& engine, SettingSwitch which);
    // Raised after any switch changed, the notification one included.
    static Platform::Event<>& OnChanged();
    // The face and icon of a switch button in a state; the other state's
    // look is its Upcoming (made ahead: a press shows it).
    static void Draw(Platform::Button* button, SettingSwitch which, bool on);
};

} // namespace DrennGames::UI
