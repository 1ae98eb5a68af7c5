#include "effect/skill/fire_storm.h"

#include "effect/kit/wind_spawners.h"

namespace efEffect {

namespace {

struct StormColors {
    D3DCOLOR ring;
    D3DCOLOR ringOuter;
    std::array<D3DCOLOR, 3> swirls; ///< Short, medium and long.
    D3DCOLOR ground;
};

constexpr StormColors orange{0xC8C86432, 0xC8C83232, {0x46C86432, 0x55C85032, 0x64C83232},
                             0x64C85032};
constexpr StormColors blue{0xC86464C8, 0xC83232C8, {0x466464C8, 0x555FBEFF, 0x643232C8},
                           0x645FBEFF};

/// The spiral makes this many steps to each beat.
constexpr int steps_a_beat = 5;
constexpr double beat = 0.02;

} // namespace

CFireStorm::CFireStorm(const Vec3& position, bool blue, float size)
    : Timeline({}), position_(position), size_(size),
      spiralCount_(static_cast<int>(36 * size)), blue_(blue)
{
}

void CFireStorm::spiralStep()
{
    const StormColors& colors = blue_ ? blue : orange;
    const float f = static_cast<float>(spiralsEmitted) / static_cast<float>(spiralCount_);
    const float width = uniform(0.9f, 1.1f) * 3 * size_;
    const float life = uniform(0.7f, 0.9f);
    // The centre climbs the column and turns twice on the way.
    const Vec3 centre = position_ + up(12 * size_ * f);
    const float azimuth = 2 * two_pi * f;
    const std::array<double, 3> lives = {0.33 * life, 0.66 * life, life};
    for (std::size_t i = 0; i < lives.size(); ++i)
        fx_wind_orbit({.position = centre,
                       .color = colors.swirls[i],
                       .startSize = width,
                       .endSize = 2 * width,
                       .radius = 0.3f * size_,
                       .azimuth = azimuth,
                       .layer = layer::added,
                       .life = lives[i]});
    ++spiralsEmitted;
}

bool CFireStorm::Update(double dt)
{
    const StormColors& colors = blue_ ? blue : orange;
    if (!opened_) {
        opened_ = true;
        for (int i = 0; i < 3; ++i)
            fx_ring_model_tinted({.position = position_,
                                  .innerColor = colors.ring,
                                  .size = 15 * size_,
                                  .outerColor = colors.ringOuter,
                                  .vExtent = 1,
                                  .life = 0.4})
                .delayed(0.1 * i);
        sounds({u"ef077", u"ef933", u"ef803", u"ef063", u"ef064", u"ef072"});
    }

    const int beats = ticks(dt, beat).count();
    for (int i = 0; i < steps_a_beat * beats && spiralsEmitted < spiralCount_; ++i)
        spiralStep();

    for (int i = 0; i < 3 * beats; ++i)
        fx_fire_tongue_around(position_, 6 * size_, colors.ground, 12 * size_, 4.0f);

    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
        if (burstsEmitted_ >= 6)
            break;
        const float column = 12 * size_;
        const float width = uniform(0.2f, 0.4f) * column;
        const float height = uniform(0.4f, 0.8f) * column;
        const float angle = random_angle();
        const float away = 6 * size_ * (1 + 0.4f * uniform());
        fx_fire_burst_up(position_ + on_circle(angle, away), blue_, width, height, 1.0);
        ++burstsEmitted_;
    }
    return time < spiralCount_ * beat / steps_a_beat + 0.4;
}

Particle fx_fire_plume(const Vec3& point, D3DCOLOR color, float size, float rise, double life,
                       float stretch)
{
    const float half = uniform(0.4f, 0.6f) * size;
    return billboard(u"smoke_00")
        .at(point)
        .life(life)
        .size(half)
        .color(color)
        .moveTo(point + up(rise))
        .stretchTo(2.4f * half, 2.4f * half * stretch)
        .fade(0.2f, 0.6f);
}

Particle fx_fire_tongue_around(const Vec3& centre, float span, D3DCOLOR color, float rise,
                               float stretch)
{
    const float reach = uniform(0.4f, 0.5f) * span;
    const float angle = random_angle();
    const float away = reach / 2 + uniform() * reach / 2;
    return fx_fire_plume(centre + on_circle(angle, away), color, reach / 3, rise, 0.4, stretch);
}

void fx_fire_burst_up(const Vec3& point, bool blue, float width, float height, double life)
{
    const D3DCOLOR tint = blue ? 0x6464C8 : 0xC86432;
    billboard(u"ball_05")
        .at(point)
        .life(life)
        .size(2 * width, 0)
        .pivot(0, 1)
        .color(with_alpha(tint, 0x64))
        .stretchTo(0, height, ease_root4)
        .fade(0, 0.7f);
    const float u = height / 18;
    for (int i = 0; i < 8; ++i) {
        const float half = (0.1f + 0.4f * uniform()) * width;
        const auto alpha = static_cast<int>(140 + xorshift128_next() % 115);
        const double emberLife = 0.8 + 0.4 * random_unit();
        const Particle ember = billboard(u"ball_02")
                                   .at(point)
                                   .life(emberLife)
                                   .size(half)
                                   .color(with_alpha(tint, alpha));
        const float elevation = random_angle();
        const float azimuth = random_angle();
        const Vec3 way = direction_from_angles(elevation, azimuth);
        const float k = 5 - 4 * uniform();
        const float spread = uniform(1, 2) * u;
        const float throwUp = uniform(20, 40) * u;
        ember
            .ballistic({k * way.x * spread, throwUp + k * way.y, k * way.z * spread},
                       {0, -30, 0})
            .fade(0, 0.7f);
    }
}

} // namespace efEffect
