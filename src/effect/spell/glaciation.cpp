#include "effect/spell/glaciation.h"

#include "effect/kit/glow_spawners.h"
#include "effect/kit/ice_spawners.h"

#include <algorithm>
#include <cmath>

namespace efEffect {

namespace {

constexpr D3DCOLOR heal_blue = 0xFF6464C8;

/// Where a crystal stands, and how wide and tall it is, for what is strewn around its foot.
struct Foot {
    Vec3 at;
    float width;
    float height;
    double life;
    double delay = 0;
};

/// The glow at the foot, two sparkles up the crystal and a heal glow of `glowScale`.
void decorate(const Foot& foot, float glowScale)
{
    fx_ice_glow(foot.at, 1.2f * foot.width, foot.life).delayed(foot.delay);
    for (const bool second : {false, true}) {
        const float r = uniform();
        fx_ice_sparkle(foot.at + up(r * foot.height), 0.8f * foot.width, foot.life, second)
            .delayed(foot.delay);
    }
    const float r = uniform();
    const double glowLife = uniform(1.5f, 2.2f);
    const float glowSize = uniform(4, 8) * glowScale;
    fx_heal_glow({.position = foot.at + up(r * foot.height),
                  .color = heal_blue,
                  .life = glowLife,
                  .size = glowSize,
                  .rotation = pi / 4,
                  .delay = foot.delay});
}

/// Two pairs of frost clouds of about `size`, each pair with a life of its own.
void frost_twice(const Vec3& at, D3DCOLOR color, float size, double delay = 0)
{
    for (int i = 0; i < 2; ++i) {
        const double life = uniform(0.7f, 0.9f);
        fx_frost_dust(at, color, size * uniform(0.8f, 1.2f), life, delay);
    }
}

int break_size(float size)
{
    return static_cast<int>(size);
}

} // namespace

const std::array<Vec3, CGlaciation::crystal_count>& glaciation_directions()
{
    static const auto table = [] {
        std::array<Vec3, CGlaciation::crystal_count> directions{};
        struct Ring {
            int count;
            float elevation;
            float step;
            float first;
        };
        constexpr Ring rings[] = {{3, 3 * pi / 8, 2 * pi / 3, 0},
                                  {6, pi / 4, pi / 3, pi / 3},
                                  {9, pi / 8, 2 * pi / 9, pi / 6},
                                  {6, 0, pi / 3, pi / 9}};
        std::size_t next = 0;
        directions[next++] = {0, 1, 0};
        for (const Ring& ring : rings)
            for (int i = 0; i < ring.count; ++i)
                directions[next++] = direction_from_angles(
                    ring.elevation, static_cast<float>(i) * ring.step + ring.first);
        return directions;
    }();
    return table;
}

CGlaciation::CGlaciation(const Vec3& position, double life, double delay, float scale)
    : Timeline({.layer = layer::added, .startTime = -delay}), life_(life), position_(position),
      scale_(scale)
{
    const Particle region = carrier_.billboard().at(position).life(life);
    if (scale < 1)
        region.size(0, 0).pivot(0, 1).stretchTo(12 * scale, 12 * scale, ease_quick_rise);
    else
        region.size(100, 100);
    glaciation_directions();
    preload({u"ice_00", u"cross_00", u"wind_00"});
    sounds({u"ef376", u"ef051"}, delay);
}

bool CGlaciation::Update(double dt)
{
    if (!carrier_)
        return false;
    carrier_.advance(dt);
    if (time - dt < 0.6)
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
            const double life = uniform(0.7f, 0.9f);
            fx_frost_dust(position_, 0xC8FFFFFF, 23.8f * scale_ * uniform(0.8f, 1.2f), life);
        }
    if (crystalsMade_ < crystal_count)
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.01)) {
            make_crystal();
            if (crystalsMade_ == crystal_count)
                break;
        }
    if (crystalsMade_ == crystal_count && crossed(dt, life_))
        sounds({u"ef095", u"ef376", u"ef806", u"ef803"});
    return time < life_ + 1.9;
}

