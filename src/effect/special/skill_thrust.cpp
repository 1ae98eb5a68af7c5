#include "effect/special/skill_thrust.h"

#include "corex/geometry.h"
#include "effect/skill/rotate_attack.h"

namespace efEffect {

namespace {

constexpr D3DCOLOR cone_color = 0xFFFF6446;
constexpr int spark_count = 256;
constexpr int sparks_a_flame = 8;

/// A cone of the thrust, its height laid along `direction`: hot white at its wide end, red at
/// its narrow one.
Shape thrust_cone(const Vec3& direction, float narrow, double life)
{
    return cylinder(u"effect06", {.segments = 32, .top = 1.2f, .bottom = narrow}, layer::added,
                    Unbuilt::dropped)
        .life(life)
        .color(cone_color)
        .uv(0, 0, 3, 1)
        .ringColors(0x00FFE6B4, 0x00C83232)
        .alphas(0, 150)
        .along(direction)
        .onTop()
        .fade(0.1f, 0.7f);
}

} // namespace

CNirelleSkill7::CNirelleSkill7(const Args& args)
    : Recipe(args), orientation_(rotation_between({0, 1, 0}, args.direction).matrix())
{
    thrust_cone(direction, 0, 0.56)
        .at(position + 0.5f * size * direction)
        .scale({0.3f * size, -0.5f * size, 0.3f * size})
        .moveTo(position + 2 * size * direction, ease_sqrt)
        .scaleTo({0, -2 * size, 0}, ease_sqrt);
    sounds({u"ef073", u"ef044", u"ef082", u"ef703", u"ef810", u"ef933"});
}

void CNirelleSkill7::speedLine()
{
    const double v = random_unit();
    const float u1 = uniform();
    const float u2 = uniform();
    const float u3 = uniform();
    const float around = two_pi * uniform(0, 0.99999994f);
    const float k = 0.3f * size;
    const Vec3 out = D3DXVec3TransformCoord(on_circle(around), orientation_);
    const Vec3 from = position + (1.0f + 0.2f * u3) * k * out;
    const Particle line = primitive(u"effect06")
                              .at(from)
                              .life((0.4 + 0.2 * v) * 0.3)
                              .size((0.02f + 0.04f * u1) * k, (0.8f + 0.8f * u2) * k)
                              .color(0x78C86432);
    line.moveTo(from + (2 + uniform()) * k * direction).along(direction).fade(0.2f, 0.8f);
}

bool CNirelleSkill7::conePair()
{
    const Vec3 base = position + (conesEmitted_ + 2) * size / 10 * direction;
    for (const float f : {0.7f, 0.35f}) {
        const Shape cone = thrust_cone(direction, 0.6f, 0.4);
        if (!cone.built())
            return false;
        cone.at(base + 0.4f * size * direction)
            .moveTo(base, ease_sqrt)
            .scale({0.2f * size * f, -8 * f, 0.2f * size * f})
            .scaleTo({1.2f * size * f, -2 * f, 1.2f * size * f}, ease_sqrt);
    }
    return true;
}

bool CNirelleSkill7::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, line_interval))
        speedLine();
    for ([[maybe_unused]] const Tick tick : ticks(dt, cone_interval)) {
        // A cone without its mesh ends the thrust there.
        if (!conePair())
            return false;
        if (++conesEmitted_ == cone_steps)
            return false;
    }
    return true;
}

void fx_skill7_thrust(const Vec3& position, bool flames, float angle, float size)
{
    const float s = nonzero_or(size, 6.0f);
    const Vec3 d = facing(angle);
    fx_whirl_rings(position, 3 * s, 0x64FF6446, d);
    for (int i = 0; i < spark_count; ++i) {
        const float f = static_cast<float>(i) / spark_count;
        const Vec3 base = position + 5 * s * f * d;
        const float b = random_angle();
        const float c = random_angle();
        const float u1 = uniform();
        const float u2 = uniform();
        const Vec3 heading{std::cos(b) * std::cos(c), std::sin(b), std::cos(b) * std::sin(c)};
        const Vec3 at = base + std::sqrt(u1) * 1.7f * s * heading;
        const float k = 0.5f + 1.5f * u2;
        const Particle spark =
            billboard(u"ball_02").at(at).life(0.3).size(0.5f * k).color(0xC8C83232);
        const float rise = (0.6f + 1.8f * uniform()) * k;
        const float drift = random_angle();
        const float away = 2 * uniform();
        const double late = random_between(0, -0.1);
        spark.moveTo(at + on_circle(drift, away) + up(rise))
            .growTo(k, ease_sqrt)
            .fade(0.1f, 0.7f)
            .onTop()
            .startAt(late - 0.2 * f);
        if (flames && i % sparks_a_flame == 0) {
            fx_flame_puff({.position = at,
                           .color = 0xC8C85032,
                           .size = s,
                           .life = 0.4,
                           .depthTest = false,
                           .startTime = 0,
                           .spread = 5.0f,
                           .layer = layer::added})
                .startAt(-0.2 * f);
        }
    }
    spawn<CNirelleSkill7>({.position = position, .direction = d, .size = 5 * s});
}

} // namespace efEffect
