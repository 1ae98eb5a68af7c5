#pragma once

#include <cstdint>

/// A colour packed as 0xAARRGGBB.
using D3DCOLOR = std::uint32_t;

/// Packs the low eight bits of each channel.
constexpr D3DCOLOR D3DCOLOR_ARGB(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a & 0xff) << 24 | (r & 0xff) << 16 | (g & 0xff) << 8 | (b & 0xff);
}

constexpr D3DCOLOR D3DCOLOR_XRGB(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return D3DCOLOR_ARGB(0xff, r, g, b);
}

constexpr int alpha_of(D3DCOLOR color)
{
    return color >> 24;
}

constexpr int red_of(D3DCOLOR color)
{
    return color >> 16 & 0xff;
}

constexpr int green_of(D3DCOLOR color)
{
    return color >> 8 & 0xff;
}

constexpr int blue_of(D3DCOLOR color)
{
    return color & 0xff;
}

/// `color` with its alpha replaced by the low eight bits of `alpha`.
constexpr D3DCOLOR with_alpha(D3DCOLOR color, std::uint32_t alpha)
{
    return alpha << 24 | (color & 0xffffff);
}

/// A colour of reals, where 1 is full. Lights use values below 0 and above 1 too.
struct D3DXCOLOR {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr D3DXCOLOR() = default;
    constexpr D3DXCOLOR(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}

    constexpr explicit D3DXCOLOR(D3DCOLOR packed)
        : r(red_of(packed) / 255.0f), g(green_of(packed) / 255.0f), b(blue_of(packed) / 255.0f),
          a(alpha_of(packed) / 255.0f)
    {
    }

    /// Each channel held to 0..1 and rounded to the nearest of 256 steps; NaN gives 0.
    constexpr D3DCOLOR packed() const { return D3DCOLOR_ARGB(step(a), step(r), step(g), step(b)); }

    constexpr D3DXCOLOR operator+(const D3DXCOLOR& c) const
    {
        return {r + c.r, g + c.g, b + c.b, a + c.a};
    }
    constexpr D3DXCOLOR operator-(const D3DXCOLOR& c) const
    {
        return {r - c.r, g - c.g, b - c.b, a - c.a};
    }
    constexpr D3DXCOLOR operator*(const D3DXCOLOR& c) const
    {
        return {r * c.r, g * c.g, b * c.b, a * c.a};
    }
    constexpr D3DXCOLOR operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr D3DXCOLOR& operator+=(const D3DXCOLOR& c) { return *this = *this + c; }
    constexpr D3DXCOLOR& operator*=(float k) { return *this = *this * k; }

    bool operator==(const D3DXCOLOR&) const = default;

private:
    static constexpr std::uint32_t step(float channel)
    {
        if (!(channel > 0))
            return 0;
        return channel >= 1 ? 255 : static_cast<std::uint32_t>(channel * 255 + 0.5f);
    }
};

constexpr D3DXCOLOR D3DXColorLerp(const D3DXCOLOR& from, const D3DXCOLOR& to, float t)
{
    return from + (to - from) * t;
}
