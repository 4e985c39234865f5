/*
 * Flies a node along a cubic curve, one step per frame, with a trail behind it and an impact at
 * the end. Both AttractAsync forms reduce their nodes to a fixed point and hand over to
 * AttractToPointAsync, which runs the whole flight. The path and clock live in the members points
 * and currentTime, so one rocket can fly only one flight at a time.
 */
#include "Rules/RocketEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Core/Extensions.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/Tween.h"
#include "Rules/ContentsServices.h"

namespace DrennGames {

using Platform::Vector2;
using Platform::Vector3;

namespace {
// A direction within the square of reach 0.9 on both screen axes.
Vector3 RandomOffset(float reach)
{
    // The axes are drawn separately: at reach 6 each is off by at most 5.4, but the diagonal can
    // come to about 7.6.
    const float a = Extensions::EffectsRandom().Range(-0.9f, 0.9f);
    const float b = Extensions::EffectsRandom().Range(-0.9f, 0.9f);
    return Vector3{a, b, 0.0f} * reach;
}
} // namespace

Platform::Routine RocketEffect::AttractAsync(Platform::Node* startTr, Platform::Node* targetTr,
                                             std::function<void()> onComplete)
{
    if (startTr) GetNode()->SetPosition(startTr->Position());
    // Read once at the start, so a target that moves later is not followed. Without a target node
    // the rocket ends where it began.
    const Vector3 target = targetTr ? targetTr->Position() : GetNode()->Position();
    co_await AttractToPointAsync(target, std::move(onComplete));
}

Platform::Routine RocketEffect::AttractAsync(Platform::Node* targetTr, std::function<void()> onComplete)
{
    co_await AttractAsync(nullptr, targetTr, std::move(onComplete));
}

Platform::Routine RocketEffect::AttractToPointAsync(Vector3 targetPoint, std::function<void()> onComplete)
{
    Platform::Node* self = GetNode();
    Platform::Node* socket = trailSocketTr ? trailSocketTr : self;
    Platform::Node* parent = self->Parent();
    points[0] = self->Position();
    points[3] = targetPoint;
    points[1] = points[0] + RandomOffset(distanceFromStart);
    points[2] = points[3] + RandomOffset(distanceFromTarget);
    currentTime = 0.0f;

    Platform::Node* trail = ContentsServices::SpawnAtWorld(TrailKey, parent, socket->Position());
    // Keeps the division below away from zero when maxTime is 0.
    const float flight = std::max(maxTime, 0.0001f);
    while (currentTime < flight) {
        co_await Platform::NextFrame{};
        // The speed scales the clock: with maxTime 1.25 and speed 2 the flight takes 0.625
        // seconds.
        currentTime += Platform::Time::deltaTime() * speed;
        const Vector3 next = CubicBezierCurve(points[0], points[1], points[2], points[3], currentTime / flight);
        // Has to run before SetPosition, because the heading is taken from the current position to
        // the next one.
        RotationToCurrentPosition(next);
        self->SetPosition(next);
        if (trail) trail->SetPosition(socket->Position());
    }

    self->SetPosition(points[3]);
    if (trail) {
        trail->SetPosition(socket->Position());
        // The trail fades out on its own; it goes back once it has stopped emitting.
        Platform::Tween::Scale(trail, trail->LocalScale(), TrailStopSeconds).OnComplete([trail] {
            ContentsServices::Despawn(trail);
        });
    }
    // Runs while the rocket is still active at the target, before the impact and the return to the
    // pool.
    if (onComplete) onComplete();
    ContentsServices::PlayEffect(CollisionKey, parent, self->Position());
    if (ContentsServices::IsExistInPool(self->Name()))
        ContentsServices::Despawn(self);
    else
        self->SetActive(false);
}

void RocketEffect::RotationToCurrentPosition(Vector3 position)
{
    const Vector3 from = GetNode()->Position();
    const float dx = position.x - from.x;
    const float dy = position.y - from.y;
    // No movement gives no direction, so the last rotation stays.
    if (dx == 0.0f && dy == 0.0f) return;
    GetNode()->SetRotation(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>);
}

Vector2 RocketEffect::GetBezierVec2(Vector2 start, Vector2 startControl, Vector2 end, Vector2 endControl, float t)
{
    // The end point and its control point swap places here, as CubicBezierCurve takes both
    // controls before the end.
    const Vector3 p = CubicBezierCurve({start.x, start.y, 0}, {startControl.x, startControl.y, 0},
                                       {endControl.x, endControl.y, 0}, {end.x, end.y, 0}, t);
    return {p.x, p.y};
}

Vector3 RocketEffect::CubicBezierCurve(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

} // namespace DrennGames
