#include "effect/skill/rotate_attack.h"

#include "effect/kit/wind_spawners.h"
#include "effect/skill/rotate_hit.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {

namespace {

constexpr double spike_interval = 0.1;
/// The spikes and the effect stop this long before the cones.
constexpr double tail = 0.3;

} // namespace

void fx_whirl_rings(const Vec3& position, float size, D3DCOLOR color,
                    const std::optional<Vec3>& normal)
{
    fx_opening_rings(
        {.position = position, .size = size, .color = color, .normal = normal, .flat = true});
}

Shape fx_spin_cone(const Vec3& position, D3DCOLOR color, float width, float height, float spin,
                   double life)
{
    const Vec3 scale{width, height, width};
    return cylinder(u"effect09", {.segments = 12, .top = 1.0f, .bottom = 0.1f})
        .at(position)
        .life(life)
        .scale(scale)
        .color(color)
        .alphas(0, alpha_of(color))
        .uv(0, 0, 3, 1)
        .scaleTo(scale)
        .turnTo(spin)
        .fade(0.1f, 0.9f);
}

Shape fx_swirl_band(const Vec3& position, D3DCOLOR color, float size, float reach, Unbuilt unbuilt)
{
    return cylinder(u"effect01", {.segments = 32, .top = 1.2f, .bottom = 0.65f}, layer::added,
                    unbuilt)
        .at(position)
        .life(0.6)
        .scale({0, 0.15f * size, 0})
        .color(color)
        .uv(0, 0.01f, 6, 1)
        .scaleTo({reach * size, 0.15f * size, reach * size})
        .fade(0, 0.35f)
        .alphas(255, 50);
}

void fx_spin_rings(const Vec3& position, D3DCOLOR color, float size, float spinPerSecond,
                   Unbuilt unbuilt)
{
    for (const float sign : {1.0f, -1.0f})
        fx_swirl_band(position, color, size, 1.2f, unbuilt).spin(sign * spinPerSecond);
}

CRotateAttack::CRotateAttack(const Args& args) : Recipe(args)
{
    const auto turns = static_cast<float>(4 * pi * duration);
    for (const float sign : {1.0f, -1.0f})
        fx_spin_cone(position, coneColor, size, 1.5f * size, sign * turns, duration);
    spawn<CRotateHit>(
        {.position = position, .size = hitSize, .color = hitColor, .duration = duration - tail});
}

bool CRotateAttack::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, spike_interval)) {
        fx_hit2_streaks({.position = position,
                         .color = color,
                         .width = size / 50,
                         .length = 1.5f * size,
                         .lifeFactor = 0.8});
    }
    return duration - tail > time;
}

CRotateBlow::CRotateBlow(const Args& args) : Recipe(args)
{
    // A ring without its mesh is left out.
    fx_spin_rings(position, color(), size, 0.9424778f, Unbuilt::dropped);
    for (int i = 0; i < 2; ++i) {
        fx_ring_model_tinted({.position = position + up(0.1f),
                              .innerColor = blue ? 0x644B4BDCu : 0x64DC4B4Bu,
                              .size = 8 * ringSize,
                              .outerColor = blue ? 0x64644B96u : 0x64964B64u,
                              .vExtent = 0.3f,
                              .life = 0.5})
            .delayed(0.05 * i);
    }
    CSmoke& smoke = spawn<CSmoke>({.centre = position + up(0.8f * ringSize),
                                   .endRadius = 4 * ringSize,
                                   .color = 0x50DCDCDC,
                                   .interval = 0.012,
                                   .scale = 1.0f,
                                   .startRadius = 0});
    smoke.time = 0.2;
}

void CRotateBlow::swirl(double at)
{
    // The swirl climbs from a unit above the ground to the top over the duration, and stays there.
    const float climb = fraction(std::max(at, 0.0), duration);
    const D3DCOLOR white = random_alpha(0xFFFFFF, 100, 50);
    const double life = 0.35 + 0.15 * random_unit();
    const float end = (0.8f + 0.9f * uniform()) * size;
    const float turn = two_pi * uniform();
    fx_wind_swoosh({.position = position + up(1 + 2 * size * climb),
                    .startSize = 1.0f,
                    .endSize = end,
                    .rotation = turn,
                    .color = white,
                    .axis = Vec3{0, 1, 0},
                    .life = life});
}

void CRotateBlow::spark()
{
    const double life = 0.3 + 0.05 * random_unit();
    const float reach = (1.6f + 0.9999999f * uniform()) * 1.6f;
    const float w = uniform();
    const float bend = w * w;
    const float length = (1 - 0.4f * bend) * reach * 0.7f * ringSize;
    const float width = (0.002f + 0.018f * uniform()) * length;
    const D3DCOLOR tint = random_alpha(blue ? 0x4641C8u : 0xC84146u, 160, 80);
    const float sign = random_sign();
    const float travel = 2.7f + 0.5f * uniform();
    fx_spark_rise({.position = position,
                   .color = tint,
                   .width = width,
                   .height = length,
                   .life = life,
                   .rotation = sign * 0.6283185f * bend,
                   .travel = travel});
}

bool CRotateBlow::Update(double dt)
{
    const double before = time - dt;
    for (const Tick tick : ticks(dt, swirl_interval))
        swirl(tick.at);
    if (before < 0.5 * duration) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, spark_interval))
            spark();
    }
    return duration - tail > time;
}

void fx_rotate_attack_opening(const Vec3& position, float size, bool blue)
{
    fx_whirl_rings(position, 2 * size, blue ? 0x646464C8u : 0x64C86432u);
    spawn<CRotateAttack>({.position = position,
                          .color = blue ? 0xC83232C8u : 0xC8C83232u,
                          .coneColor = blue ? 0xC83241C8u : 0xC8C84132u,
                          .hitColor = blue ? 0xC83232C8u : 0xC8C83232u,
                          .duration = 1.3,
                          .size = size / 3,
                          .hitSize = size});
}

void fx_rotate_attack(const Vec3& position, float size)
{
    fx_rotate_attack_opening(position, size, false);
    sounds({u"ef060", u"ef073", u"ef704", u"ef810"});
    sound(u"ef810", 0.3);
}

void fx_rotate_attack_double(const Vec3& position, float size)
{
    fx_rotate_attack(position, size);
    spawn<CRotateAttack>({.position = position,
                          .color = 0xC8C83232,
                          .coneColor = 0xC8C84132,
                          .hitColor = 0xC8C83232,
                          .duration = 1.3,
                          .size = 0.7f * size,
                          .hitSize = 1.5f * size});
    sound(u"ef810", 0.6);
    sound(u"ef933");
}

void fx_rotate_blow(const Vec3& position, float size)
{
    fx_whirl_rings(position, 3.75f * size, 0x646464C8);
    spawn<CRotateBlow>(
        {.position = position, .blue = true, .duration = 0.9, .ringSize = size / 3, .size = size});
    sounds({u"ef909", u"ef933", u"ef044", u"ef703", u"ef061", u"ef810"});
    sound(u"ef810", 0.3);
}

} // namespace efEffect
