/*
 * Small value types for positions, sizes and scales. Arithmetic operators return a new vector and
 * leave their operands alone, apart from the compound assignments, which change the left side and
 * return it. Arithmetic and lerps are constexpr, while the lengths go through std::sqrt and are
 * not. Neither type clamps or checks a value.
 */
#pragma once
// Plain 2D and 3D vectors. Positions on the canvas and in the world are 2D;
// the third component only carries the z the game writes with positions.
#include <cmath>

namespace Platform {

struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Nothing guards against s = 0: a component then becomes infinite, or NaN if it is 0 itself.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison without a tolerance, so the result of float arithmetic may miss the value
    // it was meant to reach.
    constexpr bool operator==(const Vector2&) const = default;

    // Component-wise product (scale of a size, anchors times a size).
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped, so an ease that overshoots goes past b: from 2 to 10 with t = 1.25 gives 2
    // + 8 * 1.25 = 12.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // z becomes 0. As the conversion is implicit, Vector3 + Vector2 compiles and keeps the left z;
    // nothing converts back, which is what XY() is for.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {} // NOLINT: implicit like the engine's

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }

    constexpr Vector2 XY() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    // z is blended too, so a 2D target turned into a Vector3 pulls z towards 0.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
};

} // namespace Platform
