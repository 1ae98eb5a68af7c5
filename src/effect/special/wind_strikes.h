#pragma once

#include "effect/kit/kit.h"

// Wind strikes, a swirl that flies from caster to target and opens a hit there, and flash slashes,
// a glow, a charge and a cloud of sparks crossed by thin streaks.

namespace efEffect {

/// A flat swirl that spins three times as it slides from `start` to `end` over its life.
struct WindSlashArgs {
    Vec3 start{};
    Vec3 end{};
    float size = 3;
    D3DCOLOR color = 0xC86464C8;
    double life = 0.5;
    double delay = 0;
};
void fx_wind_slash(const WindSlashArgs& args);

/// The hit opens when the swirl arrives, after `flightTime`.
struct WindStrikeArgs {
    Vec3 caster{};
    Vec3 target{};
    float size = 5;
    bool blue = false;
    bool heavy = false;
    double flightTime = 0.5;
};
void fx_wind_strike(const WindStrikeArgs& args);
/// A size of 0 stands for 5.
void fx_wind_strike_blue(WindStrikeArgs args);

void fx_flash_slash(const Vec3& position, bool heavy, float size, bool vertical);
/// A size of 0 stands for 7.
void fx_flash_slash_light(const Vec3& position, float size);
/// A size of 0 stands for 7; `vertical` stands the streaks upright.
void fx_flash_slash_heavy(const Vec3& position, float size, bool vertical = false);
/// Darker hit rings, eight times over, and upright streaks.
void fx_flash_slash_rings(const Vec3& position, float size);

} // namespace efEffect
