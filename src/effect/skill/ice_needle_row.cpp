#include "effect/skill/ice_needle_row.h"

#include "effect/kit/ice_spawners.h"

namespace efEffect {

CIceNeedle2::CIceNeedle2(const Vec3& position, const Vec3& direction, int count, float needleSize)
    : Timeline({.layer = layer::added}), position_(position), direction_(direction),
      needleSize_(needleSize), count_(count)
{
    preload({u"ice_00", u"cross_00", u"wind_00"});
}

bool CIceNeedle2::Update(double dt)
{
    if (emitted_ < count_)
        for (const Tick tick : ticks(dt, interval)) {
            place(emitted_, tick.index);
            if (++emitted_ == count_)
                break;
        }
    if (time >= needleLife)
        sounds({u"ef095", u"ef376"});
    return time < (count_ - 1) * interval + needleLife;
}

void CIceNeedle2::place(int g, int step)
{
    const float size = needleSize_;
    const Vec3 at = position_ + direction_ * (1.5f * size * static_cast<float>(g)) + up(0.3f);
    // A needle placed late is as far into its life as it should be.
    const double age = time - g * interval;
    for (int i = 0; i < 2; ++i)
        fx_ice_crystal_model({.position = at,
                              .life = needleLife,
                              .startTime = age,
                              .scale = {size, size, size},
                              .scaleTo = {size, 3 * size, size},
                              .grows = ease_grow_quarter,
                              .axis = Vec3{0, 1, 0},
                              .breakSize = static_cast<int>(2 * size),
                              .breaks = IceBreak::spike});
    for (const D3DCOLOR color : {0xA0643296u, 0xA06464C8u})
        billboard(u"ball_02")
            .at(at)
            .size(1.4f * size)
            .color(color)
            .life(needleLife)
            .fade(0.1f, 0.9f)
            .onTop();
    for (int i = 0; i < 2; ++i) {
        const float e = 2.8f * size * uniform(0.8f, 1.2f);
        fx_frost_dust(at, 0x64FFFFFF, e, needleLife);
        fx_primitive_grow({.texture = u"circle_04",
                           .position = at,
                           .life = 0.4,
                           .size = 1.2f * e,
                           .color = 0x3CFFFFFF})
            .startAt(-0.08 * step);
    }
    sound(u"ef051");
}

} // namespace efEffect
