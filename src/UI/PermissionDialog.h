#pragma once
// PermissionDialog: our own yes/no question before the daily reminder is
// allowed (a desktop has no system dialogue for it). It covers the screen,
// and either button closes it and answers.
#include <functional>

namespace Platform {
class Engine;
}

namespace DrennGames::UI {

struct PermissionDialog {
    static void Open(Platform::Engine& engine, std::function<void(bool allowed)> onAnswer);
};

} // namespace DrennGames::UI
