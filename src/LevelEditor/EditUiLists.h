#pragma once
// The tables and small parsers the editor's panel files share: the order of
// the gear, jewel and rocket-target lists (a list's index is its value in the
// panels), the Korean texts of the load questions, and field parsing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Core/Extensions.h"
#include "LevelEditor/LevelEditorDefines.h"

namespace DrennGames::LevelEditor::EditUi {

// The enumerations every panel file speaks in; `using namespace EditUi`
// brings them in with the tables.
using Defines::AchievementType;
using Defines::BlockColor;
using Defines::BlockType;
using Defines::GearType;
using Defines::LayerType;
using Defines::TargetPriorityType;

inline constexpr const char* kInvalidSeasonLevel = "유효하지 않은 시즌/레벨이 입력되었습니다.";
inline constexpr const char* kUnsavedQuestion =
    "저장되지 않은 데이터가 존재합니다. 저장하지않고 레벨을 불러오시겠습니까?";
inline constexpr const char* kOn = "활성화";
inline constexpr const char* kOff = "비활성화";

inline constexpr std::array<GearType, 16> kGearList{
    GearType::Bubble,       GearType::Ice1Layer,    GearType::BoxBunny,        GearType::BoxPengsu,
    GearType::BoxAlien1,    GearType::BoxAlien2,    GearType::BoxLemon,        GearType::Rocket,
    GearType::BoxCowboy,    GearType::BoxHorse,     GearType::BoxKoala,        GearType::BoxKangaroo,
    GearType::BoxElephant0, GearType::BoxElephant1, GearType::BoxChineseDoll0, GearType::BoxChineseDoll1};
inline constexpr std::array<BlockColor, 6> kJewelList{BlockColor::Red,   BlockColor::Orange, BlockColor::Yellow,
                                                      BlockColor::Green, BlockColor::Blue,   BlockColor::Purple};
inline constexpr std::array<TargetPriorityType, 7> kPriorityList{
    TargetPriorityType::Bubble, TargetPriorityType::Ice,   TargetPriorityType::BoxLemon, TargetPriorityType::BoxDoll,
    TargetPriorityType::Rocket, TargetPriorityType::Jewel, TargetPriorityType::Normal};

inline bool Positive(const std::string& text, int& out)
{
    const auto v = TryParseInt(text);
    if (!v || *v <= 0) return false;
    out = *v;
    return true;
}

template <class T>
std::vector<T>& Ensure(std::optional<std::vector<T>>& list)
{
    if (!list) list.emplace();
    return *list;
}

} // namespace DrennGames::LevelEditor::EditUi
