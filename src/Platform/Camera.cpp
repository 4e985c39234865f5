/*
 * Converts between screen pixels and world units, each function inverting the other in x and y.
 */
#include "Platform/Camera.h"

namespace Platform {

void Camera::SetScreenSize(int width, int height)
{
    // Never below 1, since the conversions divide by these sizes.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const
{
    const float halfH = OrthographicSize;
    const float halfW = OrthographicSize * Aspect();
    // At 720x1280 with the camera at the origin, pixel (720, 1280) gives (2.8125, 5).
    return {Position.x + (screen.x / static_cast<float>(width_) - 0.5f) * 2 * halfW,
            Position.y + (screen.y / static_cast<float>(height_) - 0.5f) * 2 * halfH, 0.0f};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const
{
    const float halfH = OrthographicSize;
    const float halfW = OrthographicSize * Aspect();
    return {((world.x - Position.x) / (2 * halfW) + 0.5f) * static_cast<float>(width_),
            ((world.y - Position.y) / (2 * halfH) + 0.5f) * static_cast<float>(height_)};
}

} // namespace Platform
