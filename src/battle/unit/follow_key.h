#pragma once

#include <compare>
#include <cstdint>

namespace pellmar::battle {

/// A companion's place in the line behind the player.
struct follow_key_t {
    std::int32_t order = 0;
    bool late = false; ///< Summoned as one of a group: it comes after all the others.

    friend bool operator==(follow_key_t, follow_key_t) = default;
    friend std::strong_ordering operator<=>(follow_key_t a, follow_key_t b)
    {
        return a.late != b.late ? a.late <=> b.late : a.order <=> b.order;
    }
};

} // namespace pellmar::battle
