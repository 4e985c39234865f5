#pragma once
// The board's size and its limits, for everything that builds, checks, plays
// or edits a board: a classic round is always 8 x 8; a journey level's board
// has 8 to 12 rows and as many columns.
namespace DrennGames::BoardSize {

inline constexpr int Classic = 8;
inline constexpr int Min = 8;
inline constexpr int Max = 12;

// A row or column count a level's board may have.
constexpr bool InRange(int count) { return count >= Min && count <= Max; }

} // namespace DrennGames::BoardSize
