#include "effect/special/auras.h"

#include <array>

namespace efEffect {

namespace {

constexpr Setup held{.layer = layer::added, .registered = false};

struct BallColors {
    D3DCOLOR spark;
    std::array<D3DCOLOR, 4> rings;
};

const BallColors& ball_colors(int variant)
{
    static constexpr BallColors red{0xC6C85032, {0xC8000000, 0xB4C85032, 0xA0C83232, 0x8CC86432}};
    static constexpr BallColors gold{0xB4C86432, {0xC8000000, 0xB4FFD700, 0xA03C3C14, 0x8CC86432}};
    static constexpr BallColors violet{0xC6C86496,
                                       {0xC8000000, 0xB4C86496, 0xA028143C, 0x8C643296}};
    static constexpr BallColors blue{0xB46464C8, {0xC8000000, 0xB487CDEB, 0xA03232C8, 0x8C6464C8}};
    static constexpr BallColors green{0xB432C832, {0xC8000000, 0xB464FA14, 0xA0145014, 0x8C32C832}};
    switch (variant) {
    case 1: return red;
    case 4: return gold;
    case 5: return violet;
    case 7: return blue;
    default: return green;
    }
}

} // namespace

CEnergyBall::CEnergyBall(const Args& args) : Recipe(args, held) {}

bool CEnergyBall::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, spark_interval))
        spark();
    for ([[maybe_unused]] const Tick tick : ticks(dt, ring_interval))
        rings();
    return true;
}

void CEnergyBall::spark() const
{
    const float r = 0.3f * size;
    const float elevation = random_angle();
    const float azimuth = random_angle();
    const Vec3 out = direction_from_angles(elevation, azimuth);
    const float far = (4 + 2 * uniform()) * r;
    const float half = (0.3f + 0.3f * uniform()) * r;
    billboard(u"ball_05")
        .at(position + far * out)
        .life(0.4)
        .size(half)
        .color(ball_colors(variant).spark)
        .moveTo(position, ease_square)
        .fade(0.2f, 0.98f);
}

void CEnergyBall::rings() const
{
    const BallColors& colors = ball_colors(variant);
    for (int i = 0; i < 4; ++i) {
        const BallDisc& disc = ball_discs[i];
        const float turn = static_cast<float>(i) * pi / 4;
        const float reach = size * disc.size;
        const Particle ring = billboard(disc.texture, disc.layer)
                                  .life(0.5)
                                  .at(position)
                                  .rotation(turn)
                                  .color(colors.rings[i])
                                  .sizeTween({.function = tween_lerp2_early,
                                              .curve = ease_linear,
                                              .p1 = {reach, reach},
                                              .p2 = {0.45f, 0.45f}})
                                  .fade(0, 0.55f);
        if (disc.turns != 0)
            ring.turnTo(turn + disc.turns * 4 * pi);
    }
}

CMagma::CMagma(const Args& args) : Recipe(args, held) {}

bool CMagma::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, interval)) {
        const float pool = 1.7f * 0.7f * size;
        fx_primitive_grow_fast({.texture = u"circle_02",
                                .position = position,
                                .life = 0.5,
                                .size = pool,
                                .color = 0xFFC89664});
        fx_primitive_grow_fast({.texture = u"circle_02",
                                .position = position,
                                .life = 0.5,
                                .size = pool,
                                .color = 0xC8000000,
                                .layer = layer::blended});
        for (int i = 0; i < 8; ++i)
            spark();
    }
    return true;
}

void CMagma::spark() const
{
    const float half = (0.1f + 0.4f * uniform()) * 0.7f * size;
    const int alpha = 140 + static_cast<int>(xorshift128_next() % 115);
    const double life = 0.8 + 0.4 * random_unit();
    const float elevation = random_angle();
    const float azimuth = random_angle();
    const Vec3 d = direction_from_angles(elevation, azimuth);
    const float m = 5 - 4 * uniform();
    const float speed = (2 + uniform()) * size / 9;
    const float lift = (20 + 20 * uniform()) * size / 9;
    // The upward part takes the direction without the speed.
    billboard(u"ball_02")
        .at(position)
        .life(life)
        .size(half)
        .color(with_alpha(0xC86432, alpha))
        .ballistic({m * speed * d.x, lift + m * d.y, m * speed * d.z}, up(-30))
        .fade(0, 0.7f);
}

} // namespace efEffect
