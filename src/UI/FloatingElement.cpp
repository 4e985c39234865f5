/*
 * Corrects the sideways position of a world-placed element after it has been moved. SetPosition
 * places the node and raises a flag; LateUpdate clears the flag and projects the node's corners
 * through the main camera, so the measuring is done once per move.
 */
#include "UI/FloatingElement.h"

#include <algorithm>

#include "Platform/Camera.h"
#include "Platform/Engine.h"

namespace DrennGames::UI {

void FloatingElement::SetPosition(Platform::Vector3 worldPosition)
{
    node().SetPosition(worldPosition);
    isPositionChanged = true;
}

void FloatingElement::LateUpdate()
{
    if (!isPositionChanged) return;
    isPositionChanged = false;
    Platform::Engine& engine = node().GetEngine();
    const Platform::Camera& camera = engine.MainCamera();
    Platform::Vector2 corners[4];
    node().GetWorldCorners(corners);
    float left = 1e30f, right = -1e30f;
    for (const auto& corner : corners) {
        const Platform::Vector2 screen = camera.WorldToScreenPoint({corner.x, corner.y, 0});
        left = std::min(left, screen.x);
        right = std::max(right, screen.x);
    }
    const float width = static_cast<float>(camera.ScreenWidth());
    float shift = 0;
    // The left edge is tested first and wins if both sides stick out. On a screen 1080 wide, edges
    // at 900 and 1100 give a shift of -20.
    if (left < 0)
        shift = -left;
    else if (right > width)
        shift = width - right;
    if (shift == 0) return;
    // Screen pixels back to world units through two points of the same row.
    const Platform::Vector3 position = node().Position();
    const Platform::Vector2 here = camera.WorldToScreenPoint(position);
    const Platform::Vector3 moved = camera.ScreenToWorldPoint({here.x + shift, here.y});
    // Goes to the node directly, since this class's own SetPosition would raise the flag again.
    node().SetPosition({moved.x, position.y, position.z});
}

} // namespace DrennGames::UI
