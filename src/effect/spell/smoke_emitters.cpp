#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {

CConcentrate::CConcentrate(const Args& args) : Recipe(args)
{
    preload({u"ball_03", u"ball_05"});
}

bool CConcentrate::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, interval)) {
        const float life = uniform(0.5f, 0.9f);
        const float angle = two_pi * uniform();
        const auto brightness = static_cast<int>(xorshift128_next() % 55 + 200);
        const float reach = uniform(1.1f, 1.8f);
        const float width = uniform(0.5f, 1.0f) * widthScale;
        const float startWidth = uniform() * width;
        const Texture texture = random_bit() ? u"ball_05" : u"ball_03";
        const float length = uniform(0.5f, 1.0f) * lengthScale;
        billboard(texture, layer)
            .at(centre)
            .life(life)
            .size(startWidth, 0)
            .pivot(0, reach)
            .rotation(angle)
            .color(with_alpha(color, alpha_of(color) * brightness / 255))
            .stretchTo(width, length, ease_sqrt)
            .fade(0, 0.6f)
            .onTop();
    }
    return time < duration;
}

CSmoke::CSmoke(const Args& args) : Recipe(args)
{
    preload({u"smoke"});
}

bool CSmoke::Update(double dt)
{
    const Ticks beats = ticks(dt, interval);
    if (!beats.any())
        return time < emitting;

    // The ring widens, and its puffs spread less and rise more as it does.
    const double h = std::min(time, emitting) / emitting;
    const auto grown = static_cast<float>(h);
    const float radius = mix(startRadius, endRadius, grown);
    const float spread = (0.7f * std::sqrt(1 - grown * grown) + 0.3f) * endRadius;
    const float pull = 0.25f * endRadius * std::pow(grown, 1.5f);
    const float lift = 0.25f * endRadius * std::pow(grown, 4.0f);
    const int baseAlpha = alpha_of(color);

    for ([[maybe_unused]] const Tick tick : beats) {
        const float angle = two_pi * uniform();
        const Vec3 out = on_circle(angle);
        const Vec3 velocity = out * spread + drift.value_or(Vec3{});
        const Vec3 acceleration{-out.x * pull, lift, -out.z * pull};
        float size = (1.2f * endRadius + 0.25f * radius) * uniform(0.6f, 1.0f) * scale;
        size *= uniform(0.2f, 0.3f);
        const int alpha = std::min(255, static_cast<int>(baseAlpha * uniform(0.8f, 1.2f)));
        const float life = uniform(0.7f, 0.9f);
        const float darkening = uniform(0.5f, 0.8f);
        const Vec4 rgb = unpack_color(color) * darkening;
        billboard(u"smoke", layer::blended)
            .at(centre + out * radius)
            .life(life)
            .size(size)
            .color(with_alpha(color, alpha))
            .ballistic(velocity, acceleration)
            .growTo(2 * size)
            .fade(0.15f, 0.7f)
            .colorTween({.function = tween_lerp<Vec4>,
                         .curve = ease_square,
                         .p1 = {rgb.x, rgb.y, rgb.z, alpha / 255.0f}});
    }
    return time < emitting;
}

CSmoke& spawn_smoke(const Vec3& centre, D3DCOLOR color, float size)
{
    CSmoke& smoke = spawn<CSmoke>({.centre = centre, .endRadius = size, .color = color});
    smoke.startAt(0.2);
    return smoke;
}

bool spawn_smoke_drift(const SmokeDriftArgs& args)
{
    spawn<CSmoke>({.centre = args.centre + up(args.size / 4),
                   .endRadius = args.size,
                   .color = args.color,
                   .drift = args.drift,
                   .interval = 0.015})
        .startAt(args.startTime);
    return true;
}

CSmokeBall::CSmokeBall(const Args& args) : Recipe(args)
{
    preload({u"smoke_00"});
    sound(u"ef072");
}

bool CSmokeBall::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.02 / speed)) {
        const Vec3 heading = random_direction();
        const Vec3 offset = uniform(4.0f, 1.0f) * heading;
        const float size = uniform(1.5f, 3.0f);
        const auto alpha = xorshift128_next() % 70 + 70;
        const float rise = uniform(3.0f, 5.0f);
        const D3DCOLOR shade = light_ ? light : dark;
        fx_smoke_trio({.position = centre + offset,
                       .color = with_alpha(shade, alpha),
                       .size = size,
                       .drift = {-offset.x / 2, rise, -offset.z / 2},
                       .speed = speed});
        light_ = !light_;
    }
    return time < 1 / speed;
}

} // namespace efEffect
