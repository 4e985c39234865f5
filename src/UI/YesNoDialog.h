#pragma once
// YesNoDialog: our own two-button question over the whole screen, for what a
// desktop has no system dialogue for: the advert consent form (Accept /
// Decline, before the advert set-up and from the settings' consent button)
// and the daily reminder's permission (Yes / No). Either button closes it
// and answers, once.
#include <functional>
#include <string>

#include "Platform/Vector.h"

namespace Platform {
class Engine;
}

namespace DrennGames::UI {

struct YesNoDialog {
    // What one question shows and where; texts are string-table keys.
    struct Layout {
        std::string canvasName;
        Platform::Vector2 cardSize;
        std::string titleKey;
        std::string icon;
        Platform::Vector2 iconPosition, iconSize;
        std::string bodyKey;
        Platform::Vector2 bodyPosition, bodySize;
        float bodyFontSize;
        std::string noName, noKey, yesName, yesKey;
        // The "no" button sits at (-x, y), the "yes" button at (x, y).
        Platform::Vector2 buttonPosition, buttonSize;
    };
    static const Layout Consent;
    static const Layout ReminderPermission;

    static void Open(Platform::Engine& engine, const Layout& layout, std::function<void(bool yes)> onAnswer);
};

} // namespace DrennGames::UI
