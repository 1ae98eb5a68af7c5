#include "effect/spell/blizzard.h"

#include <cmath>

namespace efEffect {

namespace {

/// The slant of the wind, from straight up.
constexpr float wind_angle = -1.9198622f;

} // namespace

CBlizzard::CBlizzard(const Args& args)
    : Recipe(args, {.layer = args.region ? layer::added : layer::none,
                    .startTime = args.startTime,
                    .registered = !args.region})
{
    if (region)
        region_.billboard().at(position).life(life).size(0, 0).stretchTo(size, size, ease_root16);
    if (disc)
        billboard(u"circle_11")
            .at(position)
            .color(0x786464C8)
            .life(life)
            .growTo(size, ease_root16)
            .fade(0, 0.8f)
            .onTop();
}

bool CBlizzard::Update(double dt)
{
    if (region && !region_.advance(dt))
        return false;
    for (const Tick tick : ticks(dt, 0.01)) {
        for (int k = 0; k < 4; ++k)
            streak(4 * tick.index + k);
        flake();
    }
    return region || life > time;
}

void CBlizzard::streak(int i) const
{
    const double streakLife = uniform_time(0.3, 0.4);
    const float length = uniform(0.2f, 0.4f) * spread;
    const float width = uniform(0.002f, 0.02f) * length;
    const int alpha = random_below(80) + 160;
    const bool right = i % 2 == 1;
    const float sign = right ? 1.0f : -1.0f;
    const float angle = right ? wind_angle : pi + wind_angle;
    const float v = uniform(-1, 1);
    const float f = region ? 1 : 2 - std::abs(v);
    const float across = uniform();
    const Vec3 start{position.x + sign * across * spread * f,
                     position.y + spread * v + sign * 0.3f * spread, position.z};
    const float travel = uniform(2.7f, 3.2f);
    fx_spark_rise({.position = start,
                   .color = with_alpha(0xFFFFFF, alpha),
                   .width = width,
                   .height = length * f,
                   .life = streakLife,
                   .rotation = angle,
                   .travel = travel});
}

void CBlizzard::flake() const
{
    const double flakeLife = uniform_time(0.6, 0.8);
    const float s = uniform(0.05f, 0.1f) * spread;
    const int alpha = random_below(80) + 160;
    const float v = uniform(-1, 1);
    const float d = region ? 1 : std::cos((0.5f * v - 0.2f) * pi) * 0.5f + 1;
    const float c = region ? 1 : 1.2f;
    const Vec3 start{position.x + spread * d, position.y + spread * v * c + 0.3f * spread,
                     position.z};
    const Vec3 blown{std::sin(wind_angle), std::cos(wind_angle), 0};
    billboard(u"ball_02")
        .at(start)
        .size(0.5f * s, s)
        .rotation(wind_angle)
        .color(with_alpha(0xFFFFFF, alpha))
        .life(flakeLife)
        .moveTo(start + blown * (2 * spread * d), ease_sin_half)
        .fade(0.1f, 0.9f)
        .onTop();
}

void CBlizzard::CollectRects(std::vector<RECTF>& rects) const
{
    if (region_)
        region_.collect(rects);
}

namespace {

/// Storms without areas, for i = 0 and 1 each a little wider; `wide` adds a larger pair.
void blizzards(const Vec3& position, float scale, bool wide, bool discs)
{
    for (int i = 0; i < 2; ++i) {
        const float k = 1 + 0.3f * static_cast<float>(i);
        new CBlizzard({.position = position,
                       .region = false,
                       .disc = discs,
                       .size = 8 * scale,
                       .spread = 12 * scale * k});
        if (wide)
            new CBlizzard({.position = position,
                           .region = false,
                           .disc = discs,
                           .size = 11 * scale,
                           .spread = 16.5f * scale * k});
    }
}

} // namespace

void spawn_blizzard_pair(const Vec3& position, float scale)
{
    blizzards(position, scale, false, true);
    sounds({u"ef077b", u"ef117c", u"ef121"});
}

void spawn_blizzard_double_pair(const Vec3& position, float scale)
{
    blizzards(position, scale, true, true);
    sounds({u"ef077b", u"ef117c", u"ef121", u"ef075"});
}

void spawn_blizzard_storm(const Vec3& position, float scale)
{
    blizzards(position, scale, true, false);
}

void spawn_blizzard_streaks(const Vec3& position, float scale)
{
    blizzards(position, scale, false, false);
}

bool tween_vortex(Vec3& out, const Vec3& start, TweenTime at, const Tween3& tween)
{
    const float e = tween.eased(at);
    const float angle = tween.p1.x + 4 * pi * e * e;
    const float radius = tween.p1.y * (1 - std::pow(e, 0.25f));
    out = {start.x + std::sin(angle) * radius, start.y + e * e * e * tween.p1.z,
           start.z + std::cos(angle) * radius};
    return true;
}

void spawn_frost_burst(const Vec3& centre, float scale)
{
    const float s = scale;
    for (int i = 0; i < 10; ++i) {
        const Shape ring = cylinder(u"effect06", {.segments = 32, .top = 0.5f, .bottom = 1.0f});
        if (ring->model.vertices().empty()) {
            delete &*ring;
            continue;
        }
        ring.at(centre)
            .scale({4 * s, 0, 4 * s})
            .colors(0x506464C8, 0x783232C8)
            .uv(0, 0, 8, 1)
            .life(0.7)
            .startAt(-0.1 * i)
            .scaleTo({0, 0, 0})
            .ringColors(0x506464C8, 0x783232C8)
            .fade(0.4f, 0.9f);
    }
    for (int o = 0; o < 6; ++o)
        for (int t = 0; t < 50; ++t) {
            const float size = uniform(0.3f, 0.45f) * s;
            const float turn = two_pi * uniform();
            const float grey = uniform(0.7f, 1.0f) * 0.94117653f;
            billboard(u"smoke", layer::blended)
                .at(centre)
                .size(size)
                .rotation(turn)
                .color(0x78F0F0F0)
                .life(0.8)
                .startAt(-0.02 * t)
                .positionTween({.function = tween_vortex,
                                .p1 = {static_cast<float>(o) * pi / 3, 6 * s, 5 * s}})
                .growTo(1.5f * size, ease_sqrt)
                .fade(0.15f, 0.7f)
                .colorTween({.function = tween_lerp<Vec4>,
                             .curve = ease_square,
                             .p1 = {grey, grey, grey, 0.47058827f}});
        }
    for (int t = 0; t < 25; ++t) {
        const float u = static_cast<float>(t) / 25;
        const float a = two_pi * uniform();
        const float m = uniform(0.9f, 1.1f);
        const float q = (1 - std::pow(u, 0.25f)) * 6 * s * m;
        const float rise = uniform(0.7f, 1.3f) * 5 * s * u;
        const float size = uniform(0.15f, 0.3f) * s;
        billboard(u"cross_01")
            .at(centre + Vec3{q * std::cos(a), rise, q * std::sin(a)})
            .size(size)
            .rotation(pi / 4)
            .life(0.3)
            .startAt(-0.04 * t - 0.4)
            .fade(0.4f, 0.6f)
            .onTop();
    }
    sounds({u"ef048", u"ef075", u"ef098", u"ef112", u"ef077"});
}

} // namespace efEffect
