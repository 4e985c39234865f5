/*
 * Builds the palette buttons and gives each its picture key and readable name. BlockPalette() and
 * GearPalette() set a button's type and colour or gear first and then call SetIcon(), which
 * derives the key from those values. Name() reads the same values through two tables that are
 * indexed by the enumerations' numbers.
 */
#include "LevelEditor/LevelEditBlockSelector.h"

#include "Core/Extensions.h"

namespace DrennGames::LevelEditor {

using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;

namespace {
const char* ColorName(BlockColor c)
{
    // Indexed by the enumeration's value, so the order has to follow BlockColor; a value outside 0
    // to 8 gives "?".
    static const char* const names[] = {"None",      "Red",  "Orange", "Yellow", "Green",
                                        "LightBlue", "Blue", "Purple", "Wood"};
    const int v = static_cast<int>(c);
    return v >= 0 && v <= 8 ? names[v] : "?";
}
} // namespace

const char* GearTypeName(GearType g);

void LevelEditBlockSelector::SetIcon()
{
    // The gear type is asked first, so it wins over the block type. An Empty selector matches no
    // branch and keeps the icon it had.
    if (GearTypeEnum != GearType::None)
        icon = Extensions::ToKey(GearTypeEnum);
    else if (BlockTypeEnum == BlockType::Normal)
        icon = Extensions::ToKeyNormalBlock(BlockColorEnum);
    else if (BlockTypeEnum == BlockType::Jewel)
        icon = Extensions::ToKeyJewelBlock(BlockColorEnum);
}

std::string LevelEditBlockSelector::Name() const
{
    switch (BlockTypeEnum) {
    case BlockType::Normal: return std::string("Normal ") + ColorName(BlockColorEnum);
    case BlockType::Jewel: return std::string("Jewel ") + ColorName(BlockColorEnum);
    case BlockType::Gear: return std::string("Gear ") + GearTypeName(GearTypeEnum);
    default: return "Empty";
    }
}

const char* GearTypeName(GearType g)
{
    // The bound below is GearTypeCount, not the table's length, so a new gear type needs its name
    // added here at the same position.
    static const char* const names[] = {
        "None",      "Bubble",      "Ice1Layer",    "Ice2Layer",    "BoxBunny",        "BoxPengsu",
        "BoxAlien1", "BoxAlien2",   "BoxCowboy",    "BoxHorse",     "BoxLemon",        "Rocket",
        "BoxKoala",  "BoxKangaroo", "BoxElephant0", "BoxElephant1", "BoxChineseDoll0", "BoxChineseDoll1"};
    const int v = static_cast<int>(g);
    return v >= 0 && v < Defines::GearTypeCount ? names[v] : "?";
}

std::vector<LevelEditBlockSelector> LevelEditBlockSelector::BlockPalette()
{
    std::vector<LevelEditBlockSelector> palette;
    // By ColorName's table 1 to 7 run from Red to Purple, which leaves out None and Wood.
    for (int c = 1; c <= 7; ++c) {
        LevelEditBlockSelector s;
        s.BlockTypeEnum = BlockType::Normal;
        s.BlockColorEnum = static_cast<BlockColor>(c);
        palette.push_back(s);
    }
    // Jewels have no LightBlue, so the palette holds 7 + 6 = 13 buttons.
    for (BlockColor c : {BlockColor::Red, BlockColor::Orange, BlockColor::Yellow, BlockColor::Green, BlockColor::Blue,
                         BlockColor::Purple}) {
        LevelEditBlockSelector s;
        s.BlockTypeEnum = BlockType::Jewel;
        s.BlockColorEnum = c;
        palette.push_back(s);
    }
    for (auto& s : palette) s.SetIcon();
    return palette;
}

std::vector<LevelEditBlockSelector> LevelEditBlockSelector::GearPalette()
{
    std::vector<LevelEditBlockSelector> palette;
    // Starting at Bubble skips None; the order of the enumeration becomes the order of the
    // buttons.
    for (int g = static_cast<int>(GearType::Bubble); g < Defines::GearTypeCount; ++g) {
        LevelEditBlockSelector s;
        s.BlockTypeEnum = BlockType::Gear;
        s.GearTypeEnum = static_cast<GearType>(g);
        s.SetIcon();
        palette.push_back(s);
    }
    return palette;
}

} // namespace DrennGames::LevelEditor
