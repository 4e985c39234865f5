#pragma once
// ClassicTutorial: the three lessons of a new player's first classic game.
// It knows the lessons' rule (which placement each wave accepts), finds the
// placement the current lesson teaches, runs the finger that shows it and
// the respawn between lessons. The rules controller (GamePlay) keeps input
// and the placement flow and asks the tutorial at three points: whether a
// preview may stay, what to do after a lesson's placement, and when the
// finger starts or stops. Its routines run on the controller, so they stop
// with it; the tutorial holds no pointer to it and is copied with it.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Node.h"
#include "Platform/Routine.h"
#include "Platform/Vector.h"

namespace DrennGames {

class Block;
class GamePlay;
class Shape;

class ClassicTutorial {
public:
    static constexpr float FingerStartSeconds = 1.2f;
    static constexpr float FingerDragSeconds = 1.0f;
    static constexpr const char* TutorialFingerResource = "tutorials/tutorial_pointer";
    // The finger image's tip (the ring around it) as a pivot: the point the finger shows.
    static constexpr Platform::Vector2 FingerTipPivot{61.0f / 128.0f, 1.0f - 16.0f / 128.0f};

    // The lesson's rule: wave 0 wants two full columns, wave 1 three full
    // rows, wave 2 two of each; later waves take anything.
    static bool IsPlaceableAtTutorial(int waveCount, int fullRows, int fullColumns);
    // The animation the finger shows for a wave counter.
    static const char* TutorialFingerAnimation(int waveCount);

    // The placement the lesson teaches now: a tray shape and the board cells
    // it fills that meet the lesson's rule. Nothing outside the tutorial or
    // when no tray shape can meet the rule.
    struct TutorialPlacement {
        Shape* shape = nullptr;
        std::vector<Block*> cells;
    };
    std::optional<TutorialPlacement> FindTutorialPlacement(const GamePlay& player) const;

    // The finger: made from TutorialFingerResource the first time (hidden,
    // under the controller); a running finger routine is replaced.
    void PlayTutorialFingerAnimation(GamePlay& player);
    void DisableTutorialAnimation(GamePlay& player);
    const std::string& FingerAnimationPlaying() const { return fingerAnimation; }

    // After a lesson's placement: the next lesson's wave and guide blocks,
    // shown 0.5 s later, then input and the back button open again.
    Platform::Routine TutorialRespawnAsync(GamePlay* player);

    // The finger of the tutorial (scene data); made when not set.
    Platform::Node* tutorialFinger = nullptr;

private:
    Platform::Routine TutorialFingerAsync(GamePlay* player);
    void PlaceFingerAboveTray(GamePlay& player);
    // The drag the finger shows, again and again: from the lesson's tray shape to the cells it goes on.
    void StartFingerDrag(const GamePlay& player);

    Platform::RoutineHandle fingerRoutine;
    std::string fingerAnimation;
};

} // namespace DrennGames
