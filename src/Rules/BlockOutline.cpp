#include "Rules/BlockOutline.h"

#include <array>

#include "Platform/Node.h"
#include "Rules/ContentsServices.h"

namespace DrennGames::BlockOutline {

using Defines::BlockColor;

Platform::Color GlowColor(BlockColor color)
{
    // Lighter than the blocks themselves, so the glow reads on a block of the same colour.
    switch (color) {
    case BlockColor::Red: return Platform::Color::FromRgb(0xFF8A8A);
    case BlockColor::Orange: return Platform::Color::FromRgb(0xFFBC73);
    case BlockColor::Yellow: return Platform::Color::FromRgb(0xFFE98A);
    case BlockColor::Green: return Platform::Color::FromRgb(0x8CF09A);
    case BlockColor::LightBlue: return Platform::Color::FromRgb(0x8CEBFF);
    case BlockColor::Blue: return Platform::Color::FromRgb(0x8FB0FF);
    case BlockColor::Purple: return Platform::Color::FromRgb(0xD3A6FF);
    default: return Platform::Color::FromRgb(0xFFF6C2);
    }
}

namespace {
// The glow of each colour, made once: Show runs for every cell of a marked
// line on every frame of a drag.
struct Glow {
    Platform::MaterialPtr material;
    Platform::Color color;
};

const Glow& GlowOf(BlockColor color)
{
    // Index 0 for None and anything outside Red..Purple.
    static const std::array<Glow, 8> glows = [] {
        std::array<Glow, 8> made;
        for (size_t i = 0; i < made.size(); ++i) {
            const Platform::Color tint = GlowColor(static_cast<BlockColor>(i));
            auto material = std::make_shared<Platform::Material>("BlockOutline");
            material->SetFloat(Platform::Material::OutlineGlow, 0.9f);
            material->SetFloat(Platform::Material::OutlineWidth, 7.0f);
            material->SetColor(Platform::Material::OutlineColor, tint);
            made[i] = {std::move(material), tint};
        }
        return made;
    }();
    const int value = static_cast<int>(color);
    const bool known = value >= static_cast<int>(BlockColor::Red) && value <= static_cast<int>(BlockColor::Purple);
    return glows[known ? static_cast<size_t>(value) : 0];
}
} // namespace

const Platform::MaterialPtr& GlowMaterial(BlockColor color) { return GlowOf(color).material; }

void Show(Platform::Image* outline, BlockColor color)
{
    if (!outline) return;
    if (!outline->Sprite) outline->Sprite = ContentsServices::GetSprite(SpriteKey);
    const Glow& glow = GlowOf(color);
    // The shared material is only handed over when it changes.
    if (outline->Material != glow.material) outline->Material = glow.material;
    // The frame itself is white-gold; tinted, it reads in the shape's colour too.
    outline->SetColor(glow.color);
    outline->GetNode()->SetActive(true);
}

} // namespace DrennGames::BlockOutline
