#pragma once
// ReplayWatcher: plays a replay in the classic scene (a journey attempt's
// in the level scene), through the same
// pointer path a player's drag takes (pick up, the shape carried over its
// cell, let go), so the round is seen with the game's own effects. It waits
// for each placement to resolve, then for MoveSeconds, before the next one.
//   Space: pause and go on; Right: one move (and pause); Up / Down: speed
//   1x, 2x, 4x, 8x (the game's time scale); Escape: leave (onLeave).
// The line at the foot of the screen says "move N of M". Taps on the board
// and tray are kept from the round while it is watched.
#include <functional>
#include <string>

#include "Entities/Replay.h"
#include "Platform/Component.h"
#include "Platform/Input.h"
#include "Rules/GamePlay.h"
#include "Rules/IClassicSpawner.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/LevelScene.h"

namespace Platform {
class Text;
}

namespace DrennGames::FrameWork {

class ReplayWatcher : public Platform::Cloneable<ReplayWatcher>,
                      public Platform::IKeyHandler,
                      public Platform::IPointerDownHandler {
public:
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float CarrySeconds = 0.35f;
    static constexpr int Speeds[] = {1, 2, 4, 8};

    GamePlay* player = nullptr;
    IClassicSpawner* tray = nullptr;
    GameSceneBase* controller = nullptr;
    Platform::Text* status = nullptr;
    Replay replay;
    std::function<void()> onLeave;

    // Puts a watcher over the built classic scene, before its root is
    // enabled: the next round is dealt from the replay's seed, or resumes
    // the round record the replay began from (the caller puts it in place).
    static ReplayWatcher* AddTo(const ClassicScene& scene, Replay replay);
    // The same over the built level scene for a journey attempt: its next
    // attempt is dealt from the replay's seed as after its failures, or
    // resumes the journey record it began from (the caller puts it in place,
    // with the level as the game manager's target).
    static ReplayWatcher* AddTo(const LevelScene& scene, Replay replay);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool OnKeyDown(const Platform::KeyPress& press) override;
    void OnPointerDown(const Platform::PointerEventData&) override {}

    int MovesShown() const { return next; }
    int Speed() const { return Speeds[speedIndex]; }
    bool IsPaused() const { return paused; }
    // The replay did not follow (a move the game refused): the line says so.
    bool IsBroken() const { return broken; }

private:
    static ReplayWatcher* Attach(Platform::Node* root, GamePlay* player, IClassicSpawner* tray,
                                 GameSceneBase* controller, Replay replay);
    void ShowStatus();
    void SetSpeed(int index);
    bool IsWaiting() const;

    int next = 0;
    int speedIndex = 0;
    bool paused = false;
    bool stepOnce = false;
    bool broken = false;
    float waited = 0.0f;
    // The move being carried over the board, from the tray to its cell.
    Shape* carried = nullptr;
    Platform::Vector3 carryFrom{};
    Platform::Vector3 carryTo{};
    float carriedFor = 0.0f;
};

} // namespace DrennGames::FrameWork
