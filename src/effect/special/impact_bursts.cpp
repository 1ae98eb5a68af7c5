#include "effect/special/impact_bursts.h"

#include "effect/skill/rotate_hit.h"
#include "effect/skill/slash_strikes.h"

#include <cstdlib>

namespace efEffect {

namespace {

inline constexpr double cross_interval = 0.04;

/// The colour with its alpha cut to `fifths` fifths, counted in whole fifths.
constexpr D3DCOLOR alpha_fifths(D3DCOLOR color, int fifths)
{
    return with_alpha(color, fifths * (alpha_of(color) / 5));
}

struct BurstColors {
    D3DCOLOR tongue;
    D3DCOLOR disc;
    D3DCOLOR sparks;
    D3DCOLOR ring;
};

constexpr BurstColors red_burst{0x64C83232, 0xFFC85032, 0xC83232, 0x64C85032};
constexpr BurstColors orange_burst{0x64C86432, 0xFFC89664, 0xC86432, 0x64C89664};

/// A spark thrown up out of the burst; the higher the tongue, the higher it flies.
void burst_spark(const ImpactBurstArgs& args, D3DCOLOR rgb)
{
    const float w = (0.1f + 0.4f * uniform()) * args.width;
    const D3DCOLOR color = random_alpha(rgb, 140, 115);
    const double life = 0.8 + 0.4 * random_unit();
    const Particle spark = billboard(u"ball_02").at(args.position).size(w).color(color).life(life);
    const float a1 = random_angle();
    const float a2 = random_angle();
    const Vec3 v = direction_from_angles(a1, a2);
    const float k = 5 - 4 * uniform();
    const float m = (1 + uniform()) * args.height / 18;
    const float lift = (20 + 20 * uniform()) * args.height / 18;
    spark.ballistic({k * m * v.x, k * v.y + lift, k * m * v.z}, {0, -10, 0})
        .fade(0, 0.7f)
        .depthTest(args.depthTest)
        .startAt(args.startTime);
}

} // namespace

bool CFatalHit::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, cross_interval)) {
        // An X: two bars at right angles, the first an eighth of a turn past the angle.
        for (const float quarters : {0.0f, 1.570796f})
            fx_slash_line({.position = position,
                           .length = length,
                           .color = color,
                           .rotation = angle + 0.7853982f + quarters,
                           .thickness = length / 20 * widthScale});
        if (++flashCount == flashes)
            return false;
    }
    return true;
}

void fx_fatal_hit(const Vec3& position, D3DCOLOR color, float size, D3DCOLOR streakColor)
{
    for (int i = 0; i < 2; ++i) {
        fx_billboard_grow({.texture = u"ball_03",
                           .position = position,
                           .life = 0.4,
                           .size = 1.6f * size,
                           .color = 0x78F0F0F0,
                           .layer = layer::subtracted,
                           .delay = 0.05 * i});
        fx_billboard_grow({.texture = u"circle_11",
                           .position = position,
                           .life = 0.4,
                           .size = 1.6f * size,
                           .color = half_alpha(color),
                           .delay = 0.05 * i});
    }
    fx_hit1_flashes(position, 1.6f * size, alpha_fifths(color, 4));
    fx_hit2_streaks({.position = position,
                     .color = streakColor,
                     .width = 0.1f,
                     .length = 1.2f * size,
                     .lifeFactor = 1});
    spawn<CFatalHit>({.position = position,
                      .length = 7.5f * 0.8f * size,
                      .color = alpha_fifths(color, 3),
                      .angle = -0.1f,
                      .widthScale = 1});
    sounds({u"sb021", u"sb023"});
}

void fx_impact_burst(const ImpactBurstArgs& args)
{
    const BurstColors& colors = args.red ? red_burst : orange_burst;
    fx_flame_tongue({.position = args.position,
                     .color = colors.tongue,
                     .width = 2 * args.width,
                     .height = args.height,
                     .life = args.life,
                     .depthTest = args.depthTest,
                     .startTime = args.startTime});
    fx_primitive_grow_fast({.texture = u"circle_02",
                            .position = args.position,
                            .life = 1.2 * args.life,
                            .size = 1.7f * args.width,
                            .color = colors.disc})
        .depthTest(args.depthTest)
        .startAt(args.startTime);
    for (int i = 0; i < 8; ++i)
        burst_spark(args, colors.sparks);
    fx_primitive_grow_fast({.texture = u"circle_04",
                            .position = args.position,
                            .life = 1.1 * args.life,
                            .size = 1.2f * args.width,
                            .color = colors.ring})
        .depthTest(args.depthTest)
        .startAt(args.startTime);
}

void fx_impact_grid(const Vec3& point, int n, float size, double delay)
{
    const int r = n - 1;
    for (int a = -r; a <= r; ++a)
        for (int b = -r; b <= r; ++b)
            if (std::abs(a) + std::abs(b) <= r)
                fx_impact_burst({.position = point + Vec3{5 * b * size / 10, 0, 5 * a * size / 10},
                                 .height = 0.8f * size,
                                 .width = 0.4f * size,
                                 .startTime = -0.02 * a - delay});
}

void fx_impact_grid_hit(const Vec3& point, float size)
{
    fx_impact_grid(point, 3, size, 0);
    spawn<CRotateHit>(
        {.position = point, .size = 1.2f * size, .color = 0xC8C85032, .duration = 0.3});
    sounds({u"ef060", u"ef061", u"ef073", u"ef810"});
}

} // namespace efEffect
