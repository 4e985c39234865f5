#pragma once
// DesktopNotifications: the desktop's notification service (libnotify over
// D-Bus). Without a session bus or a notification daemon a reminder is
// logged and dropped; nothing fails. Installed by the game program only, so
// tests never talk to D-Bus.
#include <string>

namespace DrennGames::FrameWork {

class DesktopNotifications {
public:
    // Shows one notification; false (logged) when there is no service.
    static bool Show(const std::string& title, const std::string& text);
};

} // namespace DrennGames::FrameWork
