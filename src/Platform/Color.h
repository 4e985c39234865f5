#pragma once
// An RGBA colour with float channels from 0 to 1, as the renderer and the
// designer data use them. Tweens interpolate it channel by channel.
namespace Platform {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }

    // From 8-bit channels (0xRRGGBB plus alpha), handy for palette tables.
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1.0f)
    {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Unclamped linear interpolation (eases such as OutBack overshoot).
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t)
    {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    constexpr bool operator==(const Color&) const = default;
};

} // namespace Platform
