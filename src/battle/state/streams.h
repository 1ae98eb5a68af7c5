#pragma once

#include "corex/random.h"

#include <array>

namespace pellmar::battle {

/// A stream cut from one word of a battle's seeds, chosen and turned by `pick`.
xorshift64_t make_stream(const xorshift128_t& seeds, std::uint32_t pick, std::uint32_t steps);

/// The seeds of the floor that the script integers describe.
xorshift128_t init_seeds();

/// The random streams that last for one floor. All are saved.
struct battle_streams_t {
    explicit battle_streams_t(const xorshift128_t& seeds);

    xorshift64_t placement;
    xorshift64_t trap;
    xorshift64_t relocation;
    xorshift64_t item;
    std::array<xorshift64_t, 4> acquisition;
    xorshift64_t bomb;
};

} // namespace pellmar::battle
