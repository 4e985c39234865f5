#pragma once
// RocketEffect: the flying rocket (pool key "rocket_eff"). It flies along a
// cubic Bezier curve from where it was spawned to the target point in
// maxTime seconds of game time: the first control point lies up to
// distanceFromStart world units from the start, the second up to
// distanceFromTarget from the target, each in a random direction, so no two
// flights look alike. A trail ("rocket_trail") follows its socket; on arrival
// the arrival action runs, the impact effect ("rocket_collision") plays and
// the rocket goes back to its pool.
#include <array>
#include <functional>

#include "Platform/Component.h"
#include "Platform/Routine.h"
#include "Platform/Vector.h"

namespace DrennGames {

class RocketEffect : public Platform::Cloneable<RocketEffect> {
public:
    static constexpr const char* PoolKey = "rocket_eff";
    static constexpr const char* TrailKey = "rocket_trail";
    static constexpr const char* CollisionKey = "rocket_collision";
    static constexpr float TrailStopSeconds = 1.0f;

    // --- designer settings --------------------------------------------------------
    Platform::Node* trailSocketTr = nullptr; // the rocket's own node when not set
    float distanceFromStart = 6.0f;
    float distanceFromTarget = 3.0f;
    float maxTime = 1.25f;
    float speed = 1.0f;

    // --- flight state ---------------------------------------------------------------
    std::array<Platform::Vector3, 4> points{};
    float currentTime = 0.0f;

    // Flies from startTr (or from where the rocket is) to targetTr and calls onComplete on arrival.
    Platform::Routine AttractAsync(Platform::Node* startTr, Platform::Node* targetTr, std::function<void()> onComplete);
    Platform::Routine AttractAsync(Platform::Node* targetTr, std::function<void()> onComplete);
    // The same towards a fixed world point.
    Platform::Routine AttractToPointAsync(Platform::Vector3 targetPoint, std::function<void()> onComplete);

    // Turns the rocket to face the position (degrees about the screen normal).
    void RotationToCurrentPosition(Platform::Vector3 position);

    static Platform::Vector2 GetBezierVec2(Platform::Vector2 start, Platform::Vector2 startControl,
                                           Platform::Vector2 end, Platform::Vector2 endControl, float t);
    // The curve through a (t = 0) and d (t = 1) with control points b and c; t clamped to [0, 1].
    static Platform::Vector3 CubicBezierCurve(Platform::Vector3 a, Platform::Vector3 b, Platform::Vector3 c,
                                              Platform::Vector3 d, float t);
};

} // namespace DrennGames
