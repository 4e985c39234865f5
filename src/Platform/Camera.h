#pragma once
// Camera: the orthographic camera that maps the world to the screen.
// Half-height 5 world units, so the 1280-unit-high reference canvas is 10
// world units high and one world unit is 128 canvas units. Screen pixels
// have their origin at the bottom-left, y up (the SDL backend flips its
// mouse coordinates). Headless the screen is 720x1280.
// A screen wider than 4:3 is landscape: the game then fills it (up to
// WidestAspect) and lays its scenes out side by side; a narrower one shows
// the portrait canvas, letterboxed.
#include "Platform/Vector.h"

namespace Platform {

class Camera {
public:
    float OrthographicSize = 5.0f; // half-height in world units
    Vector2 Position{};            // world point at the screen centre

    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    void SetScreenSize(int width, int height);
    float Aspect() const { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }

    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    float PixelsPerWorldUnit() const { return height_ / (2.0f * OrthographicSize); }

    static constexpr int LandscapeAspectWidth = 4, LandscapeAspectHeight = 3;
    static constexpr float WidestAspect = 2.4f;
    static bool IsLandscape(int width, int height)
    {
        return static_cast<long long>(width) * LandscapeAspectHeight >
               static_cast<long long>(height) * LandscapeAspectWidth;
    }
    bool IsLandscape() const { return IsLandscape(width_, height_); }

private:
    int width_ = 720;
    int height_ = 1280;
};

} // namespace Platform
