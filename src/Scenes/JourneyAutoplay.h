#pragma once
// JourneyAutoplay: the journey played by the built-in bot (--autoplay), level
// after level, for demos and soak runs.
//   LevelAutoplayDriver (on the journey root): the bot places shapes while
//     the level waits for the player; a result is looked at for a while, then
//     its next or retry button is pressed (which leads back to the main menu
//     once the season is complete).
//   MenuAutoplayDriver (on the main root): with Journey open, the journey
//     button opens the season panel and the level play button starts the
//     level; a celebration is watched to its end first.
#include <cstdint>

#include "Platform/Component.h"
#include "Rules/ClassicBot.h"

namespace DrennGames::UI {
class LevelResultPanel;
}

namespace DrennGames::FrameWork {

class LevelSceneBase;
class MainSceneBase;
class LevelScene;

class LevelAutoplayDriver : public Platform::Cloneable<LevelAutoplayDriver> {
public:
    UI::LevelResultPanel* result = nullptr;
    float resultSeconds = 3.0f;

    void Update() override;
    int ResultsPressed() const { return resultsPressed; }

private:
    float waited = 0.0f;
    int resultsPressed = 0;
};

class MenuAutoplayDriver : public Platform::Cloneable<MenuAutoplayDriver> {
public:
    MainSceneBase* main = nullptr;
    float stepSeconds = 1.5f;

    void OnEnable() override { waited = 0.0f; }
    void Update() override;
    int LevelsStarted() const { return levelsStarted; }

private:
    float waited = 0.0f;
    int levelsStarted = 0;
};

struct JourneyAutoplay {
    // The bot and the result driver on the root of a level scene with the game's HUD.
    static void AddToLevel(const LevelScene& scene, uint64_t seed);
    // The menu driver on the main root (MainSceneBase on it).
    static void AddToMenu(Platform::Node* mainRoot);
};

} // namespace DrennGames::FrameWork
