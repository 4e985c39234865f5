#pragma once
// A pair of integers: a board position in records (x = row, y = column) and
// any other integer point. Written to JSON as {"x":..,"y":..}.
namespace Platform {

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2Int&) const = default;
};

} // namespace Platform
