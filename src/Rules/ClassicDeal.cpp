/*
 * Turns a score into its difficulty tier by testing rising upper bounds, so the first that holds
 * decides: 1501 fails the first two and gives Hard, and a negative score gives Starter.
 */
#include "Rules/ClassicDeal.h"

namespace DrennGames {

using Defines::ShapeSpawnDifficulty;

ShapeSpawnDifficulty ClassicDeal::TierOfScore(int currentScore)
{
    if (currentScore <= 600) return ShapeSpawnDifficulty::Starter;
    if (currentScore <= 1500) return ShapeSpawnDifficulty::Normal;
    if (currentScore <= 3000) return ShapeSpawnDifficulty::Hard;
    if (currentScore <= 6000) return ShapeSpawnDifficulty::SuperHard;
    if (currentScore <= 9000) return ShapeSpawnDifficulty::Hell;
    if (currentScore <= 12000) return ShapeSpawnDifficulty::SuperHell1;
    if (currentScore <= 15000) return ShapeSpawnDifficulty::SuperHell2;
    return ShapeSpawnDifficulty::SuperHell3;
}

} // namespace DrennGames
