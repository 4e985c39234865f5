/*
 * Lights the frame around a block by giving its image a sprite, a glowing material and a tint,
 * then activating the image's node. Materials are built on first use and kept for the rest of the
 * program, one per colour, so images glowing in the same colour share one object. The tint and the
 * material's outline colour come from the same colour table, which keeps the two in step.
 */
#include "Contents/BlockOutline.h"

#include <array>

#include "Contents/ContentsServices.h"
#include "Platform/Node.h"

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

const Platform::MaterialPtr& GlowMaterial(BlockColor color)
{
    // Index 0 for None and anything outside Red..Purple.
    static std::array<Platform::MaterialPtr, 8> materials;
    const int value = static_cast<int>(color);
    const size_t index = value >= static_cast<int>(BlockColor::Red) && value <= static_cast<int>(BlockColor::Purple)
                             ? static_cast<size_t>(value)
                             : 0;
    // A reference into the cache, so the assignment below fills the slot itself.
    Platform::MaterialPtr& material = materials[index];
    if (!material) {
        material = std::make_shared<Platform::Material>("BlockOutline");
        material->SetFloat(Platform::Material::OutlineGlow, 0.9f);
        material->SetFloat(Platform::Material::OutlineWidth, 7.0f);
        // Slot 0 gets the default 0xFFF6C2 glow, whichever unlisted value asked first.
        material->SetColor(Platform::Material::OutlineColor, GlowColor(index == 0 ? BlockColor::None : color));
    }
    return material;
}

void Show(Platform::Image* outline, BlockColor color)
{
    if (!outline) return;
    // An image that already has a sprite keeps it.
    if (!outline->Sprite) outline->Sprite = ContentsServices::GetSprite(SpriteKey);
    outline->Material = GlowMaterial(color);
    // The frame itself is white-gold; tinted, it reads in the shape's colour too.
    outline->SetColor(GlowColor(color));
    outline->GetNode()->SetActive(true);
}

} // namespace DrennGames::BlockOutline
