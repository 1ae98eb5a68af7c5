#include "effect/skill/healing.h"

#include "effect/kit/glow_spawners.h"
#include "effect/skill/heal.h"

#include <algorithm>
#include <cmath>

namespace efEffect {
namespace {

constexpr double cross_interval = 1.0 / 150;
constexpr double sparkle_interval = 0.05;
constexpr double top_glow_life = 0.8333333;
constexpr int top_burst_crosses = 32;
constexpr double swirl_time = 0.3;
constexpr double burst_time = 0.4;

/// Crosses grow with a radius beyond 3: twice the scale at 9.
float cross_size(float scale, float radius)
{
    return scale * (1 + std::max(radius - 3, 0.0f) / 6);
}

} // namespace

CHealing::CHealing(const Args& args, const HealingStyle& style)
    : Recipe(args), style_(style), crossSize_(cross_size(args.scale, args.radius)),
      alpha_(alpha_of(args.color))
{
    preload({u"cross_00", u"cross_01", u"circle_01"});
    sound(u"ef071");
}

CAreaHealing::CAreaHealing(const Args& args)
    : CHealing({.position = args.position,
                .radius = args.radius,
                .height = args.height,
                .scale = args.scale,
                .color = 0xC86464C8,
                .sparkleCount = 6,
                .glowSize = args.glowSize},
               area)
{
}

bool CHealing::Update(double dt)
{
    if (alpha_ == 0)
        return false;
    if (style_.climb == HealingStyle::Climb::spiral) {
        if (sparkleClock_ == 0)
            Spiral(dt);
    } else if (time - dt < climb_time) {
        Disc(dt);
    }
    // The first frame at the top, whatever the rounding of the frames before.
    if (time >= climb_time && !topped_) {
        topped_ = true;
        if (style_.topBurst) {
            TopBurst();
            if (sparkleCount == 0)
                return false;
        }
        Top();
    }
    if (time >= climb_time && sparkleCount != 0)
        return Sparkle(dt);
    return true;
}

Particle CHealing::Cross(const Vec3& at) const
{
    const double life = 2 * (0.5f + 0.3f * uniform());
    const float half = (0.4f + 0.6f * uniform()) * crossSize_;
    const float turn = two_pi * uniform();
    return billboard(u"cross_00")
        .at(at)
        .life(life)
        .size(half)
        .rotation(turn)
        .color(rgb_of(color))
        .speed(1.5);
}

/// Flickers ten times over its life, up to half or all of the effect's alpha.
void CHealing::Twinkle(const Particle& cross) const
{
    cross.alphaTo(twinkle_alpha(alpha_), ease_flicker);
}

void CHealing::Spiral(double dt) const
{
    for (const Tick tick : ticks(dt, cross_interval)) {
        const float f = static_cast<float>(std::min(climb_time, tick.at) / climb_time);
        const Vec3 offset = on_circle(2 * two_pi * f, radius * std::pow(1 - f, 0.25f));
        const Vec3 centre = position + up(f * height);
        for (const Vec3& at : {centre - offset, centre + offset}) {
            const Particle cross = Cross(at);
            const float sink = 1 + uniform();
            cross.moveBy(up(-sink), ease_square);
            const float sign = random_sign();
            cross.turnBy(sign * (two_pi - pi * uniform()));
            Twinkle(cross);
        }
    }
}

void CHealing::Disc(double dt) const
{
    for (int i = 0; i < 2 * ticks(dt, cross_interval).count(); ++i) {
        const double life = 2 * (0.5f + 0.3f * uniform());
        const float half = (0.4f + 0.6f * uniform()) * crossSize_;
        const float turn = two_pi * uniform();
        const float angle = random_angle();
        const float reach = std::sqrt(uniform()) * radius;
        const float lift = uniform() * height / 2;
        const Vec3 start = position + on_circle(angle, reach) + up(lift);
        const Particle cross = billboard(u"cross_00")
                                   .at(start)
                                   .life(life)
                                   .size(half)
                                   .rotation(turn)
                                   .color(rgb_of(color))
                                   .speed(1.5);
        const float rise = (0.5f + 0.5f * uniform()) * height;
        cross.moveBy(up(rise), ease_square);
        const float sign = random_sign();
        cross.turnBy(sign * (two_pi - pi * uniform()));
        Twinkle(cross);
    }
}

void CHealing::TopBurst() const
{
    const Vec3 top = position + up(height);
    for (int i = 0; i < top_burst_crosses; ++i) {
        const Particle cross = Cross(top);
        const float heading = two_pi * uniform();
        const float spread = uniform() * radius;
        const float rise = 5 + 3 * uniform();
        cross.ballistic(on_circle(heading, spread) + up(rise), up(-10));
        random_bit(); // the fountain's crosses do not turn, but draw as the spiral's do
        Twinkle(cross);
    }
}

void CHealing::Top()
{
    if (glowSize > 0) {
        fx_heal_glow({.position = position + up(height / 2),
                      .color = opaque(color),
                      .life = top_glow_life,
                      .size = glowSize,
                      .rotation = pi / 4});
        sound(u"ef112");
    } else {
        sound(u"ef108");
    }
}

Vec3 CHealing::SparklePoint() const
{
    const Vec3 centre = position + up(height / 2);
    if (style_.sparkles == HealingStyle::Sparkles::ring) {
        const float angle = random_angle();
        const float reach = (0.6f + 0.7f * uniform()) * radius;
        return centre + on_circle(angle, reach);
    }
    const float elevation = two_pi * uniform();
    const float azimuth = two_pi * uniform();
    const Vec3 direction = direction_from_angles(elevation, azimuth);
    const float reach = (0.7f + 0.8f * uniform()) * radius;
    return centre + direction * reach;
}

bool CHealing::Sparkle(double dt)
{
    sparkleClock_ += dt;
    for ([[maybe_unused]] const Tick tick : Ticks(sparkleClock_, dt, sparkle_interval)) {
        for (const float base : {2.6f, 4.0f}) {
            const double life = (1 + 0.5 * random_unit()) / 1.5;
            const Vec3 at = SparklePoint();
            const float size = (0.8f + 0.4f * uniform()) * base * crossSize_;
            fx_heal_glow({.position = at,
                          .color = opaque(color),
                          .life = life,
                          .size = size,
                          .rotation = pi / 4});
        }
        if (++sparklesEmitted_ >= sparkleCount)
            return false;
    }
    return true;
}

CHealing& fx_healing_strong(const Vec3& position, float scale)
{
    return spawn<CHealing>({.position = position,
                            .radius = scale,
                            .height = 2 * scale,
                            .scale = 1,
                            .color = 0xC8643296,
                            .sparkleCount = 6,
                            .glowSize = 3.6f * scale});
}

CHealing& fx_healing_blue(const Vec3& position, float radius, float height)
{
    return spawn<CHealing>({.position = position,
                            .radius = radius,
                            .height = height,
                            .scale = 0.9f,
                            .color = 0xC86464C8});
}

CHealing& fx_healing_violet(const Vec3& position, float radius, float height)
{
    return spawn<CHealing>({.position = position,
                            .radius = radius,
                            .height = height,
                            .scale = 0.9f,
                            .color = 0xC8A050F0});
}

CAreaHealing& fx_area_healing(const Vec3& position, float radius, float height)
{
    return spawn<CAreaHealing>(
        {.position = position, .radius = radius, .height = height, .glowSize = 1.2f * radius});
}

void fx_healing_shower(const Vec3& position, float radius, float height)
{
    for (int i = 0; i < 40; ++i) {
        const float angle = random_angle();
        const Vec3 ground = position + on_circle(angle, std::sqrt(uniform()) * 1.3f * radius);
        const float drop = (1.4f + 0.35f * uniform()) * height;
        const float half = (0.02f + 0.02f * uniform()) * 3 * radius;
        primitive(u"ball_02")
            .at(ground + up(drop))
            .life(1.6)
            .size(half)
            .color(0xC8FFFFFF)
            .along(up(1))
            .moveTo(ground)
            .fade(0.1f, 0.9f)
            .delayed(0.02 * i);
    }
    for (int i = 0; i < 40; ++i) {
        const float f = i / 40.0f;
        const float angle = random_angle();
        const Vec3 ground = position + on_circle(angle, std::sqrt(uniform()) * 1.3f * radius);
        const float k = 1.4f + 0.35f * uniform();
        const float y = (0.8f + 0.4f * uniform() - 0.6f * f) * k * height;
        const float half = (0.15f + 0.15f * uniform()) * radius;
        billboard(u"cross_01")
            .at(ground + up(y))
            .life(0.3)
            .size(half)
            .rotation(pi / 4)
            .color(0xFFFFFFFF)
            .fade(0.4f, 0.6f)
            .onTop()
            .delayed(0.02 * i);
    }
    fx_healing_violet(position, radius, height).delayed(0.3);
}

CPointCure::CPointCure(const Args& args) : Recipe(args)
{
    sound(u"ef70z");
}

bool CPointCure::Update(double dt)
{
    if (time - dt < swirl_time) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.03))
            Swirl();
    }
    if (time < burst_time)
        return true;
    Burst();
    return false;
}

