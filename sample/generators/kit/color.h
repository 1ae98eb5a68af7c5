#pragma once

#include <cstdint>

namespace sample {

/// Components run from 0 to 1; alpha is not multiplied in.
struct color_t {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr color_t with_alpha(float alpha) const { return {r, g, b, alpha}; }
};

/// The opaque colour 0xRRGGBB.
constexpr color_t rgb(std::uint32_t hex)
{
    const auto part = [hex](int shift) { return static_cast<float>(hex >> shift & 0xff) / 255; };
    return {part(16), part(8), part(0), 1};
}

/// `from` at 0, `to` at 1.
constexpr color_t mix(const color_t& from, const color_t& to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

/// `top` laid over `bottom`.
constexpr color_t over(const color_t& top, const color_t& bottom)
{
    const float alpha = top.a + bottom.a * (1 - top.a);
    return alpha > 0 ? mix(bottom, top, top.a / alpha).with_alpha(alpha) : top;
}

/// The sample's colours, as README.md lists them.
namespace palette {

inline constexpr color_t ink = rgb(0x1d1b2e);
inline constexpr color_t night = rgb(0x26304f);
inline constexpr color_t dusk = rgb(0x4a4e7c);
inline constexpr color_t plum = rgb(0x7b4b7a);
inline constexpr color_t teal = rgb(0x2f8a8a);
inline constexpr color_t moss = rgb(0x4f7a4a);
inline constexpr color_t leaf = rgb(0x9cc46a);
inline constexpr color_t sky = rgb(0x8fc7e8);
inline constexpr color_t cream = rgb(0xfbf1d9);
inline constexpr color_t sand = rgb(0xe3c592);
inline constexpr color_t stone = rgb(0x8a8fa0);
inline constexpr color_t wood = rgb(0x7a5236);
inline constexpr color_t rust = rgb(0xb5533c);
inline constexpr color_t ember = rgb(0xf07b3f);
inline constexpr color_t amber = rgb(0xf6c453);
inline constexpr color_t rose = rgb(0xe88a9a);

} // namespace palette
} // namespace sample