void CGlaciation::make_crystal()
{
    const Vec3& v = glaciation_directions()[static_cast<std::size_t>(crystalsMade_)];
    const float k = scale_;
    const double life = life_ - time;
    const float c = 3 * k * uniform(0.8f, 1.2f);
    const float height = 12 * k * (1 + std::asin(v.y) / (pi / 2));
    fx_ice_crystal_model({.position = position_,
                          .life = life,
                          .scale = {c, 0, c},
                          .scaleTo = {c, height, c},
                          .axis = v,
                          .breakSize = break_size(17 * k)});
    for (const D3DCOLOR color : {0xA0643296u, 0xA06464C8u}) {
        const float r = uniform();
        billboard(u"ball_02")
            .at(position_ + v * (std::sqrt(r) * height))
            .size(0.8f * c)
            .color(color)
            .life(life)
            .fade(0.1f, 0.9f)
            .onTop();
    }
    const float r1 = uniform();
    const float r2 = uniform();
    const Vec3 w = random_direction();
    const double glowLife = uniform(1.5f, 2.2f);
    const float glowSize = uniform(2, 4) * k;
    fx_heal_glow(
        {.position = position_ + up(8.5f * k) + w * (std::sqrt(r1) * 8.5f * k * (1 + 0.5f * r2)),
         .color = heal_blue,
         .life = glowLife,
         .size = glowSize,
         .rotation = pi / 4});
    ++crystalsMade_;
}

void CGlaciation::CollectRects(std::vector<RECTF>& rects) const
{
    if (time < life_ && carrier_)
        carrier_.collect(rects);
}

CIce::CIce(const Vec3& position, const Vec3& direction, float spacing, float scale)
    : Timeline({}), position_(position), direction_(direction),
      side_(direction.z, direction.y, -direction.x), scale_(scale), spacing_(spacing)
{
    preload({u"ice_00", u"cross_00", u"wind_00"});
    sounds({u"ef376", u"ef051"});
}

bool CIce::Update(double dt)
{
    if (rowsMade_ < 6)
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.01)) {
            make_row(++rowsMade_);
            if (rowsMade_ == 6)
                break;
        }
    if (rowsMade_ == 6 && time >= 0.8) {
        sounds({u"ef095", u"ef376"});
        if (scale_ >= 0.5f)
            sound(u"ef806");
        if (scale_ >= 0.7f)
            sound(u"ef803");
        return false;
    }
    return true;
}

