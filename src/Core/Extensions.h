#pragma once
// Key functions that turn enumeration values into the names under which
// sprites, clips, pooled objects and text assets are registered, a few gear
// predicates, the effects generator and the draw helpers.
// Key functions reject values without a key by throwing
// ArgumentOutOfRangeException naming the parameter.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Core/Enums.h"
#include "Platform/Color.h"
#include "Platform/Random.h"

namespace Platform {
class Image;
}

namespace DrennGames::Extensions {

using namespace DrennGames::Defines;

std::string ToKeyNormalBlock(BlockColor colorKeyType);
std::string ToKeyJewelBlock(BlockColor colorKeyType);
std::string ToKeyJewel(BlockColor colorKeyType);

std::string ToKey(GearType gearType);
std::string ToIconKey(GearType gearType);
std::string ToKey(LayerType layerType);
std::string ToKey(ResourcesKey resourcesKey);
std::string ToKey(ExtendedBlockColor color);

bool IsLayerType(GearType gearType);
LayerType ToLayerType(GearType gearType);
bool IsDollBoxType(GearType gearType);
bool IsSize2x2(GearType gearType);

std::string ToStringEx(SceneType sceneType);
std::string ToStringEx(SoundKey soundKeyType);
std::string ToStringEx(MusicKey musicKeyType);

constexpr int ToInt(bool value) { return value ? 1 : 0; }
constexpr bool ToBool(int value) { return value != 0; }

// The whole text must be one (optionally signed) decimal integer in range;
// otherwise the default is returned.
int TryParseInt(std::string_view text, int defaultValue);

// Draws come from one of two kinds of generator, never from a shared one:
// the round's rules generator (owned by the rules controller, seeded when the
// round starts and saved with it), and the effects generator below for what
// only shows or sounds (sound variations, particle and flight curves,
// animation jitter, the reminder's text). The rules never touch the effects
// generator, so nothing on screen can change the pieces a round deals.
Platform::Random& EffectsRandom();

// Weighted draw: v = uniform[0,1] * sum; walk in list order taking the first
// entry whose weight exceeds the rest of v, else the last entry. -1 when empty.
int RandomWeightedIndex(Platform::Random& random, std::span<const float> weights);
int RandomWeightedIndex(Platform::Random& random, std::span<const int> weights);

// Uniform Fisher-Yates shuffle in place: for i from n - 1 down to 1, j is
// drawn from 0 to i (both included) and swapped with i.
template <typename T>
void Shuffle(Platform::Random& random, std::span<T> values)
{
    for (size_t i = values.size(); i-- > 1;) {
        const size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1));
        std::swap(values[i], values[j]);
    }
}

// Tints the image with the colour's red, green and blue, keeping its alpha
// (a fade in progress is not undone by a colour change).
void SetColorWithOutAlpha(Platform::Image& image, Platform::Color color);

} // namespace DrennGames::Extensions
