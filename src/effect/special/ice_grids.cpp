#include "effect/special/ice_grids.h"

#include "effect/kit/glow_spawners.h"
#include "effect/kit/ice_spawners.h"
#include "effect/random_fraction.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace efEffect {

namespace {

/// The centre, the four points along the axes, and the four diagonal ones half as far.
std::array<Vec3, 9> cross_offsets(float b)
{
    const float h = b / 2;
    return {{{0, 0, 0},
             {0, 0, b},
             {0, 0, -b},
             {b, 0, 0},
             {-b, 0, 0},
             {h, 0, -h},
             {-h, 0, h},
             {-h, 0, -h},
             {h, 0, h}}};
}

/// Turned about the vertical by `yaw`.
Vec3 yawed(const Vec3& v, float yaw)
{
    if (yaw == 0)
        return v;
    const float c = std::cos(yaw);
    const float s = std::sin(yaw);
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

/// The crystal, its dust, glows and heal glow, at one point of the cross.
void shatter_crystal(const Vec3& q, const Vec3& offset, float size, float frost, float yaw,
                     float lean, double life, double delay)
{
    const float height = 24 * size;
    const float w = 4 * size * uniform(0.9f, 1.1f);
    fx_ice_crystal_model({.position = q,
                          .life = life,
                          .startTime = -delay,
                          .scale = {w, 0, w},
                          .scaleTo = {w, height, w},
                          .axis = yawed(normalized({lean * offset.x, 14, lean * offset.z}), yaw),
                          .breakSize = static_cast<int>(17 * size)});
    if (frost > 0)
        for (int i = 0; i < 2; ++i) {
            const double dustLife = 0.7 + 0.2 * random_unit();
            fx_frost_dust(q, 0xC8FFFFFF, 7 * frost * uniform(0.8f, 1.2f), dustLife, delay);
        }
    fx_ice_glow(q, 1.2f * w, life).delayed(delay);
    // Their heights up the crystal are fractions short of a whole, as the angles' are.
    for (const bool second : {false, true}) {
        const float h = random_fraction() * height;
        fx_ice_sparkle(q + up(h), 0.8f * w, life, second).delayed(delay);
    }
    const double glowLife = 1.5 + 0.7 * random_unit();
    const float h = random_fraction() * height;
    const float glowSize = (4 + 4 * uniform()) * size;
    fx_heal_glow({.position = q + up(h),
                  .color = 0xFF6464C8,
                  .life = glowLife,
                  .size = glowSize,
                  .rotation = pi / 4,
                  .delay = delay});
}

/// Ring alphas of grids of 1 to 6 cells from the centre; larger ones take the last.
constexpr std::array<int, 6> ring_alphas = {180, 128, 96, 64, 48, 32};

void thunder_cell(const ThunderGridArgs& args, const Vec3& ground, bool ball, int alpha)
{
    const Vec3 top = ground + up(40);
    const int bolts = args.diamond ? 3 : 2;
    for (int k = 0; k < bolts; ++k) {
        CLightningVolt& bolt = NewLightningVolt({.texture = args.blue ? u"" : u"thunder_04",
                                                 .from = top,
                                                 .via = midpoint(top, ground),
                                                 .to = ground,
                                                 .width = (k == 0 ? 0.8f : 0.4f) * args.size,
                                                 .life = 1.0});
        bolt.taperEnds = true;
        bolt.startAt(-args.delay);
    }
    // The size enters twice, as the grids have always had it.
    fx_billboard_grow({.texture = u"circle_11",
                       .position = ground,
                       .life = 0.7,
                       .size = 5 * args.size * args.size,
                       .color = with_alpha(args.blue ? 0x6464C8 : 0xC86432, alpha),
                       .delay = args.delay});
    if (ball)
        NewThunderBall({.centre = ground,
                        .blue = args.blue,
                        .life = 1.0,
                        .scale = 0.7f,
                        .radius = 5 * args.size * args.ballFactor * args.size})
            .startAt(-args.delay);
}

} // namespace

double fx_ice_shatter(const Vec3& point, float size, float frost, float yaw, float lean,
                      float spacing, double delay)
{
    const auto offsets = cross_offsets(spacing);
    for (int i = 0; i < 9; ++i)
        shatter_crystal(point + offsets[i], offsets[i], size, frost, yaw, lean, 0.8 - 0.01 * i,
                        delay);
    sounds({u"ef376", u"ef051"}, delay);
    sounds({u"ef095", u"ef376"}, delay + 0.8);
    return 0.8;
}

void fx_ice_tower(const Vec3& point, float size, double delay)
{
    for (int k = 0; k < 5; ++k) {
        const Vec3 q = point + up(4.0f * k);
        const double t = delay + 0.1 * k;
        const double stands = fx_ice_shatter(q, (k == 0 ? 0.75f : 0.5f) * size, 0, pi / 4,
                                             k == 0 ? 2.5f : 1.0f, 4, t);
        for (int m = 0; m < 2; ++m) {
            const double dustLife = uniform(0.7f, 0.9f);
            fx_frost_dust(q, 0xC8FFFFFF, 11.9f * size * uniform(0.8f, 1.2f), dustLife, t + 0.1 * m);
        }
        if (k == 0)
            sounds({u"ef806", u"ef803"}, stands + delay);
    }
}

int thunder_grid_ring_alpha(int n)
{
    return ring_alphas[std::clamp(n, 1, static_cast<int>(ring_alphas.size())) - 1];
}

void fx_thunder_grid(const ThunderGridArgs& args)
{
    if (args.n <= 0)
        return;
    const int r = args.n - 1;
    const int alpha = thunder_grid_ring_alpha(args.n);
    for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j) {
            if (args.diamond && std::abs(i) + std::abs(j) > r)
                continue;
            const Vec3 ground = args.point + Vec3{j * args.spacing, 0, i * args.spacing};
            thunder_cell(args, ground, !args.centreOnly || (i == 0 && j == 0), alpha);
        }
}

void fx_thunder_grid_light(const Vec3& point, int n, float size, bool diamond)
{
    fx_thunder_grid({.point = point, .n = n, .size = size, .diamond = diamond});
    sounds({u"ef153", u"ef931", {u"ef930b", 95}});
}

void fx_thunder_grid_heavy(const Vec3& point, int n, float size, bool diamond)
{
    fx_thunder_grid({.point = point, .n = n, .size = size, .diamond = diamond});
    sounds({u"ef153", u"ef931", u"ef930", u"ef803"});
}

} // namespace efEffect