void CIce::make_row(int row)
{
    // The tilts go round from spot to spot.
    static constexpr Vec3 tilts[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    const float k = scale_;
    for (const float side : {0.0f, 1.0f, -1.0f}) {
        const double life = 0.8 - time;
        const float c = 4 * k * uniform(0.9f, 1.1f);
        const Vec3 foot = position_ + direction_ * (static_cast<float>(row) * spacing_) +
                          side_ * (side * spacing_);
        for (int t = 0; t < 4; ++t) {
            Vec3 at = foot;
            Vec3 axis{0, 1, 0};
            if (t > 0) {
                const Vec3& e = tilts[tiltsMade_++ % 4];
                at = foot + e * 0.7f;
                axis = normalized(e * 2 + up(5));
            }
            fx_ice_crystal_model({.position = at,
                                  .life = life,
                                  .scale = {c, 0, c},
                                  .scaleTo = {c, 24 * k, c},
                                  .axis = axis,
                                  .breakSize = break_size(17 * k)});
            frost_twice(at, 0xA0FFFFFF, 7 * k);
        }
        decorate({.at = foot, .width = c, .height = 24 * k, .life = life}, k);
    }
}

CIce& fx_ice_line(const Vec3& position, float angle, float scale, float spacing)
{
    return *new CIce(position, facing(angle), spacing, scale);
}

void fx_ice_crystal(const Vec3& position, const Vec3& lean, float scale)
{
    const float c = 4 * scale;
    fx_ice_crystal_model({.position = position,
                          .scale = {c, 0, c},
                          .scaleTo = {c, 24 * scale, c},
                          .axis = normalized(lean + up(1)),
                          .breakSize = break_size(17 * scale)});
    frost_twice(position, 0xC8FFFFFF, 7 * scale);
    decorate({.at = position, .width = c, .height = 24 * scale, .life = 0.8}, scale);
    sounds({u"ef376", u"ef051"});
    sounds({u"ef095", u"ef376"}, 0.8);
}

void fx_ice_cluster(const Vec3& position, int count, float scale, bool loud)
{
    const float a = 0.65f * scale;
    const float b = 1.04f * scale;
    const Vec3 offsets[] = {{0, 0, 0}, {a, 0, -a}, {-a, 0, a}, {-a, 0, -a}, {a, 0, a},
                            {0, 0, b}, {0, 0, -b}, {b, 0, 0},  {-b, 0, 0}};
    constexpr float heights[] = {1.3f, 1, 1, 1, 1, 0.8f, 0.8f, 0.8f, 0.8f};
    const int crystals = std::min(count, 9);
    for (int i = 0; i < crystals; ++i) {
        const Vec3 foot = position + offsets[i];
        const double life = 0.8 - 0.01 * i;
        const float c = 4 * scale / 6 * uniform(0.9f, 1.1f);
        const float height = 4 * scale * heights[i];
        fx_ice_crystal_model({.position = foot,
                              .life = life,
                              .scale = {c, 0, c},
                              .scaleTo = {c, height, c},
                              .axis = normalized(offsets[i] + up(14)),
                              .breakSize = break_size(17 * scale / 6)});
        frost_twice(foot, 0xC8FFFFFF, 1.5f * scale);
        decorate({.at = foot, .width = c, .height = height, .life = life}, scale / 6);
    }
    sounds({u"ef376", u"ef051"});
    sounds({u"ef095", u"ef376"}, 0.8);
    if (loud)
        sound(u"ef806", 0.8);
}

void fx_ice_rain(const Vec3& position, float scale, bool loud)
{
    const float k = scale / 6;
    for (int i = 0; i < 5; ++i) {
        const double life = 1.6 - 0.1 * i;
        Vec3 foot = position;
        if (i > 0) {
            const float across = uniform(-1, 1) * scale;
            const float g = i % 2 == 0 ? 1.0f : -1.0f;
            foot += Vec3{g * uniform(0.7f, 1.2f) * scale, 0, across};
        }
        const float f = i == 0 ? 1.4f : 0.8f;
        const float c = uniform(0.9f, 1.1f) * 4 * k * f;
        const float height = 12 * k * f;
        const float drop = i == 0 ? 20.0f : uniform(14, 18);
        const float turn = two_pi * uniform();
        random_bit(); // where the others choose their number of sides
        fx_ice_crystal_model({.position = foot + up(drop),
                              .life = life,
                              .scale = {0, turn, 0},
                              .scaleTo = {c, height, c},
                              .segments = 5,
                              .bottomAlpha = 255,
                              .landsAt = foot,
                              .breakSize = break_size(17 * scale / 6)});
        const double landing = life / 2;
        frost_twice(foot, 0xC8FFFFFF, 1.5f * scale, landing);
        decorate({.at = foot, .width = c, .height = height, .life = life, .delay = landing}, k);
    }
    sounds({u"ef376", u"ef051"}, 0.55);
    sounds({u"ef095", u"ef376"}, 1.1);
    if (loud)
        sound(u"ef806", 1.1);
}

void fx_ice_bloom(const Vec3& position, float scale)
{
    for (int n = 0; n < 2; ++n) {
        const float turn = two_pi * uniform();
        const float c1 = uniform(0.9f, 1.1f) * scale;
        const float c2 = uniform(0.9f, 1.1f) * scale;
        random_bit(); // where the others choose their number of sides
        random_bit();
        fx_ice_crystal_model({.position = position,
                              .life = 1.0,
                              .scaleTo = {c1, c2, c1},
                              .segments = 5,
                              .rings = 5,
                              .bottomAlpha = 255,
                              .drifts = false,
                              .rotation = turn,
                              .uv = {0, 0, 3, 3},
                              .breakSize = break_size(2 * scale)});
        for (const bool second : {false, true}) {
            const float r = uniform();
            const Vec3 w = random_direction();
            fx_ice_sparkle(position + w * (std::sqrt(r) * scale), 0.5f * scale, 1.3, second)
                .delayed(0.1);
        }
        for (int i = 0; i < 2; ++i) {
            const float r1 = uniform();
            const Vec3 w = random_direction();
            const float size = uniform(0.5f, 1) * scale;
            fx_heal_glow({.position = position + w * (1.5f * std::sqrt(r1) * scale),
                          .color = heal_blue,
                          .life = 1.3,
                          .size = size,
                          .rotation = pi / 4,
                          .delay = 0.1});
        }
    }
    sound(u"ef051", 0.1);
    sound(u"ef095", 1.0);
}

} // namespace efEffect
