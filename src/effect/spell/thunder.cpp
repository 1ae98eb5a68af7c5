#include "effect/spell/thunder.h"

#include "corex/random.h"

#include <cmath>

namespace efEffect {

namespace {

inline constexpr int most_draws = 10000;
inline constexpr double strike_interval = 0.01;

} // namespace

CThunder::CThunder(const Args& args) : Recipe(args)
{
    occupied[3 * side + 3] = 1;
}

Vec3 CThunder::NextCell()
{
    for (int draw = 0; draw < most_draws; ++draw) {
        const int i = random_int_in_range() % side;
        const int j = random_int_in_range() % side;
        if (occupied[i * side + j])
            continue;
        occupied[i * side + j] = 1;
        ++strikes;
        const auto across = [](int cell) { return (static_cast<float>(cell - side / 2) + 0.5f) * 6; };
        return {across(i), 0, across(j)};
    }
    // Every cell is struck: somewhere in the disc around them.
    const float angle = two_pi * uniform();
    const float distance = 18 * std::sqrt(uniform());
    return on_circle(angle, distance);
}

void CThunder::Strike(const Vec3& ground)
{
    fx_sky_strike({.position = ground, .height = height, .width = 1.2f * strike, .count = 3, .life = 1.0});
    if (strikes % 2 == 1)
        fx_ground_flash(ground, 0.7, 13 * flash, 0x646464C8);
    NewThunderBall({.centre = ground, .blue = true, .life = 1.1, .scale = 1.2f, .radius = 6 * strike});
}

bool CThunder::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, strike_interval)) {
        Strike(position + NextCell());
        if (strikes >= last_strike)
            return false;
    }
    return true;
}

Particle fx_ground_flash(const Vec3& position, double life, float size, D3DCOLOR color)
{
    return billboard(u"circle_11")
        .at(position)
        .life(life)
        .color(color)
        .growTo(size, ease_sqrt)
        .fade(0, 0.7f)
        .onTop();
}

CThunderVolt::CThunderVolt(const Args& args)
    : Recipe(args, {.layer = layer::added, .startTime = args.startTime})
{
    carrier.billboard()
        .at(position)
        .size(scale / 2, 40)
        .pivot(0, 1)
        .life(1.0)
        .delayed(delay);
    fx_sky_strike({.texture = u"thunder_04",
                   .position = position,
                   .height = 40,
                   .width = scale / 2,
                   .count = 3,
                   .life = 1.0,
                   .delay = delay});
    fx_billboard_grow({.texture = u"circle_11",
                       .position = position,
                       .life = 0.7,
                       .size = 6.5f * scale,
                       .color = 0x50C8C88C,
                       .delay = delay});
    NewThunderBall({.centre = position, .life = 1.0, .scale = 0.35f * scale, .radius = 4 * scale})
        .delayed(delay);
    if (delay > 0) {
        const double life = delay + 1.0;
        primitive(u"ball_02")
            .at(position)
            .life(life)
            .size(2 * scale)
            .color(0xFFC86432)
            .normal({0, 1, 0})
            .fade(static_cast<float>(delay / life), static_cast<float>((delay + 0.5) / life));
    }
    sounds({u"ef153", u"ef931"}, delay);
}

bool CThunderVolt::Update(double dt)
{
    return carrier.advance(dt);
}

void CThunderVolt::CollectRects(std::vector<RECTF>& rects) const
{
    if (carrier && carrier->time >= 0)
        carrier.collect(rects, -0.5f, 0);
}

CLightningVolt::CLightningVolt(const Args& args)
    : Recipe(args, {.layer = layer::added, .startTime = args.startTime, .registered = args.registered})
{
    const double life = 0.02 * length;
    const Vec3 end = position + facing(angle) * length;
    carrier.billboard()
        .at(position)
        .size(0, width / 2)
        .pivot(-angle, 0)
        .life(life)
        .moveTo(end)
        .stretchTo(length / 2, width / 2, ease_volt_envelope)
        .pivotTo(angle, 0);
    const int segments = static_cast<int>(length) / 2;
    for (const float share : {0.35f, 0.15f, 0.15f}) {
        NewLightningRun({.texture = u"thunder_04",
                         .from = position,
                         .via = midpoint(position, end),
                         .to = end,
                         .width = share * width,
                         .jitter = 0.9f * width,
                         .segments = segments,
                         .life = life,
                         .tail = 0.1f * length,
                         .taper = true});
    }
    sounds({u"ef153", u"ef931"});
}

bool CLightningVolt::Update(double dt)
{
    return carrier.advance(dt);
}

void collect_stretched_tall(const Carrier& carrier, std::vector<RECTF>& rects)
{
    carrier.collect(rects, 0, -0.5f);
}

void CLightningVolt::CollectRects(std::vector<RECTF>& rects) const
{
    collect_stretched_tall(carrier, rects);
}

CLightningVolt& fx_lightning_fan(const EffectRequest& request, bool registered)
{
    const float scale = request.scale;
    fx_shine_flash({.position = request.position,
                    .color = 0xC86432,
                    .size = 3 * scale,
                    .endColor = 0xC83232,
                    .life = 0.5});
    const float turn = request.angle() + pi;
    for (int i = 1; i <= 4; ++i) {
        for (const float side : {-1.0f, 1.0f}) {
            const float a = static_cast<float>(i) * pi / 8;
            const Vec3 turned =
                turned_about_vertical({side * std::sin(a), 0, 1.7f * std::cos(a)}, turn);
            const float k = -uniform(4, 6);
            NewLightningRun({.texture = u"thunder_04",
                             .from = request.position,
                             .via = request.position + turned * (k / 2),
                             .to = request.position + turned * k,
                             .width = 0.2f * scale,
                             .jitter = 0.8f * scale,
                             .segments = static_cast<int>(3 * scale),
                             .life = 0.3,
                             .tail = 0.7f * scale,
                             .taper = true,
                             .depthTest = false})
                .delayed(0.02 * (i - 1));
        }
    }
    return spawn<CLightningVolt>({.position = request.position,
                                  .width = scale,
                                  .registered = registered,
                                  .startTime = request.startTime,
                                  .angle = request.angle(),
                                  .length = request.param1});
}

void fx_thunder_ball(const Vec3& position, float scale)
{
    sound(u"ef153");
    NewThunderBall({.centre = position, .blue = true, .life = 0.5, .scale = 0.7f, .radius = 5.5f + 1.5f * scale});
}

} // namespace efEffect
