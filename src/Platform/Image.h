#pragma once
// Image: a sprite drawn in the node's rectangle, tinted by its colour.
// Filled images draw a part of the sprite: Horizontal fills from the left
// (FillOrigin 0) or right (1); Vertical from the bottom (0) or top (1);
// Radial360 sweeps from the top (FillOrigin 0 = top, 1 right, 2 bottom,
// 3 left), clockwise unless FillClockwise is false. FillAmount 0..1.
#include "Platform/Graphic.h"
#include "Platform/Sprite.h"

#include <vector>

namespace Platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Cloneable<Image, Graphic> {
public:
    const Platform::Sprite* Sprite = nullptr;
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    int FillOrigin = 0;
    bool FillClockwise = true;
    bool PreserveAspect = false;
    // Sprites this image is expected to switch to next (colour themes): a
    // renderer makes them ahead, so the switch does not wait for them.
    std::vector<const Platform::Sprite*> Upcoming;
    // Art without fine detail (soft glows, glares) may be kept rasterised at
    // this fraction of its drawn size and stretched when drawn: a full-screen
    // glare at half size costs a quarter of the memory and looks the same.
    float RasterScale = 1.0f;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : amount > 1 ? 1 : amount; }
    // Sets the rectangle size to the sprite's native size.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};

} // namespace Platform
