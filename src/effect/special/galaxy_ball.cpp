#include "effect/special/galaxy_ball.h"

#include "effect/special/auras.h"
#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {

namespace {

struct GalaxyColors {
    D3DCOLOR inflow;
    D3DCOLOR ground; ///< Of the glow and of the strike's rings.
    std::array<D3DCOLOR, 4> discs;
    D3DCOLOR ringInner;
    D3DCOLOR ringOuter;
    Texture bolts; ///< Empty: the bolt's own.
};

const GalaxyColors& colors_of(bool blue)
{
    static constexpr GalaxyColors gold{
        0xB4C8B450, 0xA0969632, {0xC8000000, 0xB4FFD700, 0xA0C86432, 0x8C969632},
        0xC8DC644B, 0xC8964B4B, u"thunder_04"};
    static constexpr GalaxyColors sky{
        0xB46450DC, 0xF06464C8, {0xC8000000, 0xB46464C8, 0xB4643296, 0xB43232C8},
        0xC84B4BDC, 0xC8644B96, {}};
    return blue ? sky : gold;
}

/// 4 to 7 segments.
int bolt_segments()
{
    return 4 + random_int_in_range() % 4;
}

} // namespace

bool CGalaxyBall::Update(double dt)
{
    // The first time it gets there: the ball starts late, and its frames may add up a rounding
    // short of the moment.
    if (time >= opens_at && !opened_) {
        opened_ = true;
        open();
    }
    if (time < fadeStart * duration - 0.2) {
        const double g = std::min(1.0, time / (growShare * duration));
        const auto reach = static_cast<float>((0.05 + 0.3 * g) * size);
        // The interval shrinks as the ball grows.
        const double interval = 0.3 - 0.15 * g;
        const int steps =
            static_cast<int>(std::floor(time / interval) - std::floor((time - dt) / interval));
        for (int i = 0; i < steps; ++i) {
            crackle(reach);
            ++crackles_;
        }
    }
    return time < duration;
}

void CGalaxyBall::open() const
{
    const GalaxyColors& colors = colors_of(blue);
    for (int i = 0; i < 4; ++i) {
        const BallDisc& disc = ball_discs[i];
        const float turn = static_cast<float>(i) * pi / 4;
        const float reach = size * disc.size;
        const Particle shown = billboard(disc.texture, disc.layer)
                                   .at(centre)
                                   .rotation(turn)
                                   .color(colors.discs[i])
                                   .life(duration)
                                   .sizeTween({.function = tween_lerp2_early,
                                               .curve = ease_linear,
                                               .p1 = {reach, reach},
                                               .p2 = {growShare, growShare}})
                                   .fade(0, fadeStart)
                                   .onTop()
                                   .startAt(time); // in step with the ball
        if (disc.turns != 0)
            shown.turnTo(turn + disc.turns * 4 * pi);
    }
}

void CGalaxyBall::crackle(float reach) const
{
    for (int m = 0; m < 3; ++m) {
        const Vec3 d = random_direction();
        const float jitter = (1.8f + 0.4f * uniform()) * reach;
        NewLightningVolt({.texture = colors_of(blue).bolts,
                          .from = centre + 0.5f * reach * d,
                          .to = centre + 2.2f * reach * d,
                          .width = m == 0 ? reach : 0.5f * reach,
                          .jitter = jitter,
                          .segments = bolt_segments(),
                          .life = 0.4,
                          .taper = true});
    }
}

void fx_galaxy_ball(const Vec3& position, bool blue, float scale, double duration)
{
    const GalaxyColors& colors = colors_of(blue);
    const Vec3 centre = position + up(12);
    const double gather = 0.7 * duration / 3;
    const double step = duration / 150;
    const double burst = 100 * step + gather;
    for (int i = 0; i < 100; ++i) {
        const Vec3 d = random_direction();
        const float far = (5 + 2.5f * uniform()) * scale;
        const float half = (0.3f + 0.3f * uniform()) * scale;
        billboard(u"ball_05")
            .at(centre + far * d)
            .size(half)
            .color(colors.inflow)
            .life(gather)
            .moveTo(centre, ease_square)
            .fade(0.2f, 0.98f)
            .onTop()
            .delayed(step * i);
    }
    primitive(u"ball_05")
        .at(position)
        .color(colors.ground)
        .life(duration)
        .sizeTween({.function = tween_lerp2_early,
                    .curve = ease_linear,
                    .p1 = {7.5f * scale, 7.5f * scale},
                    .p2 = {0.6f, 0.6f}})
        .fade(0.6f, 0.98f)
        .delayed(gather);
    spawn<CGalaxyBall>({.duration = duration, .centre = centre, .size = 5 * scale, .blue = blue})
        .delayed(gather);
    for (int i = 0; i < 3; ++i) {
        fx_ring_model({.position = centre,
                       .innerColor = colors.ringInner,
                       .size = 32 * scale,
                       .outerColor = colors.ringOuter,
                       .vExtent = 0.3f,
                       .life = 0.5})
            .delayed(burst + 0.05 * i);
    }
    for (const D3DCOLOR color : {D3DCOLOR{0x78FFFFFF}, half_alpha(colors.ground)}) {
        spawn<CConcentrate>({.centre = centre,
                             .color = color,
                             .duration = 0.15,
                             .interval = 0.005,
                             .lengthScale = 24 * scale,
                             .widthScale = 0.2f})
            .delayed(burst);
    }
    for (int j = 0; j < 8; ++j) {
        for (int k = 0; k < 2; ++k) {
            const double delay = burst + 0.2 * random_unit();
            const float angle = (static_cast<float>(j) + 0.5f * static_cast<float>(k)) * pi / 4;
            const Vec3 ground = position + on_circle(angle, k == 0 ? 10.0f : 20.0f);
            const Vec3 bend = ground + up(8.4f);
            for (int m = 0; m < 3; ++m) {
                const float jitter = (1.8f + 0.4f * uniform()) * 1.5f * scale;
                NewLightningVolt({.texture = colors.bolts,
                                  .from = centre,
                                  .via = bend,
                                  .to = ground,
                                  .width = (m == 0 ? 1.5f : 0.75f) * scale,
                                  .jitter = jitter,
                                  .segments = bolt_segments(),
                                  .life = 0.7,
                                  .taper = true})
                    .delayed(delay);
            }
            fx_billboard_grow({.texture = u"circle_11",
                               .position = ground,
                               .life = 0.7,
                               .size = 9 * scale,
                               .color = with_alpha(colors.ground, 2 * alpha_of(colors.ground) / 3),
                               .delay = delay});
            NewThunderBall({.centre = ground,
                            .blue = blue,
                            .life = 1.1,
                            .scale = 1.2f * scale,
                            .radius = 9 * scale})
                .delayed(delay);
        }
    }
    sounds({u"ef075", u"ef104", u"ef077"});
    sound(u"ef940", gather + 0.1);
    sounds({u"ef146b", u"ef930", u"ef931", u"ef933"}, burst);
}

} // namespace efEffect
