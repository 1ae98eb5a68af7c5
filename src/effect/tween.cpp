#include "effect/tween.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.1415927f;

D3DXVECTOR3 lerp(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float k)
{
    return a + (b - a) * k;
}

D3DXVECTOR2 lerp(const D3DXVECTOR2& a, const D3DXVECTOR2& b, float k)
{
    return a + (b - a) * k;
}

/// The leaf of the flights sways sideways with the time `sway`.
void sway(D3DXVECTOR3& out, int phase, double sway)
{
    out.x += static_cast<float>(0.3 * std::sin((phase / 100.0 + sway) * 4));
}

/// The pulses turn the angle from p2.x by p2.y over the stretch from `hold` to `end`.
bool pulse(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at, const Tween2& tween,
           float hold, float end, bool snapsBack)
{
    const auto e = static_cast<float>(at.progress());
    float angle = tween.p2.x;
    if (e >= hold) {
        if (snapsBack && e >= end) {
            out = start;
            return true;
        }
        angle = (e - hold) / (end - hold) * tween.p2.y + tween.p2.x;
    }
    out = lerp(start, tween.p1, std::abs(std::sin(angle)));
    return true;
}

} // namespace

bool tween_fade(float& out, const float& start, TweenTime at, const Tween1& tween)
{
    const double u = at.progress();
    double k = 1;
    if (u < tween.p1)
        k = u / tween.p1;
    else if (!(u < tween.p2))
        k = (1 - u) / (1 - tween.p2);
    out = start * tween.curve(k);
    return true;
}

bool tween_ballistic(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const float s = tween.curve(at.seconds);
    out = start + tween.p1 * s + tween.p2 * (0.5f * s * s);
    return true;
}

bool tween_bend(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const float s = tween.eased(at);
    out = start + (tween.p1 - start + tween.p2) * s - tween.p2 * (s * s);
    return true;
}

bool tween_orbit(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const D3DXVECTOR3 angles = lerp(tween.p1, tween.p2, tween.eased(at));
    const float yaw = angles.x;
    const float pitch = angles.y;
    out = start + D3DXVECTOR3{std::cos(yaw) * std::cos(pitch), std::sin(pitch),
                              std::sin(yaw) * std::cos(pitch)} *
                      angles.z;
    return true;
}

bool tween_bounce(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const float h = tween.eased(at);
    if (h < 0.5f) {
        out = start + tween.p1 * (2 * h * 0.7f);
        out.y = start.y + tween.p1.y * std::sin(2 * h * pi);
    } else {
        const float second = h - 0.5f;
        out = start + tween.p1 * (2 * second * 0.3f + 0.7f);
        out.y = start.y + tween.p1.y * 0.5f * std::sin(2 * second * pi);
    }
    return true;
}

bool tween_hop(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const auto u = static_cast<float>(at.progress());
    out = lerp(start, tween.p1, u);
    out.y = start.y + (tween.p1.y - start.y) * std::abs(std::sin(u * pi));
    return true;
}

D3DXVECTOR3 bezier_point(const D3DXVECTOR3& from, const D3DXVECTOR3& control, const D3DXVECTOR3& to,
                         float progress)
{
    const float rest = 1 - progress;
    return from * (rest * rest) + control * (2 * progress * rest) + to * (progress * progress);
}

D3DXVECTOR3 arc_point(const D3DXVECTOR3& from, const D3DXVECTOR3& through, const D3DXVECTOR3& to,
                      float progress)
{
    const D3DXVECTOR3 quarter = (to - from) * 0.25f;
    if (progress < 0.5f)
        return bezier_point(from, through - quarter, through, 2 * progress);
    return bezier_point(through, through + quarter, to, 2 * progress - 1);
}

bool tween_arc_fall(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const D3DXVECTOR3 middle = (start + tween.p1) * 0.5f + tween.p2;
    out = arc_point(start, middle, tween.p1, static_cast<float>(at.progress()));
    return out.y > 0;
}

bool tween_flight3(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const auto e = static_cast<float>(at.progress());
    double swayTime = at.seconds;
    if (e < 0.15f) {
        out = lerp(start, tween.p1, std::sqrt(e / 0.15f));
        swayTime = at.duration * 0.15;
    } else if (e < 0.6f) {
        out = lerp(tween.p1, tween.p2, std::pow((e - 0.15f) / 0.45f, 1.5f));
    } else {
        out = tween.p2;
        swayTime = at.duration * 0.6;
    }
    sway(out, tween.phase, swayTime);
    return true;
}

bool tween_flight2(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const auto e = static_cast<float>(at.progress());
    double swayTime = at.seconds;
    if (e < 0.25f) {
        out = lerp(start, tween.p1, std::sqrt(4 * e));
        swayTime = at.duration * 0.25;
    } else {
        out = lerp(tween.p1, tween.p2, std::pow((e - 0.25f) / 0.75f, 1.5f));
    }
    sway(out, tween.phase, swayTime);
    return true;
}

bool tween_spiral_fall(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at,
                       const Tween3& tween)
{
    const float turn = tween.p2.x * static_cast<float>(at.seconds);
    const float radius = tween.p2.y;
    const float heading = tween.p2.z;
    out = lerp(start, tween.p1, tween.eased(at)) +
          D3DXVECTOR3{std::cos(heading) * std::cos(turn) * radius, std::sin(turn) * radius,
                      std::sin(heading) * std::cos(turn) * radius};
    return true;
}

bool tween_pulse3(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at, const Tween2& tween)
{
    return pulse(out, start, at, tween, 0.15f, 0.6f, true);
}

bool tween_pulse2(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at, const Tween2& tween)
{
    return pulse(out, start, at, tween, 0.25f, 1.0f, false);
}

bool tween_grow_flicker(D3DXVECTOR2& out, const D3DXVECTOR2&, TweenTime at, const Tween2& tween)
{
    const double u = at.progress();
    const auto grown = static_cast<float>(std::min(1.0, u / 0.3));
    out = tween.p1 * grown;
    const auto flips = static_cast<float>(std::min(1.0, u / 0.6));
    out.x *= 1 - std::abs(std::sin(flips * 4 * pi));
    return true;
}

D3DXVECTOR3 direction_from_angles(float elevation, float azimuth)
{
    return {std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
            std::cos(elevation) * std::sin(azimuth)};
}
