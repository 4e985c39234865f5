#pragma once
// ConsentDialog: our own advert consent form (Accept / Decline), shown before
// the advert set-up to a player in a consent region who has not answered,
// and again from the settings' consent button. It covers the screen; either
// button closes it and answers.
#include <functional>

namespace Platform {
class Engine;
}

namespace DrennGames::UI {

struct ConsentDialog {
    static void Open(Platform::Engine& engine, std::function<void(bool accepted)> onAnswer);
};

} // namespace DrennGames::UI
