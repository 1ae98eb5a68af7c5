#pragma once

#include "effect/tween.h"

#include <algorithm>

// Curves and tweens with parameters, and those made of them that several families use.

namespace efEffect {

/// 0 until `from`, then `curve`, and 1 from `to` on.
template <double from, double to, Easing curve = ease_linear>
float ease_between(double x)
{
    return curve(std::clamp((x - from) / (to - from), 0.0, 1.0));
}

/// All of `curve` until `end`, then 1.
template <double end, Easing curve = ease_linear>
inline constexpr Easing ease_until = ease_between<0.0, end, curve>;

/// Up to 1 by `risen`, and down to 0 again from `falls`.
template <double risen, double falls, Easing curve = ease_linear>
float ease_envelope(double x)
{
    return curve(x < risen ? x / risen : x > falls ? (1 - x) / (1 - falls) : 1);
}

/// From 1 down to 0.
template <Easing curve>
float ease_inverse(double x)
{
    return 1 - curve(x);
}

inline constexpr Easing ease_sqrt_first_015 = ease_until<0.15, ease_sqrt>;
/// Shoots up in the first 15 % and stands: how crystals of ice grow.
inline constexpr Easing ease_quick_rise = ease_sqrt_first_015;
inline constexpr Easing ease_grow_fifth = ease_until<0.2, ease_sqrt>;
/// Closes onto its target in the first fifth: how the bombs' charge rings gather.
inline constexpr Easing ease_sqrt_first_fifth = ease_grow_fifth;
inline constexpr Easing ease_grow_quarter = ease_until<0.25, ease_sqrt>;
inline constexpr Easing ease_grow_two_fifths = ease_until<0.4, ease_sqrt>;
inline constexpr Easing ease_rise_hold = ease_until<0.3, ease_root4>;
inline constexpr Easing ease_drop_square = ease_until<0.5, ease_square>;
inline constexpr Easing ease_late_rise_20_50 = ease_between<0.2, 0.5>;
inline constexpr Easing ease_late_rise_30 = ease_between<0.3, 1.0>;
inline constexpr Easing ease_late_rise_65 = ease_between<0.65, 1.0>;
inline constexpr Easing ease_hold_then_drop = ease_inverse<ease_between<0.2, 0.6>>;
inline constexpr Easing ease_flash_hold_fade = ease_envelope<0.05, 0.7>;
inline constexpr Easing ease_rail_envelope = ease_envelope<0.05, 0.9>;
inline constexpr Easing ease_volt_envelope = ease_envelope<0.5, 0.85>;

/// 1 or 0 by a fresh random bit, whatever it is given.
float ease_random_onoff(double);

/// Along an arc: the start value is a pair of angles, p1 a pair of radii, and the value becomes
/// (r sin g, -r cos g). An angle of 0 points straight down.
bool tween_polar2(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at, const Tween2& tween);

/// To p2 along the Bezier curve whose control point is p1.
bool tween_bezier3(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// Reach p1 after the share p2 (or p2.x) of the duration, and stay there.
bool tween_lerp1_early(float& out, const float& start, TweenTime at, const Tween1& tween);
/// Straight to p1, swinging along p2 as it goes: three half swings, growing from a fifth to all of
/// p2.
bool tween_wobble3(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// One and a half turns about the start at the radius p1.y from the angle p1.x, rising by p1.z;
/// turn and rise follow the square of the curve, slow at first.
bool tween_spiral_rise(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at,
                       const Tween3& tween);
bool tween_lerp2_early(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at,
                       const Tween2& tween);
/// Across to p1.x and p1.z along the curve, while the height rises to p1.y and falls back as a
/// half sine of the progress.
bool tween_arch3(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// Along the curve to p1 until the share p2 of the duration, and there from then on.
bool tween_lerp1_until(float& out, const float& start, TweenTime at, const Tween1& tween);
/// To p1 during the share p2.x of the duration, then on to (p2.y, p2.y) for the rest.
bool tween_lerp2_two_stage(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at,
                           const Tween2& tween);

} // namespace efEffect
