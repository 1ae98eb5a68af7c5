#pragma once

#include "battle/fwd.h"
#include "data/horizontal.h"

#include <cstdint>
#include <map>

namespace pellmar::battle::logic {

/// What a walk or dash of a skill did, handed by the execution to its caller.
struct walk_record_t {
    std::int32_t distance = 0; ///< Chebyshev distance from the origin to the planned end.
    bool moved = true;
    horizontal_t origin;        ///< The user's cell before the walk.
    std::int32_t dir = -1;      ///< The way that the user walks.
    /// The companions that the walk displaced, with the cells they went to.
    std::map<serial_t, horizontal_t> displaced;
};

} // namespace pellmar::battle::logic
