#pragma once

#include "corex/numbers.h"

#include <compare>
#include <cstdint>

namespace pellmar {

/// A cell of the floor grid, or an offset between two. Cells order by row, then by column.
struct horizontal_t {
    std::int32_t x = 0;
    std::int32_t z = 0;

    /// The position of something that is nowhere.
    static constexpr horizontal_t none() { return {no_int_value, no_int_value}; }
    constexpr bool has_value() const { return x != no_int_value && z != no_int_value; }

    friend constexpr bool operator==(horizontal_t, horizontal_t) = default;
    friend constexpr std::strong_ordering operator<=>(horizontal_t a, horizontal_t b)
    {
        return a.z != b.z ? a.z <=> b.z : a.x <=> b.x;
    }
    friend constexpr horizontal_t operator+(horizontal_t a, horizontal_t b)
    {
        return {a.x + b.x, a.z + b.z};
    }
    friend constexpr horizontal_t operator-(horizontal_t a, horizontal_t b)
    {
        return {a.x - b.x, a.z - b.z};
    }
};

} // namespace pellmar
