/*
 * Holds the key lookups, number parsing and random draws to written-out results. Bad enum values
 * are cast from plain numbers and go through one helper that turns the exception into the name of
 * the rejected parameter, so accepted and refused input are checked with the same kind of
 * comparison. Each random test makes its own seeded generator, so its outcome repeats from run to
 * run and no test depends on another.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Core/DrennDefines.h"
#include "Core/Exceptions.h"
#include "Core/Extensions.h"
#include "Platform/Random.h"

using namespace DrennGames;
using namespace DrennGames::Defines;
namespace Ext = DrennGames::Extensions;

namespace {
// Returns a marker instead of failing when nothing is thrown, so the comparison at the call shows
// that the value was accepted. An exception of another type passes through and fails the test.
template <typename F>
std::string RejectedParam(F&& f)
{
    try {
        f();
    } catch (const ArgumentOutOfRangeException& e) {
        return e.ParamName;
    }
    return "<accepted>";
}
} // namespace

TEST(Extensions, BlockColourKeys)
{
    // A null jewel key marks a colour that has none; for it both jewel lookups must throw.
    struct Row {
        BlockColor c;
        const char* normal;
        const char* jewelBlock;
        const char* jewel;
    };
    const Row rows[] = {
        {BlockColor::Red, "9", "10_r", "j_r"},          {BlockColor::Orange, "1", "10_o", "j_o"},
        {BlockColor::Yellow, "2", "10_y", "j_y"},       {BlockColor::Green, "6", "10_g", "j_g"},
        {BlockColor::LightBlue, "5", nullptr, nullptr}, {BlockColor::Blue, "4", "10_b", "j_b"},
        {BlockColor::Purple, "7", "10_p", "j_p"},       {BlockColor::Wood, "10", nullptr, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.c));
        EXPECT_EQ(Ext::ToKeyNormalBlock(r.c), r.normal);
        if (r.jewelBlock) {
            EXPECT_EQ(Ext::ToKeyJewelBlock(r.c), r.jewelBlock);
            EXPECT_EQ(Ext::ToKeyJewel(r.c), r.jewel);
        } else {
            EXPECT_EQ(RejectedParam([&] { Ext::ToKeyJewelBlock(r.c); }), "colorKeyType");
            EXPECT_EQ(RejectedParam([&] { Ext::ToKeyJewel(r.c); }), "colorKeyType");
        }
    }
    // Numbers outside the eight colours of the table must be refused, not turned into some default
    // key.
    for (int bad : {0, 9, -1}) {
        EXPECT_EQ(RejectedParam([&] { Ext::ToKeyNormalBlock(static_cast<BlockColor>(bad)); }), "colorKeyType");
    }
}

TEST(Extensions, GearKeysAndPredicates)
{
    // The dummy boxes keep keys that differ from their names.
    EXPECT_EQ(Ext::ToKey(GearType::BoxCowboy), "box_dummy_0");
    EXPECT_EQ(Ext::ToIconKey(GearType::BoxHorse), "doll_dummy_1");
    EXPECT_EQ(Ext::ToKey(GearType::Rocket), "box_rocket");
    EXPECT_EQ(Ext::ToIconKey(GearType::BoxLemon), "lemon");
    for (auto g : {GearType::Bubble, GearType::Ice1Layer, GearType::Ice2Layer})
        EXPECT_EQ(Ext::ToIconKey(g), Ext::ToKey(g));
    // None has an empty icon key but no box key, so the same value is accepted by one lookup and
    // refused by the other.
    EXPECT_EQ(Ext::ToIconKey(GearType::None), "");
    EXPECT_EQ(RejectedParam([] { Ext::ToKey(GearType::None); }), "gearType");
    EXPECT_EQ(RejectedParam([] { Ext::ToIconKey(static_cast<GearType>(18)); }), "gearType");

    // The predicate throws outside its range, so the loop stays below GearTypeCount and adds one
    // for each doll box.
    int dolls = 0;
    for (int v = 0; v < GearTypeCount; ++v) dolls += Ext::IsDollBoxType(static_cast<GearType>(v)) ? 1 : 0;
    EXPECT_EQ(dolls, 12);
    EXPECT_FALSE(Ext::IsDollBoxType(GearType::BoxLemon));
    EXPECT_FALSE(Ext::IsDollBoxType(GearType::Rocket));
    EXPECT_EQ(RejectedParam([] { Ext::IsDollBoxType(static_cast<GearType>(18)); }), "gearType");
    EXPECT_EQ(RejectedParam([] { Ext::IsDollBoxType(static_cast<GearType>(-1)); }), "gearType");

    // These accept any number.
    EXPECT_TRUE(Ext::IsSize2x2(GearType::BoxLemon));
    // Unlike the doll check above, the size and layer checks answer false for an unknown number.
    EXPECT_FALSE(Ext::IsSize2x2(static_cast<GearType>(99)));
    EXPECT_TRUE(Ext::IsLayerType(GearType::Ice2Layer));
    EXPECT_FALSE(Ext::IsLayerType(static_cast<GearType>(-5)));
    EXPECT_EQ(Ext::ToLayerType(GearType::Ice1Layer), LayerType::Ice1Layer);
    // A gear without a layer becomes LayerType::None, which the layer's key lookup refuses. A
    // caller chaining the two has to check for None in between.
    EXPECT_EQ(Ext::ToLayerType(static_cast<GearType>(40)), LayerType::None);
    EXPECT_EQ(Ext::ToKey(LayerType::Ice2Layer), "ice2");
    EXPECT_EQ(RejectedParam([] { Ext::ToKey(LayerType::None); }), "layerType");
}

TEST(Extensions, ResourceSceneSoundAndMusicNames)
{
    EXPECT_EQ(Ext::ToKey(ResourcesKey::ClassicSuperHell3ShapeDataText), "Classic_8x8_7");
    EXPECT_EQ(Ext::ToKey(ResourcesKey::Rocket_Trail), "rocket_trail");
    EXPECT_EQ(RejectedParam([] { Ext::ToKey(ResourcesKey::None); }), "resourcesKey");
    EXPECT_EQ(Ext::ToKey(ExtendedBlockColor::Empty), "0");
    // Both colour types must lead to one key, here "9" for red, or the same block would be looked
    // up under two names.
    EXPECT_EQ(Ext::ToKey(ExtendedBlockColor::Red), Ext::ToKeyNormalBlock(BlockColor::Red));
    EXPECT_EQ(RejectedParam([] { Ext::ToKey(ExtendedBlockColor::None); }), "color");

    EXPECT_EQ(Ext::ToStringEx(SceneType::LevelEditorScene), "LevelEditScene");
    EXPECT_EQ(Ext::ToStringEx(SceneType::None), "");
    // An unknown scene gives an empty name, while an unknown sound or music number throws.
    EXPECT_EQ(Ext::ToStringEx(static_cast<SceneType>(42)), "");

    const std::map<SoundKey, std::string> sounds = {
        {SoundKey::None, ""},
        {SoundKey::LineBreak10, "line-break-10"},
        {SoundKey::Voice03, "prefect"},
        {SoundKey::Voice04, "awsome"},
        {SoundKey::Bubble, "bubble_hit"},
        {SoundKey::Result_Best_Score, "result_new_record"},
        {SoundKey::Score_Rotate, "score_rotate"},
    };
    for (const auto& [key, name] : sounds) EXPECT_EQ(Ext::ToStringEx(key), name);
    EXPECT_EQ(RejectedParam([] { Ext::ToStringEx(static_cast<SoundKey>(49)); }), "soundKeyType");
    EXPECT_EQ(Ext::ToStringEx(MusicKey::DefaultMusic), "bg-music");
    EXPECT_EQ(Ext::ToStringEx(MusicKey::None), "");
    EXPECT_EQ(RejectedParam([] { Ext::ToStringEx(static_cast<MusicKey>(2)); }), "musicKeyType");
}

TEST(Extensions, TryParseInt)
{
    // The whole text must be one number. A sign and surrounding spaces are allowed; a fraction,
    // trailing letters, a lone sign or a value too large for int gives the fallback, 5.
    const std::vector<std::pair<std::string, int>> cases = {
        {"42", 42}, {"-3", -3}, {"+7", 7},  {" 12 ", 12}, {"", 5},
        {"abc", 5}, {"1.5", 5}, {"12a", 5}, {"-", 5},     {"99999999999", 5},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Ext::TryParseInt(text, 5), expected) << text;
    EXPECT_EQ(Ext::ToInt(true), 1);
    // Anything but zero counts as true, negative numbers included.
    EXPECT_TRUE(Ext::ToBool(-2));
    EXPECT_FALSE(Ext::ToBool(0));
}

TEST(Extensions, DrawsFollowTheBoundsRules)
{
    Platform::Random rng(7);
    // Staying in range is not enough: both end values, 0 and 2, must turn up, or a range that is
    // too narrow would pass.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = rng.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3); // upper bound excluded
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds return that bound even though the upper one is otherwise excluded; reversed
    // bounds throw.
    EXPECT_EQ(rng.Range(4, 4), 4);
    EXPECT_THROW(rng.Range(5, 4), std::out_of_range);
    for (int i = 0; i < 2000; ++i) {
        const float f = rng.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        // The float range may return its upper bound, unlike the integer one.
        ASSERT_LE(f, 2.0f);
    }
}

TEST(Extensions, SameSeedReplaysSameDraws)
{
    Platform::Random a(1234);
    Platform::Random b(1234);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Range(0, 100), b.Range(0, 100));
}

TEST(RandomState, TheStateTextContinuesTheStreamAnywhere)
{
    Platform::Random original(42);
    // Moves away from the starting state, so the text is taken from the middle of a stream.
    for (int i = 0; i < 17; ++i) original.NextUInt64();
    const std::string text = original.StateText();
    // Four words of 64 bits at 16 hex digits each make 64 characters.
    ASSERT_EQ(text.size(), 64u);
    // Starts from another seed, so only the text can make the two streams agree.
    Platform::Random copy(1);
    ASSERT_TRUE(copy.SetStateText(text));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(copy.NextUInt64(), original.NextUInt64());
    // Pinned: the text of seed 0 is xoshiro256**'s four SplitMix64 words, so a
    // stored state means the same on every build.
    EXPECT_EQ(Platform::Random(0).StateText(), "e220a8397b1dcdaf6e789e6aa1b965f4"
                                               "06c45d188009454f"
                                               "f88bb8a8724c81ec");
}

TEST(RandomState, OnlyAWrittenStateIsTaken)
{
    const std::string good = Platform::Random(3).StateText();
    // Each text is wrong in one way only, so a refusal points to the check that made it.
    const std::vector<std::pair<std::string, const char*>> refused = {
        {"", "empty"},
        {good.substr(1), "63 digits"},
        {good + "0", "65 digits"},
        {std::string(64, '0'), "all zero: xoshiro would draw only zeros"},
        {"G" + good.substr(1), "not hex"},
        {"A" + good.substr(1), "upper case is not what is written"},
    };
    for (const auto& [text, why] : refused) {
        Platform::Random rng(9);
        // A refused text must leave the generator untouched, not half overwritten.
        const std::string before = rng.StateText();
        EXPECT_FALSE(rng.SetStateText(text)) << why;
        EXPECT_EQ(rng.StateText(), before) << why;
    }
}

TEST(Extensions, WeightedDrawWalksInOrderAndFallsBackToLast)
{
    Platform::Random rng(99);
    const std::vector<int> zeros = {0, 0, 0};
    // With no weight to stop at, the walk ends on the last index, 2; an empty list has no last
    // index and gives -1.
    EXPECT_EQ(Ext::RandomWeightedIndex(rng, std::span<const int>(zeros)), 2);
    EXPECT_EQ(Ext::RandomWeightedIndex(rng, std::span<const int>()), -1);
    const std::vector<int> onlyMiddle = {0, 5, 0};
    // Entries of zero weight on either side of the 5 must never be picked.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(Ext::RandomWeightedIndex(rng, std::span<const int>(onlyMiddle)), 1);
    const std::vector<float> weights = {1.f, 3.f};
    int counts[2] = {};
    for (int i = 0; i < 4000; ++i) ++counts[Ext::RandomWeightedIndex(rng, std::span<const float>(weights))];
    // Weights 1 and 3 give the second index 3/4 of the draws. The tolerance of 0.04 is about six
    // standard deviations at 4000 draws.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.04);
}

TEST(DrennDefines, ConstantsAndSettings)
{
    EXPECT_FLOAT_EQ(DrennDefines::WAIT_SECONDS_025.Seconds, 0.025f);
    // The suffix counts hundredths of a second here, so 3 is 0.03 s and 120 is 1.2 s, whereas 025
    // above is 0.025 s.
    EXPECT_FLOAT_EQ(DrennDefines::WAIT_SECONDS_3.Seconds, 0.03f);
    EXPECT_FLOAT_EQ(DrennDefines::WAIT_SECONDS_120.Seconds, 1.2f);
    EXPECT_STREQ(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, "isNotificationEnabled");
    EXPECT_EQ(DrennDefines::ENC_KEY().size(), 9u);
}
