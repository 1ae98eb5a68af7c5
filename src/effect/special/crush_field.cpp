#include "effect/special/crush_field.h"

#include "effect/kit/ring_spawners.h"
#include "effect/kit/wind_spawners.h"
#include "effect/shapes/lightning.h"
#include "effect/skill/crush.h"
#include "effect/skill/fire_storm.h"
#include "effect/spell/glaciation.h"

#include "corex/random.h"

#include <cstdlib>

namespace efEffect {

namespace {

/// The rocks and the thunder wait for the storm and the ice to open.
constexpr double grid_delay = 0.3;

/// Three bolts down onto `cell`, a flash and a crackling ball, all after the grid's delay.
void thunder_strike(const Vec3& cell)
{
    for (int b = 0; b < 3; ++b)
        NewLightningVolt({.from = cell + up(40),
                          .via = cell + up(20),
                          .to = cell,
                          .width = b == 0 ? 0.8f : 0.4f,
                          .life = 1.0,
                          .taper = true})
            .delayed(grid_delay);
    fx_billboard_grow({.texture = u"circle_11",
                       .position = cell,
                       .life = 0.7,
                       .size = 6.5f,
                       .color = 0x806464C8,
                       .delay = grid_delay});
    NewThunderBall({.centre = cell, .blue = true, .life = 1.0, .scale = 0.7f, .radius = 2.5f})
        .delayed(grid_delay);
}

} // namespace

void fx_crush_field(const Vec3& point)
{
    new CFireStorm(point, false, 2.0f);
    new CGlaciation(point, 0.6, 0, 1.0f);
    // A diamond of radius 3 without its first ring: rocks where the distance is 0 or 3,
    // thunder where it is 2.
    for (int i = -3; i <= 3; ++i) {
        for (int j = -3; j <= 3; ++j) {
            const int d = std::abs(i) + std::abs(j);
            const Vec3 cell = point + Vec3{5.0f * j, 0, 5.0f * i};
            if (d == 0 || d == 3)
                raise_crush(cell, d == 0 ? 1.2f : 0.8f).delayed(grid_delay);
            else if (d == 2)
                thunder_strike(cell);
        }
    }
    for (int v = 0; v < 8; ++v) {
        const double life = 1.6 + 0.4 * uniform();
        fx_wind_streak({.position = point,
                        .startSize = 30,
                        .endSize = 0,
                        .color = 0x64FFFFFF,
                        .layer = layer::blended,
                        .life = life})
            .delayed(0.2 * v);
    }
    sounds({u"ef153", u"ef931", u"ef930", u"ef803", u"ef073", u"ef810", u"ef806"}, grid_delay);
    sounds({u"ef077", u"ef121"});
}

} // namespace efEffect