void CPointCure::Swirl() const
{
    const Particle swirl = primitive(u"wind_00")
                               .at(position)
                               .life(0.5)
                               .color(color)
                               .growTo(1.4f * size)
                               .turnTo(two_pi)
                               .fade(0.1f, 0.8f);
    const float elevation = two_pi * uniform();
    const float azimuth = two_pi * uniform();
    swirl.normal(direction_from_angles(elevation, azimuth));
}

void CPointCure::Burst() const
{
    for (int i = 0; i < 32; ++i) {
        const double life = 0.6 + 0.1 * uniform();
        const float half = (0.03f + 0.07f * uniform()) * size;
        const Particle mote =
            billboard(u"ball_03").at(position).life(life).size(half).color(half_alpha(color));
        const float elevation = two_pi * uniform();
        const float azimuth = two_pi * uniform();
        const Vec3 direction = direction_from_angles(elevation, azimuth);
        const float reach = 1.5f * size - 0.8f * size * uniform();
        mote.moveTo(position + direction * reach, ease_sqrt).fade(0.1f, 0.7f);
    }
    const auto flash = [&](float rotation) {
        billboard(u"cross_01")
            .at(position)
            .life(0.7)
            .rotation(rotation)
            .color(opaque(color))
            .growTo(2 * size * flashScale, ease_sin_half)
            .fade(0.1f, 0.6f)
            .onTop();
    };
    flash(pi / 4);
    if (!full) {
        sound(u"ef228", 0.1);
        return;
    }
    flash(0);
    billboard(u"circle_30")
        .at(position)
        .life(0.7)
        .color(color)
        .growTo(2.5f * size * flashScale, ease_sqrt)
        .fade(0, 0.7f)
        .onTop();
    sound(u"ef014", 0.1);
}

} // namespace efEffect
