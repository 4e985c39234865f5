#pragma once
// BlockOutline: the look of the outline marker on the cells of a line about
// to break, on the board and on the dragged shape: the "block_outline" frame
// with a soft glow in the colour of the shape being dragged. The glow is a
// material shared by every outline of that colour, as the block images share
// theirs.
#include "Core/Enums.h"
#include "Platform/Color.h"
#include "Platform/Image.h"
#include "Platform/Material.h"

namespace DrennGames::BlockOutline {

inline constexpr const char* SpriteKey = "block_outline";

// The glow of a colour (white for None, a gear or an unknown colour).
Platform::Color GlowColor(Defines::BlockColor color);
const Platform::MaterialPtr& GlowMaterial(Defines::BlockColor color);

// Gives an outline image its frame and the glow of `color`, and shows it.
void Show(Platform::Image* outline, Defines::BlockColor color);

} // namespace DrennGames::BlockOutline
