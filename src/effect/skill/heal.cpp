#include "effect/skill/heal.h"

#include "effect/kit/glow_spawners.h"

#include <algorithm>
#include <cmath>

namespace efEffect {
namespace {

constexpr double spiral_time = 0.7;
constexpr float cross_life_factor = 2.2f;

/// A small and a large glow somewhere around `centre`, at `reach` times 0.7 to 1.5.
void glow_pair(const Vec3& centre, float reach, float scale, D3DCOLOR color)
{
    for (const float k : {2.0f, 4.0f}) {
        const double life = 1 + 0.5f * uniform();
        const Vec3 direction = random_direction();
        const float distance = reach * (0.7f + 0.8f * uniform());
        const float size = k * scale * (0.8f + 0.4f * uniform());
        fx_heal_glow({.position = centre + direction * distance,
                      .color = opaque(color),
                      .life = life,
                      .size = size,
                      .rotation = pi / 4});
    }
}

/// A cross of a heal, turned at random, that lives a little over a second.
Particle heal_cross(const Vec3& at, float scale, D3DCOLOR color)
{
    const double life = (0.5f + 0.3f * uniform()) * cross_life_factor;
    const float half = (0.4f + 0.6f * uniform()) * scale;
    const float rotation = two_pi * uniform();
    return billboard(u"cross_00").at(at).life(life).size(half).rotation(rotation).color(color);
}

/// A twinkling cross or ball: its alpha rises from 0 to a random share of `alpha`, flickering.
void twinkle(const Particle& particle, int alpha)
{
    particle.alphaTo(twinkle_alpha(alpha), ease_flicker);
}

} // namespace

float twinkle_alpha(int alpha)
{
    const int share = random_below(127) + 128;
    return static_cast<float>(share * alpha / 255) / 255;
}

CHeal::CHeal(const Args& args) : Recipe(args)
{
    preload({u"cross_00", u"cross_01", u"circle_01"});
    sound(u"ef071");
}

bool CHeal::Update(double dt)
{
    if (stopped_)
        return false;
    if (phase_ == 1)
        return Glows(dt);
    if (phase_ != 0)
        return true;

    Spiral(dt);
    if (time < spiral_time)
        return true;
    if (!crossMode)
        return false;
    Fountain();
    if (repeats == 0)
        return false;
    phase_ = 1;
    time = 0;
    sound(u"ef108");
    return true;
}

void CHeal::Spiral(double dt) const
{
    const Texture texture = crossMode ? u"cross_00" : u"ball_05";
    const D3DCOLOR particleColor = crossMode ? rgb_of(color) : color;
    const float lifeFactor = crossMode ? cross_life_factor : 1.0f;
    for (const Tick tick : ticks(dt, 0.02)) {
        const float f = static_cast<float>(std::min(tick.at, spiral_time) / spiral_time);
        const Vec3 offset = on_circle(2 * two_pi * f, 3 * size * std::pow(1 - f, 0.25f));
        const float height = position.y + 5 * size * f;
        for (const float side : {-1.0f, 1.0f}) {
            const double life = (0.5f + 0.3f * uniform()) * lifeFactor;
            const float half = (0.4f + 0.6f * uniform()) * scale;
            const float rotation = two_pi * uniform();
            const Particle particle = billboard(texture)
                                          .at(at_height(position + offset * side, height))
                                          .life(life)
                                          .size(half)
                                          .rotation(rotation)
                                          .color(particleColor);
            const float fall = 0.5f + 0.5f * uniform();
            particle.velocity(up(-fall), ease_square);
            if (crossMode) {
                const float spin = random_sign();
                particle.turnTo(rotation + spin * (two_pi - pi * uniform()));
                twinkle(particle, alpha_of(color));
            } else {
                particle.fade(0.1f, 0.7f);
            }
        }
    }
}

void CHeal::Fountain() const
{
    const Vec3 top = position + up(5 * size);
    for (int i = 0; i < 32; ++i) {
        const Particle particle = heal_cross(top, scale, rgb_of(color));
        const float heading = random_angle();
        const float speed = 3 * uniform();
        const float rise = 5 + 3 * uniform();
        particle.ballistic(on_circle(heading, speed) + up(rise), up(-10));
        twinkle(particle, alpha_of(color));
    }
}

bool CHeal::Glows(double dt)
{
    if (repeatsDone_ >= repeats)
        return true;
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05)) {
        glow_pair(position + up(2.5f * size), 3 * size, scale, rgb_of(color));
        if (++repeatsDone_ == repeats)
            return false;
    }
    return true;
}

CSimpleHeal::CSimpleHeal(const Args& args) : Recipe(args, {.registered = false}) {}

bool CSimpleHeal::Update(double dt)
{
    if (stopped_)
        return false;
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.01)) {
        const Vec3 direction = random_direction();
        const float distance = 3 * (0.5f + 0.70000005f * uniform());
        const Vec3 start = position + up(4.5f) + direction * distance;
        const Particle particle = heal_cross(start, scale, color_);
        const float drop = 3 + 2 * uniform();
        particle.moveTo(start - up(drop), ease_square);
        twinkle(particle, alpha_);
    }
    if (repeatsDone_ < repeats_) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
            glow_pair(position + up(2.5f), 3, scale, color_);
            if (++repeatsDone_ == repeats_)
                break;
        }
    }
    return time < 0.4;
}

CEffectEnchant::CEffectEnchant(const Args& args)
    : Recipe(args, {.layer = layer::added, .registered = false})
{
}

bool CEffectEnchant::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05))
        enchant_sparkle({position, color, size, size});
    return true;
}

void enchant_sparkle(const EnchantSparkleArgs& args)
{
    static SparklePalette palette;
    const float s = (0.4f + 0.4f * uniform()) * args.size;
    const float k = 0.5f + 0.3f * uniform();
    const float angle = random_angle();
    Vec3 start = args.position + on_circle(angle, k * args.radius);
    start.y += 0.5f * uniform() * args.radius;
    const D3DCOLOR color = palette(args.color);

    const Particle particle =
        primitive(u"ball_02").at(start).life(0.4).size(0.8f * s, 2 * s).color(color);
    const float rise = args.radius * (1 + 0.5f * uniform());
    const Vec3 apex = args.position + on_circle(angle, 1.25f * k * args.radius) + up(rise);
    const Vec3 end = apex + (apex - start) * 0.8f;
    particle.moveTo(end).fade(0.3f, 0.7f).along(normalized(end - start));
}

} // namespace efEffect
