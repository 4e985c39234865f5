#pragma once
// The shared vocabulary of the game. Save data and level files store every
// enumeration as its integer value, so the numbers are part of those formats:
// never renumber, only append.
#include <cstdint>

namespace DrennGames::Defines {

// What occupies a board cell or a cell of a shape.
enum class BlockType : int32_t { Empty = 0, Normal = 1, Jewel = 2, Gear = 3 };

// Colour of a normal or jewel block. Jewels exist only for Red..Purple minus LightBlue.
enum class BlockColor : int32_t {
    None = 0,
    Red = 1,
    Orange = 2,
    Yellow = 3,
    Green = 4,
    LightBlue = 5,
    Blue = 6,
    Purple = 7,
    Wood = 8
};

// Multi-hit board objects and cell decorations (1..3 decorate cells; 4 and up are pieces).
enum class GearType : int32_t {
    None = 0,
    Bubble = 1,
    Ice1Layer = 2,
    Ice2Layer = 3,
    BoxBunny = 4,
    BoxPengsu = 5,
    BoxAlien1 = 6,
    BoxAlien2 = 7,
    BoxCowboy = 8,
    BoxHorse = 9,
    BoxLemon = 10,
    Rocket = 11,
    BoxKoala = 12,
    BoxKangaroo = 13,
    BoxElephant0 = 14,
    BoxElephant1 = 15,
    BoxChineseDoll0 = 16,
    BoxChineseDoll1 = 17
};

// Ice on a cell; Ice2Layer takes two hits.
enum class LayerType : int32_t { None = 0, Ice1Layer = 1, Ice2Layer = 2 };

// Palette of the small level pictures of the season preview.
enum class ExtendedBlockColor : int32_t {
    None = 0,
    Red = 1,
    Orange = 2,
    Yellow = 3,
    Green = 4,
    LightBlue = 5,
    Blue = 6,
    Purple = 7,
    Skin = 8,
    Brown = 9,
    White = 10,
    Gray = 11,
    Black = 12,
    Empty = 13
};

// Mission of a journey level.
enum class AchievementType : int32_t { ScoreReached = 0, Collect = 1 };

// Difficulty tier of shape spawning.
enum class ShapeSpawnDifficulty : int32_t {
    None = 0,
    Starter = 1,
    Normal = 2,
    Hard = 3,
    SuperHard = 4,
    Hell = 5,
    SuperHell1 = 6,
    SuperHell2 = 7,
    SuperHell3 = 8
};

// Classes of cell a rocket can aim at.
enum class TargetPriorityType : int32_t {
    Normal = 0,
    Jewel = 1,
    Bubble = 2,
    Ice = 3,
    Rocket = 4,
    BoxDoll = 5,
    BoxLemon = 6
};

// Selects the dynamic spawner's tables; only Classic and Level are used. No value 0.
enum class GameMode : int32_t { Classic = 1, Timed = 2, Blast = 3, Advanced = 4, Challenge = 5, Level = 6 };

enum class SceneType : int32_t {
    None = 0,
    InitializeScene = 1,
    MainScene = 2,
    ClassicModeScene = 3,
    LevelModeScene = 4,
    LevelEditorScene = 5
};

// Follow-up offer shown with a result panel.
enum class EventType : int32_t { None = 0, UnLockJourneyMode = 1, NotificationEnable = 2, AppRating = 3 };

enum class MusicKey : int32_t { None = 0, DefaultMusic = 1 };

enum class ResourcesKey : int32_t {
    None = 0,
    GlobalShapeList = 1,
    ClassicStarterShapeDataText = 2,
    ClassicNormalShapeDataText = 3,
    ClassicHardShapeDataText = 4,
    ClassicSuperHardShapeDataText = 5,
    ClassicHellShapeDataText = 6,
    ClassicSuperHell1ShapeDataText = 7,
    ClassicSuperHell2ShapeDataText = 8,
    ClassicSuperHell3ShapeDataText = 9,
    BubbleBlock = 10,
    Rocket = 11,
    Rocket_Target = 12,
    Rocket_Collision = 13,
    Rocket_Trail = 14
};

enum class SoundKey : int32_t {
    None = 0,
    LineBreak1 = 1,
    LineBreak2 = 2,
    LineBreak3 = 3,
    LineBreak4 = 4,
    LineBreak5 = 5,
    LineBreak6 = 6,
    LineBreak7 = 7,
    LineBreak8 = 8,
    LineBreak9 = 9,
    LineBreak10 = 10,
    ShapeBlockSelected = 11,
    ShapeBlockPlaceFailed = 12,
    ShapeBlockPlaced0 = 13,
    ShapeBlockPlaced1 = 14,
    Voice01 = 15,
    Voice02 = 16,
    Voice03 = 17,
    Voice04 = 18,
    Voice05 = 19,
    Voice06 = 20,
    Button_0 = 21,
    Button_1 = 22,
    Stage_Clear = 23,
    Stage_Failed = 24,
    Bubble = 25,
    NewRecord = 26,
    NewRecord_Result = 27,
    Level_Start = 28,
    Break_Ice = 29,
    Result_Collected_Gears = 30,
    Result_Buttons_Appear = 31,
    Revive_Count = 32,
    Result_Best_Score = 33,
    Result_Fireworks = 34,
    OnRevive = 35,
    Collect_Start = 36,
    Collect_0 = 37,
    Collect_1 = 38,
    Collect_2 = 39,
    Jigsaw = 40,
    Jigsaw_Complete = 41,
    Combo5 = 42,
    Combo10 = 43,
    Combo15 = 44,
    Combo20 = 45,
    Rocket_Launched = 46,
    Rocket_Explosion = 47,
    Score_Rotate = 48
};

// Highest value of each enumeration, for tables and validation.
inline constexpr int32_t SoundKeyCount = 49;
inline constexpr int32_t GearTypeCount = 18;

} // namespace DrennGames::Defines
