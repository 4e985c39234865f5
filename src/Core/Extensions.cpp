/*
 * Turns enumeration values into the strings that name art, text assets, scenes, sounds and music,
 * and adds an integer parser, a weighted draw and a tint helper. The key lookups are switches
 * whose unlisted values end in Reject, which throws with the parameter's name and the offending
 * number. Scene names are more lenient and fall back to an empty string, while sound names come
 * from a table indexed by the enumeration's value. Apart from the effects generator, which is made
 * on first use and shared by its callers, the functions keep no changing state.
 */
#include "Core/Extensions.h"

#include <charconv>

#include "Core/Exceptions.h"
#include "Platform/Image.h"

namespace DrennGames::Extensions {

namespace {
// Being marked noreturn, it lets the switches below end in a call to it without a return statement
// after it. Reject("gearType", 99) throws with ParamName "gearType" and a message that ends in
// "Actual value was 99."
[[noreturn]] void Reject(const char* param, int value)
{
    throw ArgumentOutOfRangeException(param, std::to_string(value));
}
int V(auto e) { return static_cast<int>(e); }
} // namespace

// The numbers do not follow the order of the colours, so a key has to be looked up and cannot be
// computed. BlockColor::None has no key and throws; a caller with an optional colour must put
// another in its place first, as the editor's ShapePicture does with blue. The colours shared with
// ExtendedBlockColor have the same keys in that overload, so change both together.
std::string ToKeyNormalBlock(BlockColor colorKeyType)
{
    switch (colorKeyType) {
    case BlockColor::Red: return "9";
    case BlockColor::Orange: return "1";
    case BlockColor::Yellow: return "2";
    case BlockColor::Green: return "6";
    case BlockColor::LightBlue: return "5";
    case BlockColor::Blue: return "4";
    case BlockColor::Purple: return "7";
    case BlockColor::Wood: return "10";
    default: Reject("colorKeyType", V(colorKeyType));
    }
}

namespace {
// Jewels exist for six colours only; returns the one-letter suffix.
const char* JewelSuffix(BlockColor colorKeyType)
{
    // LightBlue and Wood are rejected here although ToKeyNormalBlock accepts them, so a colour
    // that is valid for a block is not thereby valid for a jewel.
    switch (colorKeyType) {
    case BlockColor::Red: return "r";
    case BlockColor::Orange: return "o";
    case BlockColor::Yellow: return "y";
    case BlockColor::Green: return "g";
    case BlockColor::Blue: return "b";
    case BlockColor::Purple: return "p";
    default: Reject("colorKeyType", V(colorKeyType));
    }
}
} // namespace

// Both jewel functions share the suffix and differ in the prefix: Red gives "10_r" here and "j_r"
// from ToKeyJewel.
std::string ToKeyJewelBlock(BlockColor colorKeyType) { return std::string("10_") + JewelSuffix(colorKeyType); }
std::string ToKeyJewel(BlockColor colorKeyType) { return std::string("j_") + JewelSuffix(colorKeyType); }

// Some keys differ from the enumerator's name: the cowboy and the horse are box_dummy_0 and
// box_dummy_1, and the rocket carries the box_ prefix too. GearType::None has no case, so it
// throws here while ToIconKey accepts it.
std::string ToKey(GearType gearType)
{
    switch (gearType) {
    case GearType::Bubble: return "bubble";
    case GearType::Ice1Layer: return "ice1";
    case GearType::Ice2Layer: return "ice2";
    case GearType::BoxBunny: return "box_bunny";
    case GearType::BoxPengsu: return "box_pengsu";
    case GearType::BoxAlien1: return "box_alien1";
    case GearType::BoxAlien2: return "box_alien2";
    case GearType::BoxCowboy: return "box_dummy_0";
    case GearType::BoxHorse: return "box_dummy_1";
    case GearType::BoxLemon: return "box_lemon";
    case GearType::Rocket: return "box_rocket";
    case GearType::BoxKoala: return "box_koala";
    case GearType::BoxKangaroo: return "box_kangaroo";
    case GearType::BoxElephant0: return "box_elephant_0";
    case GearType::BoxElephant1: return "box_elephant_1";
    case GearType::BoxChineseDoll0: return "box_chinese_0";
    case GearType::BoxChineseDoll1: return "box_chinese_1";
    default: Reject("gearType", V(gearType));
    }
}

// Bubble and ice use the same picture on the board and as an icon, so they are passed on to ToKey.
// The others have an icon of their own, for example "doll_bunny" against "box_bunny". None gives
// an empty key, which EditorPanels::Sprite takes as "no picture".
std::string ToIconKey(GearType gearType)
{
    switch (gearType) {
    case GearType::None: return "";
    case GearType::Bubble:
    case GearType::Ice1Layer:
    case GearType::Ice2Layer: return ToKey(gearType);
    case GearType::BoxBunny: return "doll_bunny";
    case GearType::BoxPengsu: return "doll_pengsu";
    case GearType::BoxAlien1: return "doll_alien1";
    case GearType::BoxAlien2: return "doll_alien2";
    case GearType::BoxCowboy: return "doll_dummy_0";
    case GearType::BoxHorse: return "doll_dummy_1";
    case GearType::BoxLemon: return "lemon";
    case GearType::Rocket: return "rocket";
    case GearType::BoxKoala: return "doll_koala";
    case GearType::BoxKangaroo: return "doll_kangaroo";
    case GearType::BoxElephant0: return "doll_elephant_0";
    case GearType::BoxElephant1: return "doll_elephant_1";
    case GearType::BoxChineseDoll0: return "doll_chinese_0";
    case GearType::BoxChineseDoll1: return "doll_chinese_1";
    default: Reject("gearType", V(gearType));
    }
}

// LayerType::None throws. ToLayerType returns None for a gear that is not ice, so test with
// IsLayerType before chaining the two.
std::string ToKey(LayerType layerType)
{
    switch (layerType) {
    case LayerType::Ice1Layer: return "ice1";
    case LayerType::Ice2Layer: return "ice2";
    default: Reject("layerType", V(layerType));
    }
}

std::string ToKey(ResourcesKey resourcesKey)
{
    switch (resourcesKey) {
    case ResourcesKey::GlobalShapeList: return "GlobalShapeList";
    case ResourcesKey::ClassicStarterShapeDataText: return "Classic_8x8_0";
    case ResourcesKey::ClassicNormalShapeDataText: return "Classic_8x8_1";
    case ResourcesKey::ClassicHardShapeDataText: return "Classic_8x8_2";
    case ResourcesKey::ClassicSuperHardShapeDataText: return "Classic_8x8_3";
    case ResourcesKey::ClassicHellShapeDataText: return "Classic_8x8_4";
    case ResourcesKey::ClassicSuperHell1ShapeDataText: return "Classic_8x8_5";
    case ResourcesKey::ClassicSuperHell2ShapeDataText: return "Classic_8x8_6";
    case ResourcesKey::ClassicSuperHell3ShapeDataText: return "Classic_8x8_7";
    case ResourcesKey::BubbleBlock: return "bubble_block";
    case ResourcesKey::Rocket: return "rocket_eff";
    case ResourcesKey::Rocket_Target: return "rocket_target_ps";
    case ResourcesKey::Rocket_Collision: return "rocket_collision";
    case ResourcesKey::Rocket_Trail: return "rocket_trail";
    default: Reject("resourcesKey", V(resourcesKey));
    }
}

// Covers colours that BlockColor lacks, such as Skin and Gray, and gives Empty a key of its own,
// "0", instead of rejecting it.
std::string ToKey(ExtendedBlockColor color)
{
    switch (color) {
    case ExtendedBlockColor::Red: return "9";
    case ExtendedBlockColor::Orange: return "1";
    case ExtendedBlockColor::Yellow: return "2";
    case ExtendedBlockColor::Green: return "6";
    case ExtendedBlockColor::LightBlue: return "5";
    case ExtendedBlockColor::Blue: return "4";
    case ExtendedBlockColor::Purple: return "7";
    case ExtendedBlockColor::Skin: return "13";
    case ExtendedBlockColor::Brown: return "14";
    case ExtendedBlockColor::White: return "11";
    case ExtendedBlockColor::Gray: return "15";
    case ExtendedBlockColor::Black: return "12";
    case ExtendedBlockColor::Empty: return "0";
    default: Reject("color", V(color));
    }
}

bool IsLayerType(GearType gearType) { return gearType == GearType::Ice1Layer || gearType == GearType::Ice2Layer; }

// Never throws: a gear other than the two ice gears yields LayerType::None.
LayerType ToLayerType(GearType gearType)
{
    if (gearType == GearType::Ice1Layer) return LayerType::Ice1Layer;
    if (gearType == GearType::Ice2Layer) return LayerType::Ice2Layer;
    return LayerType::None;
}

bool IsDollBoxType(GearType gearType)
{
    // The test works on the enumeration's numbers, so inserting or reordering gears changes its
    // result without a compile error. Of the valid values, 0 to 3, 10 and 11 are not doll boxes: 9
    // gives true, 10 false and 12 true. A number outside the enumeration throws instead of giving
    // false.
    const int v = V(gearType);
    if (v < 0 || v >= GearTypeCount) Reject("gearType", v);
    return (v >= 4 && v <= 9) || (v >= 12 && v <= 17);
}

bool IsSize2x2(GearType gearType) { return gearType == GearType::BoxLemon; }

std::string ToStringEx(SceneType sceneType)
{
    // An unknown scene gives an empty string where the key functions would throw, so the caller
    // has to check for it.
    switch (sceneType) {
    case SceneType::InitializeScene: return "InitializeScene";
    case SceneType::MainScene: return "MainScene";
    case SceneType::ClassicModeScene: return "ClassicModeScene";
    case SceneType::LevelModeScene: return "LevelModeScene";
    case SceneType::LevelEditorScene: return "LevelEditScene";
    default: return "";
    }
}

std::string ToStringEx(SoundKey soundKeyType)
{
    // Clip names as the sound store registers them ("prefect" and "awsome" are spelled so).
    static const char* const names[SoundKeyCount] = {
        "",
        "line-break-1",
        "line-break-2",
        "line-break-3",
        "line-break-4",
        "line-break-5",
        "line-break-6",
        "line-break-7",
        "line-break-8",
        "line-break-9",
        "line-break-10",
        "blockchoose",
        "blockwrong",
        "blockplace0",
        "blockplace1",
        "good",
        "great",
        "prefect",
        "awsome",
        "excellent",
        "fantastic",
        "button_click_0",
        "button_click_1",
        "stage_clear",
        "stage_failed",
        "bubble_hit",
        "new_record",
        "new_record_result",
        "level_start",
        "break_ice",
        "result_collect_gears",
        "result_button_appear",
        "revive_count",
        "result_new_record",
        "result_new_record_fireworks",
        "revive",
        "collect_start",
        "collect_0",
        "collect_1",
        "collect_2",
        "jigsaw",
        "jigsaw_complete",
        "combo5_fx",
        "combo10_fx",
        "combo15_fx",
        "combo20_fx",
        "rocket_launched",
        "rocket_explosion",
        "score_rotate",
    };
    // The value is the index into the table, so the names must stay in the order of the
    // enumeration: 0 is the empty name, 1 "line-break-1" and 11 "blockchoose". Raising
    // SoundKeyCount without adding a name leaves a null entry, from which no string may be built.
    // The range test has to come before the lookup.
    const int v = V(soundKeyType);
    if (v < 0 || v >= SoundKeyCount) Reject("soundKeyType", v);
    return names[v];
}

std::string ToStringEx(MusicKey musicKeyType)
{
    switch (musicKeyType) {
    case MusicKey::None: return "";
    case MusicKey::DefaultMusic: return "bg-music";
    default: Reject("musicKeyType", V(musicKeyType));
    }
}

int TryParseInt(std::string_view text, int defaultValue)
{
    // Surrounding white space is allowed, as in the platform's own integer parser.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    // Text that was empty or held only white space ends here, which also makes reading the first
    // character below valid.
    if (text.empty()) return defaultValue;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') ++first; // from_chars takes '-' but not '+'
    if (first == last) return defaultValue;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // A number that overflows int sets ec, and trailing characters leave ptr short of the end;
    // both give the default. So "12" parses to 12, while "12a" does not become 12.
    if (ec != std::errc() || ptr != last) return defaultValue;
    return value;
}

Platform::Random& EffectsRandom()
{
    // Built at the first call and kept until the program ends. Callers get a reference, so their
    // draws advance one common sequence.
    static Platform::Random generator;
    return generator;
}

namespace {
// One body serves the float and int overloads; summing in double keeps large int weights from
// overflowing.
template <typename T>
int WeightedIndex(Platform::Random& random, std::span<const T> weights)
{
    if (weights.empty()) return -1;
    double total = 0.0;
    for (T w : weights) total += static_cast<double>(w);
    // With weights 1, 3, 6 and a draw of 0.35, v starts at 3.5. It is not below 1, so it drops to
    // 2.5, which is below 3, and index 1 is returned. A zero weight is passed over in this walk
    // because v is never below 0.
    double v = static_cast<double>(random.Value()) * total;
    for (size_t i = 0; i < weights.size(); ++i) {
        const double w = static_cast<double>(weights[i]);
        if (v < w) return static_cast<int>(i);
        v -= w;
    }
    // Reached when the draw is exactly 1, when rounding leaves a remainder, or when the weights
    // are all zero. The last entry is then returned even if its own weight is zero.
    return static_cast<int>(weights.size()) - 1;
}
} // namespace

int RandomWeightedIndex(Platform::Random& random, std::span<const float> weights)
{
    return WeightedIndex(random, weights);
}
int RandomWeightedIndex(Platform::Random& random, std::span<const int> weights)
{
    return WeightedIndex(random, weights);
}

void SetColorWithOutAlpha(Platform::Image& image, Platform::Color color)
{
    image.SetColor(color.WithAlpha(image.Alpha()));
}

} // namespace DrennGames::Extensions
