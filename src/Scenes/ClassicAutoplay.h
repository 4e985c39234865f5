#pragma once
// ClassicAutoplay: the classic game played by the built-in bot, for demos
// and soak runs. A new player's first game is the tutorial, which the bot
// plays lesson by lesson; a finished round is followed by a new one after a
// look at the result, so a run goes on by itself.
#include <cstdint>

#include "Platform/Component.h"
#include "Rules/ClassicBot.h"
#include "Scenes/ClassicScene.h"

namespace DrennGames::UI {
class ResultPanel;
}

namespace DrennGames::FrameWork {

// Starts a new round once the last one has shown its result: a revive offer
// runs out first, then the result panel settles, stays resultSeconds and is
// left through its retry button as a player would. Without a result panel
// (headless) the round is restarted resultSeconds after it ended.
class AutoplayRestarter : public Platform::Cloneable<AutoplayRestarter> {
public:
    GameSceneBase* controller = nullptr;
    UI::ResultPanel* result = nullptr;
    float resultSeconds = 2.0f;
    // Once Journey is open, a finished round goes to the main menu (where the
    // journey autoplay takes over) instead of starting another.
    bool leaveForJourney = false;

    void Update() override;
    int RoundsFinished() const { return roundsFinished; }

private:
    float waited = 0.0f;
    int roundsFinished = 0;
};

struct ClassicAutoplay {
    ClassicScene Game;
    ClassicAutoPlayer* Bot = nullptr;
    AutoplayRestarter* Restarter = nullptr;

    // The game's classic scene (SceneAssembly::BuildClassicGame) with the bot and the restarter on its root.
    static ClassicAutoplay Build(Platform::Node* classicRoot, uint64_t seed,
                                 ClassicBot::Kind kind = ClassicBot::Kind::Greedy);
};

} // namespace DrennGames::FrameWork
