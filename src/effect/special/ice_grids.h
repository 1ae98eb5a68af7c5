#pragma once

#include "effect/kit/kit.h"

// Builders that cover an area and keep nothing: crystals of ice in a cross, towers of them, and
// grids of lightning.

namespace efEffect {

/// Nine crystals in a cross and its diagonals, `spacing` apart, that lean out by `lean` and are
/// turned by `yaw`; with frost dust when `frost` is above 0. Answers how long they stand.
double fx_ice_shatter(const Vec3& point, float size, float frost, float yaw, float lean,
                      float spacing, double delay);
/// Five of them stacked, each a tenth of a second after the one below.
void fx_ice_tower(const Vec3& point, float size, double delay);

struct ThunderGridArgs {
    Vec3 point{};
    int n = 1; ///< Cells from the centre to the edge, the centre counting as one.
    float size = 1;
    bool blue = true;
    bool diamond = false; ///< Only the cells within n - 1 steps of the centre.
    float ballFactor = 0.5f;
    float spacing = 5;
    bool centreOnly = false; ///< A thunder ball only at the centre.
    double delay = 0;
};
/// Bolts that strike a grid of points, each with a ring and a ball of thunder.
void fx_thunder_grid(const ThunderGridArgs& args);
/// The alpha of the rings of a grid of `n`.
int thunder_grid_ring_alpha(int n);
void fx_thunder_grid_light(const Vec3& point, int n, float size, bool diamond);
void fx_thunder_grid_heavy(const Vec3& point, int n, float size, bool diamond);

} // namespace efEffect
