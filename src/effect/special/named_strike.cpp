#include "effect/special/named_strike.h"

#include "corex/geometry.h"
#include "effect/skill/fire.h"
#include "effect/skill/fire_storm.h"
#include "effect/skill/knife_skill.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {

namespace {

constexpr int vortex_rings = 5;
constexpr int smoke_arms = 3;
constexpr int puffs_an_arm = 20;
constexpr double fire_starts = 0.6;
constexpr int smoke_steps = 200;

/// A flat ring between 1.5 and 3 sizes that closes onto the point.
void closing_ring(const Vec3& position, float size, double delay)
{
    cylinder(u"effect06", {.segments = 32, .top = 0.5f, .bottom = 1.0f})
        .at(position)
        .life(0.7)
        .scale({3 * size, 0, 3 * size})
        .colors(0x50C85032, 0x78C83232)
        .uv(0, 0, 8, 1)
        .scaleTo({0, 0, 0})
        .fade(0.4f, 0.9f)
        .ringColors(0x50C85032, 0x78C83232)
        .delayed(delay);
}

void smoke_arm(const Vec3& position, float size, float baseAngle)
{
    for (int k = 0; k < puffs_an_arm; ++k) {
        const float w = (0.3f + 0.15f * uniform()) * size;
        const float turn = two_pi * uniform();
        billboard(u"smoke_00")
            .at(position)
            .life(0.8)
            .size(w)
            .rotation(turn)
            .color(0x64C85032)
            .positionTween(
                {.function = tween_spiral_rise, .p1 = {baseAngle, 0.9f * size, 5 * size}})
            .growTo(1.5f * w, ease_sqrt)
            .fade(0.15f, 0.7f)
            .delayed(0.3 + 0.02 * k);
    }
}

CMolotov& fire_bottle(const Vec3& position, float size, D3DCOLOR flame, D3DCOLOR spark)
{
    return spawn<CMolotov>({.position = position,
                            .flameSize = size,
                            .ringSize = size,
                            .sparkSize = 0.5f,
                            .sparkSpeed = 10.0f,
                            .sparkCount = 15,
                            .flameColor = flame,
                            .sparkColor = spark,
                            .sparkInterval = 0.03,
                            .sparkLife = 1.5});
}

/// One puff of the smoke burst, `turn` turning the disc to the viewer.
void blown_puff(const Vec3& position, const D3DXMATRIX& turn, int i)
{
    const float t = static_cast<float>(i) / smoke_steps;
    const float reach = 30 * std::sqrt(t);
    const float growth = 1 + t;
    const float theta = random_angle();
    const float rho = uniform() * reach;
    const Vec3 offset = D3DXVec3TransformCoord(on_circle(theta, rho) + up(10), turn);
    const D3DCOLOR color = random_alpha(i % 2 == 0 ? CSmokeBall::dark : CSmokeBall::light, 140, 60);
    const float w = 5 * growth * (0.4f + 0.20000002f * uniform());
    const float spin = two_pi * uniform();
    const double life = (0.8 + 0.4 * random_unit()) / 0.7;
    const Particle puff = billboard(u"smoke_00", layer::blended)
                              .at(position + offset)
                              .life(life)
                              .size(w)
                              .rotation(spin)
                              .color(color);
    const float heading = two_pi * uniform();
    const float speed = 0.75f + 0.5f * uniform();
    const float lift = uniform();
    const float roll = uniform();
    puff.ballistic(5 * speed * on_circle(heading), up(15 * lift))
        .growTo(2.4f * w)
        .turnTo(spin + pi / 2 * roll - pi / 4)
        .fade(0.2f, 0.7f)
        .hidden()
        .onTop()
        .delayed(0.5 + 0.005 * i);
}

} // namespace

bool CReppa::Update(double)
{
    fx_slash_rings(position, size);
    sounds({u"ef933", u"ef044", u"ef703", u"sb020"});
    fx_ball_sparks({.position = position, .color = 0xC8C86432, .size = size});
    fx_billboard_grow({.texture = u"circle_30",
                       .position = position,
                       .life = 0.3,
                       .size = 1.6f * size,
                       .color = 0x64C86496,
                       .count = 3,
                       .step = 0.05});
    fx_hit2_spray({.position = position,
                   .color = 0x646464C8,
                   .size = 1.4f * size,
                   .count = 24,
                   .widthFactor = 1.0f,
                   .lifeFactor = 1.2});
    fx_mote_burst({.position = position, .color = 0xC86464C8, .size = size});
    return false;
}

void fx_fire_vortex(const Vec3& position, float size)
{
    for (int i = 0; i < vortex_rings; ++i)
        closing_ring(position, size, 0.1 * i);
    for (int a = 0; a < smoke_arms; ++a)
        smoke_arm(position, size, static_cast<float>(a) * 2.094395f);
    sounds({u"ef048", u"ef075"});
    sounds({u"ef063", u"ef064", u"ef704"}, fire_starts);
    fire_bottle(position, 3.5f * size / 8, 0xA0C85032, 0xC8F0321F).time = -fire_starts;
    (new CFireStorm(position, false, size / 5))->time = -fire_starts;
}

void fx_blue_fire_storm(const Vec3& position)
{
    sounds({u"ef063", u"ef064", u"ef704"});
    fire_bottle(position, 3.5f, 0x786464C8, 0xF03232C8);
    new CFireStorm(position, true, 1.6f);
}

void fx_smoke_ball_burst(const Vec3& position)
{
    spawn<CSmokeBall>({.centre = position, .speed = 1.0});
    const D3DXMATRIX turn = rotation_between({0, 1, 0}, -EffectView.viewDirection).matrix();
    for (int i = 0; i < smoke_steps; ++i)
        for (int j = 0; j < 3; ++j)
            blown_puff(position, turn, i);
}

} // namespace efEffect
