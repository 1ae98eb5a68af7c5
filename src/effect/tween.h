#pragma once

#include "effect/easing.h"
#include "platform/math/vector.h"

/// Where an animation stands.
struct TweenTime {
    double seconds = 0;
    double duration = 1;

    double progress() const { return seconds / duration; }
};

/// Animates one value: a function with its curve and parameters. Without a function the value
/// stays as it is.
template <class T>
struct Tween {
    /// Writes the value, and answers whether it wants to go on past the duration.
    using Function = bool (*)(T& out, const T& start, TweenTime at, const Tween& tween);

    Function function = nullptr;
    Easing curve = ease_linear;
    T p1{};
    T p2{};
    int phase = 0;         ///< Of the sway of the two flights, in hundredths of a second.
    bool outlives = false; ///< Keeps a particle alive past its life, until the function says no.

    explicit operator bool() const { return function != nullptr; }

    bool apply(T& value, const T& start, TweenTime at) const
    {
        return !function || function(value, start, at, *this);
    }

    float eased(TweenTime at) const { return curve(at.progress()); }
};

using Tween1 = Tween<float>;
using Tween2 = Tween<D3DXVECTOR2>;
using Tween3 = Tween<D3DXVECTOR3>;
using Tween4 = Tween<D3DXVECTOR4>;

/// From the start to p1.
template <class T>
bool tween_lerp(T& out, const T& start, TweenTime at, const Tween<T>& tween)
{
    out = start + (tween.p1 - start) * tween.eased(at);
    return true;
}

/// By p1 a second: the curve is given seconds, not progress.
template <class T>
bool tween_offset(T& out, const T& start, TweenTime at, const Tween<T>& tween)
{
    out = start + tween.p1 * tween.curve(at.seconds);
    return true;
}

/// The start, faded in until the progress p1 and out from the progress p2.
bool tween_fade(float& out, const float& start, TweenTime at, const Tween1& tween);

/// With the velocity p1 and the acceleration p2; the curve is given seconds.
bool tween_ballistic(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// To p1, bowed by p2.
bool tween_bend(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// Around the start, from the (yaw, pitch, radius) of p1 to those of p2.
bool tween_orbit(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// By p1 over the ground in two bounces, the first p1.y high and the second half that.
bool tween_bounce(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// To the x and z of p1 in one hop as high as p1.y. No curve.
bool tween_hop(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// To p1 on an arc whose middle is lifted by p2; goes on while above the ground. No curve.
bool tween_arc_fall(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// A leaf: thrown up to p1, it sways down to p2 and lies there. No curve.
bool tween_flight3(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// The same, landing only at the very end.
bool tween_flight2(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween);
/// To p1, swinging at the (rate, radius, heading) of p2.
bool tween_spiral_fall(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at,
                       const Tween3& tween);

/// The size of the leaf of `tween_flight3` as it turns over: towards p1 by the sine of an angle
/// that starts at p2.x and grows by p2.y. No curve.
bool tween_pulse3(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at, const Tween2& tween);
/// The same for `tween_flight2`.
bool tween_pulse2(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at, const Tween2& tween);
/// A card that grows to p1 while it flips four times. No curve.
bool tween_grow_flicker(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at,
                        const Tween2& tween);

/// The path that leaves `from` and passes `through` half way, in parallel to its chord, to `to`.
D3DXVECTOR3 arc_point(const D3DXVECTOR3& from, const D3DXVECTOR3& through, const D3DXVECTOR3& to,
                      float progress);
/// The quadratic Bezier curve.
D3DXVECTOR3 bezier_point(const D3DXVECTOR3& from, const D3DXVECTOR3& control, const D3DXVECTOR3& to,
                         float progress);
/// A unit vector from its angle above the ground and its angle from x towards z.
D3DXVECTOR3 direction_from_angles(float elevation, float azimuth);
