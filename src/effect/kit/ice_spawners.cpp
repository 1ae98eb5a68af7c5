#include "effect/kit/ice_spawners.h"

#include "effect/kit/colors.h"
#include "effect/kit/draws.h"
#include "effect/kit/smoke_spawners.h"
#include "effect/resources.h"
#include "effect/spell/sparkles.h"

namespace efEffect {

namespace {

constexpr D3DCOLOR frost = 0x6464C8;
constexpr D3DCOLOR clear_frost = 0x006464C8;

/// How fast and how long the shards of a broken crystal fly.
constexpr float shard_speed = 13;
constexpr double shard_life = 1;

/// The alpha of a cross: 80 more than a uniform integer of 0 to 2^31 - 1, modulo 100.
int cross_alpha()
{
    return random_int_in_range() % 100 + 80;
}

/// Two crosses that leave the crystal towards `lift` above points around it.
void break_sparkles(const CEffectModel& crystal, int breakSize, bool lifted)
{
    const Vec3 from = crystal.now.position;
    for (int i = 0; i < 2; ++i) {
        const double life = uniform(0.7f, 1.1f);
        const float size = uniform(0.6f, 1.2f);
        const float reach = uniform(0.7f, 1.3f) * static_cast<float>(breakSize);
        // A crystal takes its alpha before its direction, a spike after it.
        int alpha = lifted ? 0 : cross_alpha();
        const float a = two_pi * uniform();
        const float b = two_pi * uniform();
        if (lifted)
            alpha = cross_alpha();
        const Vec3 towards = direction_from_angles(a, b) * reach + up(lifted ? reach : 0);
        fx_cross_flicker_trail({.end = from + towards,
                                .start = from,
                                .color = with_alpha(frost, alpha),
                                .life = life,
                                .size = size})
            .afterImages(0.10000000149011612, life / 3);
    }
}

/// Four flakes that spring off the spike, the first two higher.
void spike_flakes(const CEffectModel& spike, int breakSize)
{
    const float c = static_cast<float>(breakSize);
    for (int i = 0; i < 4; ++i) {
        const float size = uniform(0.1f, 0.04f) * c;
        const float turn = two_pi * uniform();
        const double life = uniform(0.4f, 0.5f);
        const double wait = 0.15 * uniform();
        const float reach = uniform(0.7f, 1.3f) * c;
        const float w = two_pi * uniform();
        const float rise = i < 2 ? 2.0f : 1.0f;
        billboard(u"ice_01")
            .at(spike.now.position)
            .size(size)
            .rotation(turn)
            .color(0xC86464C8)
            .life(life)
            .startAt(-wait)
            .moveTo(spike.now.position + Vec3{std::cos(w), rise, std::sin(w)} * reach, ease_sqrt)
            .fade(0.1f, 0.7f)
            .onTop();
    }
}

} // namespace

CEffectModel* fx_ice_crystal_model(const IceCrystalArgs& args)
{
    auto* crystal = new CEffectModel({.position = args.position,
                                      .scale = args.scale,
                                      .angle = args.rotation,
                                      .topColor = clear_frost,
                                      .bottomColor = clear_frost,
                                      .uv = args.uv},
                                     layer::added, args.life);
    const int segments = args.segments != 0 ? args.segments : 3 + (random_bit() ? 1 : 0);
    if (!crystal->model.BuildArcBand(segments, args.rings, pi, 0)) {
        delete crystal;
        return nullptr;
    }
    crystal->time = args.startTime;
    crystal->texture = LoadEffectTexture(u"ice_00");
    Shape shape(*crystal);
    const int breakSize = args.breakSize;
    if (args.breaks == IceBreak::spike)
        shape.onEnd([breakSize](CEffectModel& m) { shatter_ice_spike(m, breakSize); });
    else
        shape.onEnd([breakSize](CEffectModel& m) { fx_crystal_shatter(m, breakSize); });
    shape.ringAlphas(255, args.bottomAlpha).alphaTo(1, ease_one);
    if (args.drifts) {
        const float u = uniform();
        const float v = uniform();
        shape.uvTo({0.1f * u, 0.1f + 0.2f * v, 2, 3});
    }
    if (args.axis)
        shape.along(*args.axis);
    shape.scaleTo(args.scaleTo, args.grows);
    if (args.landsAt)
        shape.moveTo(*args.landsAt, ease_drop_square);
    return crystal;
}

void fx_crystal_shatter(CEffectModel& crystal, int breakSize)
{
    crystal.Shatter(shard_speed, shard_life);
    if (breakSize > 0)
        break_sparkles(crystal, breakSize, false);
}

void shatter_ice_spike(CEffectModel& crystal, int breakSize)
{
    crystal.Shatter(shard_speed, shard_life);
    if (breakSize > 0) {
        break_sparkles(crystal, breakSize, true);
        spike_flakes(crystal, breakSize);
    }
}

void fx_frost_dust(const Vec3& position, D3DCOLOR color, float size, double life, double delay)
{
    fx_dust_cloud({.position = position,
                   .life = life,
                   .startSize = 0.4f * size,
                   .endSize = size,
                   .color = color,
                   .layer = layer::blended})
        .delayed(delay);
    fx_dust_cloud({.position = position,
                   .life = life,
                   .startSize = 0.2f * size,
                   .endSize = 0.7f * size,
                   .color = color,
                   .layer = layer::blended})
        .delayed(delay);
}

Particle fx_ice_glow(const Vec3& position, float size, double life)
{
    return billboard(u"ball_02")
        .at(position)
        .size(size)
        .color(0x406464C8)
        .life(life)
        .fade(0.1f, 0.9f)
        .onTop();
}

Particle fx_ice_sparkle(const Vec3& position, float size, double life, bool second)
{
    return billboard(u"ball_02")
        .at(position)
        .size(size)
        .color(second ? 0xA03232C8 : 0xA0643296)
        .life(life)
        .fade(0.1f, 0.9f)
        .onTop();
}

} // namespace efEffect
