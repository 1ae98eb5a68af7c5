// How a boss draws its streams anew.

#include "battle/unit/enemy_unit.h"
#include "corex/clock.h"

#include <cmath>

namespace pellmar::battle::unit {

void enemy_unit_t::reseed()
{
    // The host's clock, in 55 ms ticks, and how many have been reseeded before: two bosses made
    // at once still draw apart.
    static std::uint32_t reseeded = 0;
    constexpr std::uint32_t tick_ms = 55;
    constexpr std::uint32_t step_kinds = 13;
    const auto now_ms =
        static_cast<std::uint32_t>(std::fmod(GetElapsedSeconds() * 1000.0, 0x1p32));
    seeds.discard((now_ms / tick_ms + reseeded++) % step_kinds);
}

} // namespace pellmar::battle::unit
