#include "effect/spell/ice_needles.h"

#include "effect/kit/ice_spawners.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace efEffect {

namespace {

/// How far each of the five spikes of a group leans, as a factor of the group's lean, and how long
/// it is in group lengths.
struct SpikeShape {
    float lean;
    float length;
};
constexpr SpikeShape spike_shapes[] = {{0, 2.3f}, {-1, 1.5f}, {1, 1.5f}, {-2, 1}, {2, 1}};

/// Turned about the z axis.
Vec3 rolled(const Vec3& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

} // namespace

CIceNeedle::CIceNeedle(const Vec3& position, int groups, bool registerNow, double startTime,
                       float tilt, float size)
    : Timeline({.layer = layer::added, .startTime = startTime, .registered = registerNow}),
      position_(position), tilt_(tilt), axis_(normalized({tilt, 3, 0})), size_(size),
      groups_(std::max(1, groups))
{
    preload({u"ice_00", u"cross_00", u"wind_00"});
}

bool CIceNeedle::Update(double dt)
{
    regions_.advance(dt);
    if (groupsMade_ < groups_) {
        int count = ticks(dt, interval).count();
        if (groupsMade_ == 0)
            count = std::max(count, 1);
        for (int i = 0; i < count && groupsMade_ < groups_; ++i)
            make_group(groupsMade_);
    }
    if (time >= part_life)
        sound(u"ef095");
    return time < part_life + (groups_ - 1) * interval;
}

void CIceNeedle::make_group(int e)
{
    const float u = size_ * static_cast<float>(e + groups_ + 1) / static_cast<float>(2 * groups_);
    const Vec3 at = position_ + Vec3{tilt_ * u * 1.5f * static_cast<float>(e), 0.3f, 0};
    const double age = time - interval * e;

    const float width = tilt_ == 0 ? 1.5f * u : 2.1f * u;
    const Vec3 shifted = tilt_ == 0 ? at : at + Vec3{0.8f * tilt_ * u, 0, 0};
    regions_.add()
        .billboard()
        .at(shifted)
        .size(u, 0)
        .pivot(0, 1)
        .life(part_life)
        .startAt(age)
        .stretchTo(width, 3.45f * u, ease_grow_fifth);

    make_spikes(at, u, age);
    for (const D3DCOLOR color : {0xA0643296u, 0xA06464C8u})
        billboard(u"ball_02")
            .at(at)
            .size(1.4f * u)
            .color(color)
            .life(part_life)
            .fade(0.1f, 0.9f)
            .onTop();
    const float z = 2.8f * u * uniform(0.8f, 1.2f);
    fx_frost_dust(at, 0xB4FFFFFF, z, part_life);
    sound(u"ef051");
    ++groupsMade_;
}

void CIceNeedle::make_spikes(const Vec3& at, float u, double age) const
{
    const float length = 3 * u;
    for (const SpikeShape& shape : spike_shapes) {
        const Vec3 lean = rolled({axis_.x * shape.lean, axis_.y, axis_.z}, -0.3f * tilt_);
        fx_ice_crystal_model({.position = at,
                              .life = part_life,
                              .startTime = age,
                              .scale = {u, 0, u},
                              .scaleTo = {u, shape.length * length, u},
                              .grows = ease_grow_fifth,
                              .axis = normalized(lean),
                              .breakSize = static_cast<int>(2 * u),
                              .breaks = IceBreak::spike});
    }
}

CIceSpecial::CIceSpecial(const Vec3& top, float height, float width, double startTime)
    : Timeline({.layer = layer::added, .startTime = startTime, .registered = false}), top_(top),
      height_(height), width_(width)
{
}

bool CIceSpecial::Update(double dt)
{
    regions_.advance(dt);
    if (!made_) {
        made_ = true;
        regions_.add()
            .billboard()
            .at(top_ + up(0.3f))
            .size(1.5f * width_, 0)
            .pivot(0, -1)
            .life(lasts)
            .stretchTo(3 * width_, height_ / 2, ease_grow_two_fifths);
    }
    return time < lasts;
}

CIceNeedle& make_ice_needle(const EffectRequest& request)
{
    const int n = request.param1.truncated();
    const float tilt = n < 0 ? -request.angle() : request.angle();
    // A parameter that is no number counts as a single group.
    const int groups = n == std::numeric_limits<int>::min() ? 1 : std::abs(n);
    return *new CIceNeedle(request.position, groups, false, request.startTime, tilt, request.scale);
}

CIceSpecial& make_ice_wall(const EffectRequest& request)
{
    const float s = request.scale;
    const Vec3& p = request.position;
    for (int n = 5; n >= 0; --n) {
        const double wait = 0.04 * (5 - n);
        const float row = p.y + static_cast<float>(n) / 5 * 30 * s;
        new CIceNeedle({p.x + 2.25f * s, row, p.z}, 1, true, -wait, 1, 1.5f * s);
        new CIceNeedle({p.x - 2.25f * s, row, p.z}, 1, true, -wait, -1, 1.5f * s);
        new CIceNeedle({p.x, row, p.z}, 1, true, -wait, 0, 2.25f * s);
    }
    return *new CIceSpecial({p.x, p.y + 52.5f * s, p.z}, 52.5f * s, 2.25f * s, request.startTime);
}

} // namespace efEffect
