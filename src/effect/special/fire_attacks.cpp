#include "effect/special/fire_attacks.h"

#include "effect/skill/fire.h"
#include "effect/skill/knife_skill.h"
#include "effect/spell/smoke_emitters.h"

#include <array>
#include <cmath>

namespace efEffect {

namespace {

struct FireballScheme {
    D3DCOLOR flash;
    D3DCOLOR flashEnd;
    D3DCOLOR ball;
    D3DCOLOR flame;
    D3DCOLOR spark;
};

const FireballScheme& fireball_scheme(int scheme)
{
    static constexpr FireballScheme red{0x00C86432, 0x00C83232, 0xC8C85032, 0xA0C85032,
                                        0xC8F0321F};
    static constexpr FireballScheme green{0x00969632, 0x00C86432, 0x96969632, 0x78969632,
                                          0xC8FFD700};
    static constexpr FireballScheme pink{0x00C86496, 0x00643296, 0x96C86496, 0x78C86496,
                                         0xC8C86496};
    static constexpr FireballScheme blue{0x006464C8, 0x003232C8, 0x966464C8, 0x786464C8,
                                         0xC81F32F0};
    static constexpr FireballScheme white{0x00FFFFFF, 0x00FFFFFF, 0x96FFFFFF, 0x78FFFFFF,
                                          0xC8FFFFFF};
    switch (scheme) {
    case 1: return red;
    case 4: return green;
    case 5: return pink;
    case 7: return blue;
    default: return white;
    }
}

} // namespace

CFireball::CFireball(const Args& args) : Recipe(args)
{
    trail(u"smoke")
        .at(from)
        .life(duration)
        .size(size)
        .color(color)
        .moveTo(to)
        .growTo(0)
        .fade(0.1f, 1.0f)
        .afterImages(0.033, 0.3);
    sounds({u"ef064", u"ef063"});
}

bool CFireball::Update(double dt)
{
    for (const Tick tick : ticks(dt, 0.025)) {
        // A ball that takes no time is where it is going from the start.
        const double f = duration > 0 ? tick.at / duration : 1.0;
        const Vec3 point = from + (to - from) * static_cast<float>(f);
        const float puff = uniform(0.7f, 0.8f) * size;
        fx_fire_smoke({.position = point, .color = color, .size = puff});
    }
    return time < duration;
}

void fx_fireball_attack(const Vec3& position, const Vec3& target, int scheme, float size,
                        double duration)
{
    const FireballScheme& colors = fireball_scheme(scheme);
    fx_shine_flash({.position = position,
                    .color = colors.flash,
                    .size = 2 * size,
                    .endColor = colors.flashEnd,
                    .life = 0.5});
    const Vec3 aim = normalized(3 * normalized(target - position) + random_direction());
    for (int i = 0; i < 8; ++i) {
        const Vec3 way = normalized(3 * aim + random_direction());
        const float push = 2 + uniform();
        const float puff = uniform(0.3f, 0.4f) * size;
        fx_fire_smoke(
            {.position = position, .color = colors.ball, .size = puff, .drift = way * push});
    }
    new CFireball(
        {.from = position, .to = target, .color = colors.ball, .duration = duration, .size = size});
    const float q = size / 3;
    for (int i = 0; i < 3; ++i) {
        const float z = 7.0f * static_cast<float>(i);
        const FireArgs fire{.flameSize = (i == 0 ? 4 : 3) * q,
                            .ringSize = (i == 0 ? 4 : 3) * q,
                            .sparkSize = 0.5f,
                            .sparkSpeed = 12,
                            .sparkCount = i == 0 ? 18 : 0,
                            .flameColor = colors.flame,
                            .sparkColor = colors.spark,
                            .sparkInterval = 0.03,
                            .sparkLife = 1.6};
        const double delay = duration + 0.15 * i;
        for (const float side : {1.0f, -1.0f}) {
            if (i == 0 && side < 0)
                break;
            FireArgs placed = fire;
            placed.position = target + Vec3{0, 0, side * z};
            (new CFire(placed))->delayed(delay);
        }
    }
    sounds({u"ef063", u"ef064", u"ef704", u"ef703"}, duration);
}

CMorningShot::CMorningShot(const Args& args) : Recipe(args)
{
    billboard(u"frypan", layer::cut_out)
        .at(target + up(40))
        .life(duration)
        .size(size)
        .moveTo(target);
}

void CMorningShot::burst() const
{
    const float b = 5 * size;
    fx_ball_spray({.position = target, .color = 0xC8C86432, .size = b});
    fx_impact_rings(
        {.position = target, .color = 0xF0C83232, .size = b, .count = 2, .flashFactor = 1.4f});
    fx_hit2_ring({.position = target,
                  .color = 0xF0C83232,
                  .size = 1.2f * b,
                  .count = 12,
                  .widthFactor = 1,
                  .lifeFactor = 0.8});
}

bool CMorningShot::Update(double dt)
{
    if (crossed(dt, duration)) {
        fx_slash_rings(target, 5 * size);
        burst();
        sounds({u"sb005", u"sb001", u"sb000", u"sb006", u"ef909", u"ef044", u"ef703"});
    }
    if (crossed(dt, duration + 0.12)) {
        burst();
        return false;
    }
    return true;
}

void fx_fire_whirlpool(const Vec3& position, float size, double speed)
{
    // Two arms that wind inwards, two turns in 50 steps, to the great fires at the centre.
    for (int i = 0; i <= 50; ++i) {
        const float angle = pi / 2 + 0.25132743f * static_cast<float>(i);
        const float radius = 23 * size * std::sqrt(1 - static_cast<float>(i) / 50);
        const Vec3 offset = on_circle(angle, radius);
        const bool centre = i == 50;
        FireArgs fire{.flameSize = (centre ? 5 : 1.2f) * size,
                      .ringSize = (centre ? 5 : 1.5f) * size,
                      .sparkSize = centre ? 0.6f : 0,
                      .sparkSpeed = centre ? 13.5f : 0,
                      .sparkCount = centre ? 36 : 0,
                      .flameColor = 0xA0C85032,
                      .sparkColor = 0xC8F0321F,
                      .sparkInterval = 0.04,
                      .sparkLife = centre ? 1.6 : 0.7};
        for (const Vec3& at : {position + offset, position - offset}) {
            fire.position = at;
            (new CFire(fire))->delayed(0.04 * i / speed);
        }
    }
    sounds({u"ef063", u"ef064", u"ef704", u"ef703", u"ef077b", u"ef078b", u"ef929b", u"ef082"},
           2.0 / speed);

    for (int i = 0; i < 20; ++i) {
        const float width = uniform(9, 12) * size;
        const float height = uniform(0.5f, 3.0f) * size;
        const float turn = two_pi * uniform();
        const Particle whirl = primitive(u"wind_00")
                                   .at(position + up(height))
                                   .life(0.7)
                                   .size(width)
                                   .rotation(turn)
                                   .color(0x64C85032)
                                   .normal(up(1));
        const float rate = uniform(0.5f, 1.0f);
        const float sign = random_bit() ? 1.0f : -1.0f;
        const double late = (2 + 0.2 * random_unit()) / speed;
        whirl.growTo(3 * width, ease_sqrt).spin(sign * rate).fade(0.2f, 0.6f).delayed(late);
    }

    const Vec3 blast = position + up(3 * size);
    for (int i = 0; i < 3; ++i)
        fx_ring_model({.position = blast,
                       .innerColor = 0xC8C85032,
                       .size = 32 * size,
                       .outerColor = 0xC8C86432,
                       .vExtent = 0.3f,
                       .life = 0.5})
            .delayed((2.2 + 0.05 * i) / speed);
    for (const D3DCOLOR color : {0x78FFFFFFu, 0x78C85032u})
        spawn<CConcentrate>({.centre = blast,
                             .color = color,
                             .duration = 0.15,
                             .interval = 0.005,
                             .lengthScale = 24 * size,
                             .widthScale = 0.2f})
            .delayed(2.2 / speed);
    for (int k = 0; k < 2; ++k)
        sounds({u"ef077", u"ef147", u"ef148"}, 0.8 * k / speed);
}

void fx_fire_whirlpool_rings(const Vec3& position, float size)
{
    fx_fire_whirlpool(position, size, 2.0);
    for (int k = 1; k <= 3; ++k) {
        const float radius = 6 * size * static_cast<float>(k);
        const float offset = k == 2 ? 0.3926991f : 0;
        for (int m = 0; m < 8; ++m) {
            const float angle = static_cast<float>(m) * pi / 4 + offset;
            (new CFire({.position = position + on_circle(angle, radius),
                        .flameSize = 2.4f * size,
                        .ringSize = 3 * size,
                        .sparkSize = 0,
                        .sparkSpeed = 0,
                        .sparkCount = 24,
                        .flameColor = 0xA0C85032,
                        .sparkColor = 0xC8F0321F,
                        .sparkInterval = 0.04,
                        .sparkLife = 0.8}))
                ->delayed(1.2 + 0.15 * k);
        }
    }
    sounds({u"ef078b", u"ef079"}, 1.0);
}

} // namespace efEffect
