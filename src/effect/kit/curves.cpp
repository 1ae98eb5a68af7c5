#include "effect/kit/curves.h"

#include "corex/random.h"
#include "effect/kit/space.h"

#include <algorithm>
#include <cmath>

namespace efEffect {

float ease_random_onoff(double)
{
    return (xorshift128_next() & 1) != 0 ? 0.0f : 1.0f;
}

bool tween_polar2(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at, const Tween2& tween)
{
    const float e = tween.eased(at);
    const float angle = start.x + (start.y - start.x) * e;
    const float radius = tween.p1.x + (tween.p1.y - tween.p1.x) * e;
    out = {radius * std::sin(angle), -radius * std::cos(angle)};
    return true;
}

bool tween_spiral_rise(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at,
                       const Tween3& tween)
{
    const float e = tween.eased(at);
    const float climb = e * e;
    const float angle = tween.p1.x + 3 * pi * climb;
    out = start +
          Vec3{tween.p1.y * std::sin(angle), tween.p1.z * climb, tween.p1.y * std::cos(angle)};
    return true;
}

bool tween_bezier3(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    out = bezier_point(start, tween.p1, tween.p2, tween.eased(at));
    return true;
}

namespace {

/// The share of the duration after which an early tween has arrived.
double early_progress(TweenTime at, float share)
{
    return share > 0 ? std::min(1.0, at.progress() / share) : 1.0;
}

} // namespace

bool tween_lerp1_early(float& out, const float& start, TweenTime at, const Tween1& tween)
{
    out = start + (tween.p1 - start) * tween.curve(early_progress(at, tween.p2));
    return true;
}

bool tween_lerp2_early(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at,
                       const Tween2& tween)
{
    out = start + (tween.p1 - start) * tween.curve(early_progress(at, tween.p2.x));
    return true;
}

bool tween_arch3(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const float e = tween.eased(at);
    const auto arch = static_cast<float>(std::abs(std::sin(pi * at.progress())));
    out = {start.x + (tween.p1.x - start.x) * e, start.y + (tween.p1.y - start.y) * arch,
           start.z + (tween.p1.z - start.z) * e};
    return true;
}

bool tween_lerp1_until(float& out, const float& start, TweenTime at, const Tween1& tween)
{
    const auto until = static_cast<float>(tween.p2 * at.duration);
    const double progress = until > 0 ? std::min(at.seconds, double{until}) / until : 1.0;
    out = start + (tween.p1 - start) * tween.curve(progress);
    return true;
}

bool tween_lerp2_two_stage(D3DXVECTOR2& out, const D3DXVECTOR2& start, TweenTime at,
                           const Tween2& tween)
{
    const auto turn = static_cast<float>(tween.p2.x * at.duration);
    if (at.seconds < turn) {
        out = start + (tween.p1 - start) * tween.curve(at.seconds / turn);
        return true;
    }
    const D3DXVECTOR2 last{tween.p2.y, tween.p2.y};
    const double rest = at.duration - turn;
    const double progress = rest > 0 ? (at.seconds - turn) / rest : 1.0;
    out = tween.p1 + (last - tween.p1) * tween.curve(progress);
    return true;
}

bool tween_wobble3(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at, const Tween3& tween)
{
    const auto p = static_cast<float>(at.progress());
    out = start + (tween.p1 - start) * tween.eased(at) +
          tween.p2 * ((0.2f + 0.8f * p) * std::sin(3 * pi * p));
    return true;
}

} // namespace efEffect
