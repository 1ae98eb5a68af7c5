#pragma once

#include "platform/math/color.h"

#include <algorithm>

namespace efEffect {

// `with_alpha` and `alpha_of` are the platform's.

constexpr D3DCOLOR rgb_of(D3DCOLOR color)
{
    return with_alpha(color, 0);
}

constexpr D3DCOLOR opaque(D3DCOLOR color)
{
    return with_alpha(color, 0xFF);
}

constexpr D3DCOLOR half_alpha(D3DCOLOR color)
{
    return with_alpha(color, alpha_of(color) / 2);
}

/// The alpha times a factor, truncated and held to a byte.
constexpr D3DCOLOR scale_alpha(D3DCOLOR color, float factor)
{
    const float alpha = alpha_of(color) * factor;
    return with_alpha(color, alpha > 0 ? static_cast<int>(std::min(alpha, 255.0f)) : 0);
}

/// The alpha times a factor, to the nearest whole number and held to a byte.
constexpr D3DCOLOR round_alpha(D3DCOLOR color, float factor)
{
    const float alpha = alpha_of(color) * factor + 0.5f;
    return with_alpha(color, alpha > 0 ? static_cast<int>(std::min(alpha, 255.0f)) : 0);
}

/// The alpha times `byte` / 255, in whole numbers.
constexpr D3DCOLOR modulate_alpha(D3DCOLOR color, int byte)
{
    return with_alpha(color, alpha_of(color) * byte / 255);
}

/// A channel of 0 to 1 as a byte, rounded and held to 0..255.
constexpr int channel_byte(float channel)
{
    if (channel >= 1)
        return 255;
    if (channel <= 0)
        return 0;
    return static_cast<int>(channel * 255 + 0.5f);
}

/// `color` with its alpha times `factor`, rebuilt from a real.
constexpr D3DCOLOR faded(D3DCOLOR color, float factor)
{
    return with_alpha(color, channel_byte(alpha_of(color) / 255.0f * factor));
}

/// `color` with an alpha of `lowest` plus the next random word modulo `span`.
D3DCOLOR random_alpha(D3DCOLOR color, int lowest, int span);

/// Stands in the colours of the rainbow, one after another, for black.
class SparklePalette {
public:
    /// `color`, unless its red, green and blue are 0. The alpha is kept.
    D3DCOLOR operator()(D3DCOLOR color);

private:
    int cursor_ = 0;
};

} // namespace efEffect
