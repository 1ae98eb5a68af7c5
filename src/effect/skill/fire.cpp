#include "effect/skill/fire.h"

#include <cmath>

namespace efEffect {

CFire::CFire(const Args& args, const FireStyle& style) : Recipe(args), style_(style)
{
    preload({u"smoke_00"});
}

void CFire::spark()
{
    const double life = random_between(0.9, 1.1) * sparkLife;
    const float half = uniform(0.75f, 1.25f) * sparkSize;
    const Particle mote = billboard(u"ball_03").at(position).life(life).size(half).color(sparkColor);
    const float angle = two_pi * uniform();
    // Doubles that take nothing from the generator when the speed is 0.
    const auto away = static_cast<float>(random_between(sparkSpeed, 2 * sparkSpeed));
    const auto height = static_cast<float>(random_between(sparkSpeed, 1.5f * sparkSpeed));
    mote.positionTween({.function = tween_bounce,
                        .curve = ease_linear,
                        .p1 = {std::cos(angle) * away, height, std::sin(angle) * away}})
        .fade(0.1f, 0.9f);
}

void CFire::ring(int layer)
{
    const Vec3 floor = position + up(0.1f);
    const float u = 2.6f * ringSize;
    fx_ground_circle({.position = floor,
                      .life = 0.7,
                      .startSize = 0.48f * u,
                      .endSize = 1.6f * u,
                      .color = flameColor,
                      .layer = layer,
                      .depthTest = style_.depthTest});
    const float turn = two_pi * uniform();
    const D3DCOLOR tint = round_alpha(flameColor, 0.625f);
    cylinder(u"effect09", {.segments = 24, .top = 1.3f, .bottom = 1.0f}, layer)
        .at(floor)
        .life(0.7)
        .scale({0.3f * u, 2 * ringSize, 0.3f * u})
        .rotation(turn)
        .color(tint)
        .uv(0, 0, 4, 1)
        .ringAlphas(0, alpha_of(tint))
        .scaleTo({u, 0.5f * ringSize, u})
        .turnTo(turn + 0.15707964f)
        .fade(0.2f, 0.6f, ease_square)
        .depthTest(style_.depthTest);
}

bool CFire::Update(double dt)
{
    const int flameLayer = lowLayer ? layer::blended_and_added : layer::added;
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.01)) {
        const float size = uniform(0.8f, 1.2f) * flameSize;
        fx_flame_puff({.position = position,
                       .color = flameColor,
                       .size = size,
                       .life = 0.6,
                       .depthTest = style_.depthTest,
                       .spread = 5,
                       .layer = flameLayer});
    }
    if (sparkInterval != 0) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, sparkInterval)) {
            if (sparksEmitted_ >= sparkCount)
                break;
            spark();
            ++sparksEmitted_;
        }
    }
    if (ringSize > 0) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, style_.ringInterval)) {
            if (ringsEmitted_ >= style_.ringCount)
                break;
            ring(flameLayer);
            ++ringsEmitted_;
        }
    }
    return time < style_.lasts;
}

CMolotov::CMolotov(const Args& args) : CFire(args, bottle)
{
    lowLayer = false;
}

namespace {

FireArgs bottle_burst(const Vec3& position, float strength)
{
    return {.position = position,
            .flameSize = strength,
            .ringSize = strength,
            .sparkSize = strength / 20 + 0.3f,
            .sparkSpeed = 3 * strength,
            .sparkCount = 15,
            .flameColor = 0xA0C85032,
            .sparkColor = 0xC8F0321F,
            .sparkInterval = 0.035,
            .sparkLife = 1.4};
}

} // namespace

CMolotov& fx_molotov_small(const Vec3& position, float strength)
{
    sounds({u"ef063", u"ef064"});
    FireArgs args = bottle_burst(position, strength);
    args.ringSize = 0.9f * strength;
    args.sparkCount = 12;
    args.sparkInterval = 0.04;
    args.sparkLife = 1.2;
    return *new CMolotov(args);
}

CMolotov& fx_molotov_medium(const Vec3& position, float strength)
{
    sounds({u"ef063", u"ef064", u"ef704"});
    return *new CMolotov(bottle_burst(position, strength));
}

void fx_molotov_rings(const Vec3& position, float strength, D3DCOLOR color)
{
    for (const double late : {0.1, 0.18})
        fx_primitive_grow({.texture = u"circle_11",
                           .position = position,
                           .life = 0.4,
                           .size = 4.2f * strength,
                           .color = color,
                           .delay = late});
    fx_primitive_grow({.texture = u"circle_04",
                       .position = position,
                       .life = 0.4,
                       .size = 6 * strength,
                       .color = 0x64FFFFFF,
                       .delay = 0.1});
}

CMolotov& fx_molotov_large(const Vec3& position, float strength)
{
    fx_molotov_rings(position, strength);
    sounds({u"ef063", u"ef064", u"ef704", u"ef703"});
    FireArgs args = bottle_burst(position, strength);
    args.sparkCount = 18;
    args.sparkInterval = 0.03;
    args.sparkLife = 1.6;
    return *new CMolotov(args);
}

CMoveFire::CMoveFire(const Args& args) : Recipe(args)
{
    preload({u"smoke_00"});
}

bool CMoveFire::Update(double dt)
{
    if (crossed(dt, 0.01)) {
        fx_fire_trail({.position = from, .color = color, .size = 2.5f * size, .life = duration})
            .moveTo(to)
            .depthTest(true);
        sounds({u"ef044", u"ef064"});
    }
    for (const Tick tick : ticks(dt, 0.025)) {
        // A flight of no length is over as soon as it starts.
        const double f = duration > 0 ? tick.at / duration : 1.0;
        const Vec3 point = from + (to - from) * static_cast<float>(f);
        const float puff = uniform(0.8f, 1.2f) * size;
        fx_fire_smoke({.position = point, .color = color, .size = puff});
        if (f >= 1.0)
            return false;
    }
    return true;
}

} // namespace efEffect
