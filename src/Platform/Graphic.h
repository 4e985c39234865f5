#pragma once
// Graphic: the base of drawable components (Image, Text). Holds the tint
// colour, whether pointer queries may hit it (RaycastTarget) and the
// material. The renderer multiplies the colour alpha by the alpha of every
// CanvasGroup above the node.
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Material.h"

namespace Platform {

class Graphic : public Component {
public:
    Platform::Color GetColor() const { return color_; }
    void SetColor(Platform::Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    bool RaycastTarget = true;
    MaterialPtr Material; // shared; null = default look

    // Alpha after the canvas groups above (what is drawn).
    float EffectiveAlpha() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Platform::Color color_ = Platform::Color::White();
};

} // namespace Platform
